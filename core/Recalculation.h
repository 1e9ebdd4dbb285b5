#pragma once
// One regeneration, as the window runs it after every change and the command line runs it once:
// read the fields, correct the job, check that a program can be written, write it.

#include <cstddef>
#include <stdexcept>

#include "core/JobFields.h"
#include "core/ProgramListing.h"
#include "core/ThreadJob.h"

namespace vane::core {

/// Longest listing a job may produce; anything longer is refused before a line is written.
inline constexpr std::size_t kMaxListingLines = 1'000'000;

/// A job that no program should be written for (a negative pitch, a listing beyond the bound).
/// Its message names the inputs to change.
class JobRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws JobRefused for a negative pitch, or when the listing would pass kMaxListingLines
/// or (with at least one start) the coordinates are too large for the pitch to move the
/// cutter. Writes nothing.
void CheckJobLimits(const ThreadJob& job, const ProgramTraits& traits);

using Generator = void (*)(const ThreadJob& job, ProgramListing& listing);

/// ReadJob, CheckJobLimits, then `generate`. Errors propagate: when listing.Revision() did not
/// change, the listing was not touched; `reading` holds what the reading found before the error.
void Recalculate(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                 NumberFormat format, Generator generate, ProgramListing& listing,
                 JobReading& reading);

}  // namespace vane::core
