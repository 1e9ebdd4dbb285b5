#include "core/listing/UnifiedHead.h"

#include <cmath>

#include "core/listing/ProgramHead.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

constexpr auto Fixed = CommentPart::Fixed;

double Millimetres(double inches) { return inches * kMillimetresPerInch; }

// "0.2504-20 UNS": a size of no series, its diameter in inches to four places.
std::string SpecialDesignation(double D, double tpi, std::int8_t threadClass, bool internal) {
  const UnifiedSize special{"", D, tpi, UnifiedSeries::Special};
  std::string text = DesignationText(special, threadClass, internal, !internal);
  return FixedText(D, 4) + text;
}

// "(<title> 0.2175 - 0.2224 in, 5.5245 - 5.6490 mm<rest>)"
void LimitsLine(std::string_view title, double low, double high, std::string_view rest,
                ToolMoves& moves) {
  moves.Comment({title, " ", Fixed(low, 4), " - ", Fixed(high, 4), " in, ",
                 Fixed(Millimetres(low), 4), " - ", Fixed(Millimetres(high), 4), " mm", rest});
}

}  // namespace

std::optional<UnifiedCut> UnifiedCutOf(const ThreadJob& job, bool internal) {
  const double pitch = ThreadPitch(job);
  // This head is the Unified standard's own.
  if (job.Standard != ThreadStandardId::Unified || !(pitch > 0) || !std::isfinite(pitch) ||
      !std::isfinite(job.D))
    return std::nullopt;
  UnifiedCut cut{};
  cut.internal = internal;
  cut.threadClass = ClassOf(job);
  cut.tpi = kMillimetresPerInch / pitch;
  const UnifiedThread thread = UnifiedThreadOf(job.D, pitch);
  cut.designation = thread.size != nullptr
                        ? DesignationText(*thread.size, cut.threadClass, internal, !internal)
                        : SpecialDesignation(thread.D, std::round(thread.tpi * 1000) / 1000,
                                             cut.threadClass, internal);
  const UnifiedPitchBand band = UnifiedPitchBandOf(job.D, pitch, cut.threadClass, internal);
  cut.pitchMin = band.minimum;
  cut.pitchMax = band.maximum;
  if (cut.threadClass != 0 && internal) {
    cut.nut = InternalLimitsOf(thread.D, thread.tpi, cut.threadClass, thread.series);
  } else if (cut.threadClass != 0) {
    cut.bolt = ExternalLimitsOf(thread.D, thread.tpi, cut.threadClass, thread.series);
  }
  cut.pitchShift = Millimetres((cut.pitchMin + cut.pitchMax) / 2 - band.basic);
  return cut;
}

std::string UnifiedSizeLine(const UnifiedCut& cut, const ThreadJob& job) {
  return "(" + cut.designation + ", " + job.LText + " Long)";
}

void AppendUnifiedLimits(const UnifiedCut& cut, ToolMoves& moves) {
  const double middle = (cut.pitchMin + cut.pitchMax) / 2;
  if (cut.threadClass == 0) {
    moves.Comment(
        {"Pitch diameter basic ", Fixed(middle, 4), " in, ", Fixed(Millimetres(middle), 4), " mm"});
  } else {
    moves.Comment({"Pitch diameter ", Fixed(cut.pitchMin, 4), " - ", Fixed(cut.pitchMax, 4),
                   " in, ", Fixed(Millimetres(cut.pitchMin), 4), " - ",
                   Fixed(Millimetres(cut.pitchMax), 4), " mm; cut to ", Fixed(middle, 5), " in, ",
                   Fixed(Millimetres(middle), 4), " mm"});
  }
  if (cut.nut) {
    LimitsLine("Minor diameter", cut.nut->minorMin, cut.nut->minorMax, "", moves);
    if (const auto drill = TappingDrill(cut.nut->minorMin, cut.nut->minorMax)) {
      moves.Comment({"Tapping drill ", std::string_view(drill->name), ": ", Fixed(drill->D, 4),
                     " in, ", Fixed(Millimetres(drill->D), 4), " mm"});
    } else {
      moves.Comment({"Tapping drill: no standard drill within the minor diameter"});
    }
  }
  if (cut.bolt) {
    LimitsLine("Major diameter", cut.bolt->majorMin, cut.bolt->majorMax, ": turn the shank to it",
               moves);
  }
  if (!cut.internal) {
    const RootRadius root = UnrRootRadius(cut.tpi);
    LimitsLine("UNR root radius", root.minimum, root.maximum, ": the cutter tip must give it",
               moves);
  }
}

bool AppendUnifiedTitle(const ThreadJob& job, bool internal, MoveWriter& moves) {
  const std::optional<UnifiedCut> cut = UnifiedCutOf(job, internal);
  if (!cut) return false;
  AppendProgramTitle(job, internal ? ThreadKind::Internal : ThreadKind::External,
                     ClassRowOf(job).head.For(internal), moves);
  AppendUnifiedLimits(*cut, moves);
  return true;
}

}  // namespace vane::core
