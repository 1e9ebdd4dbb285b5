#include "core/JobWarnings.h"

#include <cmath>
#include <cstddef>

#include "core/JobErrors.h"
#include "core/PassPlan.h"
#include "core/StandardSizes.h"

namespace vane::core {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void AddTextWarnings(const JobReading& reading, NumberFormat format,
                     std::vector<JobWarning>& warnings) {
  for (const Field field : kAllFields) {
    const ReadResult<double>& read = reading.fields[static_cast<std::size_t>(field)];
    const JobFieldRow& row = RowOf(field);
    const bool integer = std::holds_alternative<std::int32_t ThreadJob::*>(row.value);
    const std::string value = integer ? IntegerText(static_cast<std::int32_t>(read.value))
                                      : GeneralText(read.value, format);
    switch (read.reading) {
      case TextReading::Whole:
        break;
      case TextReading::Dropped:
        warnings.push_back({kTextDropped, field,
                            "The text of " + std::string(row.title) + " was read as " + value +
                                ": the characters " + Quoted(read.dropped) + " were left out"});
        break;
      case TextReading::Empty:
        warnings.push_back(
            {kTextDefault, field, std::string(row.title) + " is empty: " + value + " is used"});
        break;
      case TextReading::Unreadable:
        warnings.push_back(
            {kTextDefault, field,
             "The text of " + std::string(row.title) + " is not a number: " + value + " is used"});
        break;
    }
  }
}

// The first pair of positions whose threads meet: holes closer than D, studs closer than
// D + TD + P (the feed away takes the cutter that far out).
void AddPositionWarning(const ThreadJob& job, const ThreadGeometry& geometry, NumberFormat format,
                        std::vector<JobWarning>& warnings) {
  if (job.Positions.empty()) return;
  const double least = geometry.internal ? job.D : job.D + job.toolD + job.P;
  const std::vector<Position> all = AllPositions(job);
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const double apart = std::hypot(all[j].x - all[i].x, all[j].y - all[i].y);
      if (apart >= least) continue;
      warnings.push_back(
          {kPositionsClose, std::nullopt,
           "Positions " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " are " +
               GeneralText(apart, format) + " mm apart, less than " + GeneralText(least, format) +
               (geometry.internal ? " (the thread diameter D)"
                                  : " (D + TD + P, where the feed away takes the cutter)") +
               ": their threads meet"});
      return;
    }
  }
}

}  // namespace

std::vector<JobWarning> JobWarnings(const ThreadJob& job, const JobReading& reading,
                                    const std::optional<ThreadGeometry>& geometry,
                                    NumberFormat format) {
  std::vector<JobWarning> warnings;
  const auto text = [format](double value) { return GeneralText(value, format); };
  AddTextWarnings(reading, format, warnings);

  for (const Correction& correction : reading.corrections) {
    switch (correction.kind) {
      case CorrectionKind::DiameterRaised:
        warnings.push_back({kDiameterRaised, correction.field,
                            "Diameter D was raised from " + text(correction.from) + " to " +
                                text(correction.to) + ": the cutter (TD " + text(job.toolD) +
                                ") does not fit the diameter typed at this pitch"});
        break;
      case CorrectionKind::LengthCut:
        warnings.push_back({kLengthCut, correction.field,
                            "Length of Thread L was cut from " + text(correction.from) + " to " +
                                text(correction.to) +
                                ": the thread cannot be longer than the tool length TL"});
        break;
      case CorrectionKind::AngleReduced:
        break;  // the same angle, counted within one turn
    }
  }

  if (geometry) {
    const ThreadGeometry& g = *geometry;
    if (!g.internal && g.minorDiameter <= 0) {
      warnings.push_back({kMinorDiameter, Field::D,
                          "The minor diameter is " + text(g.minorDiameter) +
                              " mm: the cutter would cut through the whole stud"});
    }
    const double neck = job.toolD1 / 2;
    const bool touches =
        g.internal ? g.pathRadius + neck >= g.crestRadius : g.pathRadius - neck <= g.crestRadius;
    if (touches) {
      warnings.push_back({kNeckTouches, Field::toolD1,
                          "The neck of the cutter (TD1 " + text(job.toolD1) +
                              ") touches the thread's " + (g.internal ? "minor" : "major") +
                              " diameter " + text(2 * g.crestRadius) +
                              ": it rubs on the crests; use a thinner neck or a smaller pitch"});
    }
    AddPositionWarning(job, g, format, warnings);
  }
  if (job.toolD1 >= job.toolD) {
    warnings.push_back({kNeckThick, Field::toolD1,
                        "The neck TD1 (" + text(job.toolD1) +
                            ") is not thinner than the cutter TD (" + text(job.toolD) +
                            "): the neck cuts the thread away"});
  }
  if (job.G <= 0) {
    warnings.push_back({kClearance, Field::G,
                        "The clearance G is " + text(job.G) +
                            ": the rapid moves reach the top of the work or go below it"});
  }
  if (job.L <= 0) {
    warnings.push_back(
        {kLength, Field::L, "The thread length L is " + text(job.L) + ": no thread is cut"});
  }
  if (job.F <= 0) {
    warnings.push_back({kFeed, Field::F,
                        "The feed rate F is " + text(job.F) + ": no controller cuts at this feed"});
  }
  if (job.N < 0) {
    warnings.push_back({kStarts, Field::N,
                        "The number of starts N is " + IntegerText(job.N) + ": no thread is cut"});
  }
  if (job.CentreType == 0 && !job.UseG901) {
    warnings.push_back({kAbsoluteCentres, std::nullopt,
                        "Arc centres are Absolute but G90.1 is not written: most controllers "
                        "then read I and J as incremental; turn on Use G90.1 and G91.1 Codes"});
  }
  if (const auto note = NonStandardThreadNote(job.D, job.P, job.N)) {
    warnings.push_back({kNonStandardSize, Field::P, *note});
  }
  return warnings;
}

std::optional<std::string> NoProgramReason(const ThreadJob& job) {
  if (job.P == 0) return std::string(JobErrorMessage(JobError::NoPitch));
  return std::nullopt;
}

}  // namespace vane::core
