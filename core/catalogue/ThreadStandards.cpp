#include "core/catalogue/ThreadStandards.h"

#include <cctype>
#include <cmath>

#include "core/catalogue/PitchDiameterTolerances.h"
#include "core/catalogue/StandardSizes.h"
#include "core/catalogue/UnifiedThreads.h"

namespace vane::core {
namespace {

// ISO 965-1: the band of the fit's tolerance class; the exact size is gauged as the medium fit.
std::optional<ClassBand> IsoBand(double D, double pitch, std::int8_t threadClass, bool internal) {
  const ToleranceClass tolerance = FitToleranceClass(static_cast<ThreadFit>(threadClass), internal);
  const std::optional<PitchDiameterLimits> limits = IsoPitchDiameterLimits(D, pitch, tolerance);
  if (!limits) return std::nullopt;
  return ClassBand{tolerance.Text(), limits->basic, limits->minimum, limits->maximum,
                   limits->tabulated};
}

// A size ISO 261 does not hold; when it is a Unified size the note says which, and where its
// classes are.
std::optional<std::string> IsoSizeNote(double D, double lead, std::int32_t starts) {
  std::optional<std::string> note = NonStandardThreadNote(D, lead, starts);
  if (!note) return std::nullopt;
  if (const UnifiedSize* unified = starts > 0 ? FindUnifiedSize(D, lead / starts) : nullptr)
    *note += ": it is the Unified " + DesignationText(*unified) +
             "; choose the Unified standard for its classes";
  return note;
}

// ASME B1.1: the class's limits of the size's pitch diameter, worked out in inches from its
// formulas and given in mm; the basic size is the basic pitch diameter.
std::optional<ClassBand> UnifiedBand(double D, double pitch, std::int8_t threadClass,
                                     bool internal) {
  if (!(pitch > 0) || !std::isfinite(pitch) || !(D > 0) || !std::isfinite(D)) return std::nullopt;
  const UnifiedPitchBand band = UnifiedPitchBandOf(D, pitch, threadClass, internal);
  const auto mm = [](double inches) { return inches * kMillimetresPerInch; };
  std::string name = threadClass == 0 ? std::string("basic")
                                      : std::to_string(threadClass) + (internal ? "B" : "A");
  return ClassBand{std::move(name), mm(band.basic), mm(band.minimum), mm(band.maximum), true};
}

constexpr std::array<ThreadStandard, 2> kStandards{{
    {.id = ThreadStandardId::IsoMetric,
     .name = "ISO metric",
     .word = "iso-metric",
     .form = &kIsoUnifiedForm,
     .unit = kMillimetre,
     // The fits as the listing's header has always named them: ISO 965-1's tolerance classes
     // 5H / 4h, 6H / 6g and 7H / 8g.
     .classes = {{
         {{"Exact Size - Clearance from Cutter", "Exact Size - Clearance from Cutter"},
          {"Machine to Size - default", "Machine to Size - default"}},
         {{"Close Fit - 5H", "Close Fit - 4h"}, {"Close Fit - 5H", "Close Fit - 4h"}},
         {{"Medium Fit - 6H", "Medium Fit - 6g"}, {"Medium Fit - 6H", "Medium Fit - 6g"}},
         {{"Free Fit - 7H", "Free Fit - 8g"}, {"Free Fit - 7H", "Free Fit - 8g"}},
     }},
     .band = IsoBand,
     .sizeNote = IsoSizeNote},
    {.id = ThreadStandardId::Unified,
     .name = "Unified inch",
     .word = "unified",
     .form = &kIsoUnifiedForm,
     .unit = kInch,
     // ASME B1.1's classes 1A / 1B, 2A / 2B and 3A / 3B.
     .classes = {{
         {{"Basic Size - Clearance from Cutter", "Basic Size - Clearance from Cutter"},
          {"Machine to Size - basic", "Machine to Size - basic"}},
         {{"Class 1B", "Class 1A"}, {"Class 1B", "Class 1A"}},
         {{"Class 2B", "Class 2A"}, {"Class 2B", "Class 2A"}},
         {{"Class 3B", "Class 3A"}, {"Class 3B", "Class 3A"}},
     }},
     // The basic size's header states the basic pitch diameter, where its program cuts.
     .basicSizeGaugeClass = 0,
     .band = UnifiedBand,
     .sizeNote = NonStandardUnifiedNote,
     // Its tolerances grow with the cube root and square root of the diameter.
     .limitsNeedDiameter = true,
     // The limits in inches and mm: the pitch diameter, then the minor diameter and the tapping
     // drill of a nut, or the major diameter and the root radius of a bolt, in place of the
     // metric head's tapping hole or shank line.
     .moreHeadLines = 2,
     // A class moves the pitch diameter from the basic one by less than 0.01·D + 0.5 mm.
     .classShiftPerDiameter = 0.01L,
     .classShiftSlack = 0.5L},
}};

}  // namespace

std::span<const ThreadStandard> ThreadStandards() { return kStandards; }

const ThreadStandard& StandardRow(ThreadStandardId id) {
  for (const ThreadStandard& standard : kStandards) {
    if (standard.id == id) return standard;
  }
  return kStandards[0];
}

std::int8_t ClassOf(const ThreadJob& job) {
  const auto fit = static_cast<std::int8_t>(job.Fit);
  return fit >= 1 && fit <= 3 ? fit : std::int8_t{0};
}

const ThreadClassRow& ClassRowOf(const ThreadJob& job) {
  return StandardOf(job).classes.at(static_cast<std::size_t>(ClassOf(job)));
}

std::optional<SizeWithClass> SplitClass(const ThreadStandard& standard,
                                        std::string_view designation) {
  const std::size_t dash = designation.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto squeezed = [](std::string_view text) {
    std::string kept;
    for (const char c : text) {
      if (c != ' ') kept += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return kept;
  };
  const std::string written = squeezed(designation.substr(dash + 1));
  if (written.empty()) return std::nullopt;
  for (std::size_t index = 1; index < standard.classes.size(); ++index) {
    for (const bool internal : {true, false}) {
      // The class as the menu's caption ends: "Medium Fit - 6H" -> "6H", "Class 2A" -> "2A".
      const std::string_view caption = standard.classes.at(index).menu.For(internal);
      if (squeezed(caption.substr(caption.rfind(' ') + 1)) != written) continue;
      std::string size(designation.substr(0, dash));
      while (!size.empty() && size.back() == ' ') size.pop_back();
      return SizeWithClass{std::move(size), static_cast<std::int8_t>(index)};
    }
  }
  return std::nullopt;
}

}  // namespace vane::core
