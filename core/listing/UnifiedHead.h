#pragma once
// What a Unified inch job's program says of its thread, and where its class puts the cut.

#include <cstdint>
#include <optional>
#include <string>

#include "core/catalogue/ThreadStandards.h"
#include "core/catalogue/UnifiedThreads.h"
#include "core/listing/MoveWriter.h"
#include "core/model/ThreadJob.h"
#include "core/path/ToolMoves.h"

namespace vane::core {

/// A Unified job's thread as its program cuts it, from the job's D and pitch between starts;
/// none for an ISO metric job.
struct UnifiedCut {
  std::string designation;  // "1/4-20 UNC-2B"; a size of no series "0.2504-20 UNS-2B"
  double tpi;
  std::int8_t threadClass;  // 0: the basic size
  bool internal;
  double pitchMin, pitchMax;  // the class's pitch-diameter band, in (both basic for class 0)
  /// How far the pitch diameter cut lies from the basic one (D − 3/4 H, not rounded), mm
  /// on the diameter: the middle of the band, for a cutter of the basic 60° form.
  double pitchShift;
  std::optional<InternalLimits> nut;
  std::optional<ExternalLimits> bolt;
};
[[nodiscard]] std::optional<UnifiedCut> UnifiedCutOf(const ThreadJob& job, bool internal);

/// The size line of the title:   "(1/4-20 UNC-2B, 12.7 Long)"
[[nodiscard]] std::string UnifiedSizeLine(const UnifiedCut& cut, const ThreadJob& job);

/// The limits the program is cut to, in inches and mm. A nut: its pitch diameter and where the
/// cut goes, its minor diameter and the tapping drill,
///   "(Pitch diameter 0.2175 - 0.2224 in, 5.5245 - 5.6490 mm; cut to 0.21995 in, 5.5867 mm)"
///   "(Minor diameter 0.1960 - 0.2070 in, 4.9784 - 5.2578 mm)"
///   "(Tapping drill #5: 0.2055 in, 5.2197 mm)"
/// a bolt: its major diameter (the shank), its pitch diameter, and the root radius of the UNR
/// form, which the cutter's tip must give,
///   "(Major diameter 0.2408 - 0.2489 in, 6.1163 - 6.3221 mm: turn the shank to it)"
///   "(UNR root radius 0.0054 - 0.0072 in, 0.1375 - 0.1833 mm: the cutter tip must give it)"
void AppendUnifiedLimits(const UnifiedCut& cut, ToolMoves& moves);

/// For a Unified job: the title (AppendProgramTitle in core/listing/ProgramHead.h) with the
/// class as the fit, then the limits, and true; for a metric job nothing, and false.
bool AppendUnifiedTitle(const ThreadJob& job, bool internal, MoveWriter& moves);

}  // namespace vane::core
