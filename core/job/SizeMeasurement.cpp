#include "core/job/SizeMeasurement.h"

#include <cmath>

#include "core/listing/WearCompensation.h"

namespace vane::core {
namespace {

double Micrometres(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

std::optional<ClassBand> TargetBandOf(const ThreadJob& job, bool internal) {
  const ThreadStandard& standard = StandardOf(job);
  const std::int8_t threadClass = ClassOf(job);
  return standard.band(job.D, ThreadPitch(job),
                       threadClass == 0 ? standard.basicSizeGaugeClass : threadClass, internal);
}

ThreeWireSizes WiresFor(const ThreadForm& form, double pitch) {
  return {form.bestWirePerPitch * pitch, form.leastWirePerPitch * pitch,
          form.mostWirePerPitch * pitch};
}

double ThreeWirePitchDiameter(const ThreadForm& form, double overWires, double wire, double pitch) {
  return overWires - 3 * wire + form.threeWirePerPitch * pitch;
}

double OverWiresFor(const ThreadForm& form, double pitchDiameter, double wire, double pitch) {
  return pitchDiameter + 3 * wire - form.threeWirePerPitch * pitch;
}

SizeReading ReadingOf(const ClassBand& band, double measured) {
  const double target = band.Middle();
  return {target, measured, Micrometres(target - measured)};
}

double GoStepOf(const ClassBand& band) { return Micrometres(band.Width() / 4); }

std::optional<double> AddedCorrection(double current, double difference) {
  const double sum = Micrometres(current + difference);
  if (!(std::fabs(sum) <= kMaxSizeCorrection)) return std::nullopt;
  return sum == 0 ? 0.0 : sum;  // never -0
}

std::optional<std::string> WearOffsetText(const ThreadJob& job, bool internal, double difference) {
  if (!job.WearCompensation) return std::nullopt;
  const WearEntry entry =
      WearEntryFor(job, internal ? ThreadKind::Internal : ThreadKind::External, difference);
  if (entry.reading == WearReading::None) return std::nullopt;
  return entry.valueText + " " + entry.words;
}

}  // namespace vane::core
