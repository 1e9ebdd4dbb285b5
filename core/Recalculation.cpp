#include "core/Recalculation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/HelixDescent.h"
#include "core/NumberText.h"
#include "core/Real.h"

namespace vane::core {
namespace {

// Lines of a listing that do not repeat per start (header, set-up, feed, footer, the closing
// move of the climb path), and the most lines one start writes besides its complete circles.
constexpr long double kFixedLines = 20.0L;
constexpr long double kLinesPerStart = 17.0L;

// Lowering Z by P must change Z by about P, not by a rounding of it: the pitch must stay this
// many ulps clear of the largest coordinate the descent passes through.
constexpr long double kPitchResolution = 1024.0L * DBL_EPSILON;

}  // namespace

void CheckJobLimits(const ThreadJob& job, const ProgramTraits& /*traits*/) {
  if (job.P < 0) throw JobRefused("The pitch P must not be negative");
  if (job.P == 0) return;  // no program is written

  // Long double holds every quotient of two doubles, so no estimate below overflows.
  const long double pitch = job.P;
  const long double turns =
      std::max(0.0L, (static_cast<long double>(job.G) + job.L + job.toolL1) / pitch);
  const long double starts = std::max(0, job.N);
  const long double lines = kFixedLines + starts * (kLinesPerStart + turns);
  if (lines > static_cast<long double>(kMaxListingLines)) RefuseLongListing();
  if (job.N <= 0) return;  // no start: the cutter never descends by a pitch

  const long double top = static_cast<long double>(job.CZ) + job.G + job.toolL1;
  const long double bottom = static_cast<long double>(job.CZ) - job.L;
  const long double reach =
      std::max({std::fabs(top), std::fabs(bottom), std::fabs(static_cast<long double>(job.CZ))}) +
      pitch;
  if (pitch <= reach * kPitchResolution) {
    throw JobRefused(
        "The coordinates are too large for the pitch P: lowering the cutter by one pitch would "
        "not move it; use smaller Z values (CZ, G, L) or a larger pitch P");
  }
}

void Recalculate(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                 NumberFormat format, Generator generate, ProgramListing& listing,
                 JobReading& reading) {
  ReadJob(job, texts, traits, format, reading);
  CheckJobLimits(job, traits);
  generate(job, listing);
}

}  // namespace vane::core
