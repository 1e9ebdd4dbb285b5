#include "core/job/Recalculation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <utility>

#include "core/catalogue/ThreadStandards.h"
#include "core/job/ControllerRules.h"
#include "core/job/GenerationTrial.h"
#include "core/job/ListingLimits.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/WearCompensation.h"
#include "core/model/JobErrors.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {
namespace {

// Lowering Z by P must change Z by about P, not by a rounding of it: the pitch must stay this
// many ulps clear of the largest coordinate the descent passes through.
constexpr long double kPitchResolution = 1024.0L * DBL_EPSILON;

}  // namespace

void CheckJobLimits(const ThreadJob& job, const ProgramTraits& /*traits*/) {
  if (job.P < 0) RefuseNegativePitch();
  if (job.P == 0) return;  // no program is written
  CheckCompensationSupported(job);
  if (job.ToolCall && job.toolN <= 0) RefuseToolCallWithoutNumber(job.toolN);
  if (!(std::fabs(job.SizeCorrection) <= kMaxSizeCorrection)) {
    RefuseSizeCorrection(job.SizeCorrection);
  }
  if (job.WearCompensation && CompensationRegister(job) <= 0) {
    throw JobRefused(JobErrorMessage(JobError::CompensationWithoutRegister,
                                     {IntegerText(CompensationRegister(job))}));
  }
  if (StandardOf(job).limitsNeedDiameter && !(job.D > 0)) {
    throw JobRefused(JobErrorMessage(JobError::UnifiedDiameterNotPositive, {GeneralText(job.D)}));
  }
  CheckControllerChoices(job);
  CheckTeeth(job);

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
  const long double bound = CoordinateBound(job);
  if (bound > kLargestCoordinate) RefuseLargeCoordinates();
  // More than five decimals leave fewer digits before the point.
  if (const int decimals = DialectOf(job).decimals;
      decimals > 5 && bound > LargestCoordinate(decimals)) {
    RefuseLargeCoordinates(decimals);
  }
}

void ReadCheckedJob(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                    NumberFormat format, JobReading& reading) {
  ReadJob(job, texts, traits, format, reading);
  CheckJobLimits(job, traits);
}

void Recalculate(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                 NumberFormat format, Generator generate, ProgramListing& listing,
                 JobReading& reading) {
  // Every rule names its own faults; OtherValue is for one that none foresaw.
  Named(JobError::OtherValue, [&] {
    ReadCheckedJob(job, texts, traits, format, reading);
    generate(job, listing);
  });
}

Recalculation RecalculateJob(ThreadJob& job, const FieldTexts& texts, const ProgramTraits& traits,
                             NumberFormat format, Generator generate, GeometryOf geometry,
                             ProgramListing* listing) {
  Recalculation result;
  try {
    if (listing != nullptr) {
      Recalculate(job, texts, traits, format, generate, *listing, result.reading);
    } else {
      Named(JobError::OtherValue, [&] {
        ReadCheckedJob(job, texts, traits, format, result.reading);
        TryGeneration(job, generate);
      });
    }
    result.noProgram = NoProgramReason(job);
    std::optional<ThreadGeometry> shape;
    if (job.N > 0 && job.P != 0) shape = geometry(job);
    result.warnings = JobWarnings(job, result.reading, shape, format);
  } catch (const std::exception& error) {
    result.warnings.clear();
    result.noProgram = error.what();
    result.failed = true;
  }
  return result;
}

}  // namespace vane::core
