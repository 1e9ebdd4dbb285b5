#include "core/Recalculation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/ListingLimits.h"
#include "core/NumberText.h"
#include "core/Real.h"

namespace vane::core {
namespace {

// Below this magnitude the start angle is stepped by 360 as typed; above it, stepping would
// take too many turns (or, past 2^56, no longer change the value), so the angle is first
// reduced by an exact fmod. Both give the same result wherever stepping is exact.
constexpr double kStepLimit = 360.0 * 65536.0;

// Lowering Z by P must change Z by about P, not by a rounding of it: the pitch must stay this
// many ulps clear of the largest coordinate the descent passes through.
constexpr long double kPitchResolution = 1024.0L * DBL_EPSILON;

// The exact remainder by 360, with the sign of `angle`; a zero remainder is +0, as the
// stepping reaches it.
double Reduced(double angle) {
  const double rest = std::fmod(angle, 360.0);
  return rest == 0 ? 0.0 : rest;
}

void SetStartAngle(ThreadJob& job, FieldServices& fields, double angle) {
  job.SA = angle;
  job.SAText = GeneralText(angle);
  RewriteField(fields, Field::SA, job.SAText);
}

}  // namespace

void ApplyJobCorrections(ThreadJob& job, FieldServices& fields) {
  if (job.L > job.toolL) {
    job.L = job.toolL;
    job.LText = GeneralText(job.L);
    RewriteField(fields, Field::L, job.LText);
  }

  if (job.SA < 0) {
    double angle = job.SA;
    if (angle <= -kStepLimit) angle = Reduced(angle);
    while (angle < 0) angle = (Real(angle) + 360).Stored();
    SetStartAngle(job, fields, angle);
  }
  if (job.SA >= 360) {
    double angle = job.SA;
    if (angle >= kStepLimit) angle = Reduced(angle);
    while (angle >= 360) angle = (Real(angle) - 360).Stored();
    SetStartAngle(job, fields, angle);
  }
}

void CheckJobLimits(const ThreadJob& job, const ProgramTraits& /*traits*/) {
  if (job.P < 0) RefuseNegativePitch();
  if (job.P == 0) return;  // no program is written

  if (ListingLinesBound(job) > static_cast<long double>(kMaxListingLines)) RefuseLongListing();
  if (job.N > 0) {  // without a start the cutter never descends by a pitch
    const long double pitch = job.P;
    const long double top = static_cast<long double>(job.CZ) + job.G + job.toolL1;
    const long double bottom = static_cast<long double>(job.CZ) - job.L;
    const long double reach =
        std::max({std::fabs(top), std::fabs(bottom), std::fabs(static_cast<long double>(job.CZ))}) +
        pitch;
    if (pitch <= reach * kPitchResolution) RefusePitchLostInCoordinates();
  }
  if (CoordinateBound(job) > kLargestCoordinate) RefuseLargeCoordinates();
}

void Recalculate(ThreadJob& job, FieldServices& fields, const ProgramTraits& traits,
                 Generator generate, ProgramListing& listing) {
  ReadJobFromFields(job, fields, traits);
  ApplyJobCorrections(job, fields);
  CheckJobLimits(job, traits);
  generate(job, listing);
}

}  // namespace vane::core
