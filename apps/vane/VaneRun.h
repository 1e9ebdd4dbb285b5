#pragma once
// One run of vane: the job a window would hold, one recalculation, the program written out.

#include <iosfwd>
#include <string>

#include "vane/VaneOptions.h"

namespace vane::cli {

/// Loads the job (from the settings file or the initial values), shows it in the fields as a
/// window does at start-up, applies the texts and options of the request, recalculates and
/// writes the program (every line ended by CR LF) to `out` or to the requested file.
/// An error is reported on `err` as the error box shows it and gives kExitJobError; then no
/// program is written anywhere.
int RunVane(const VaneRequest& request, std::ostream& out, std::ostream& err);

/// The decimal separator of the user's regional settings, or '.' when it is not a single
/// character. Leaves the C library's locale as it found it ("C").
[[nodiscard]] char LocaleDecimalSeparator();

}  // namespace vane::cli
