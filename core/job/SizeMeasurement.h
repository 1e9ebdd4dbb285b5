#pragma once
// From the first part's measurement to a size correction: the pitch diameter a job aims at (the
// middle of its fit's band), what three wires over a stud say its pitch diameter is, the step a
// go / no-go result asks for, and the correction that brings the next part to the target.
//
// A correction is mm on the diameter; positive makes the thread larger (a larger hole, a larger
// stud). It adds to the job's current one.

#include <cstdint>
#include <optional>
#include <string>

#include "core/catalogue/ThreadStandards.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// The band the job's pitch diameter is cut to, as its standard gives it (the band its header
/// states): its class's at D and the pitch between neighbouring grooves (P / N); for the basic
/// size the band of the class its standard gauges the basic size against (ISO metric: the
/// medium fit; Unified: the basic pitch diameter, where the program cuts). None where the
/// standard has none (a pitch or D that is not positive).
///   Borevane M12x1.75 medium -> 6H 10.863 .. 11.063, middle 10.963
///   Studvane 1/4-20 UNC class 3 -> 3A 5.4534 .. 5.5245, middle 5.4889
[[nodiscard]] std::optional<ClassBand> TargetBandOf(const ThreadJob& job, bool internal);

/// The wires of the three-wire method for a thread of `form` and `pitch` (the pitch between
/// neighbouring grooves, not the lead): the best wire touches the flanks at the pitch line; a
/// wire between the least and the most stands on the flanks.
///   60° form, pitch 1.5 -> best 0.866025, 0.7575 .. 1.515
struct ThreeWireSizes {
  double best = 0;
  double least = 0;
  double most = 0;
  [[nodiscard]] bool Holds(double wire) const { return wire >= least && wire <= most; }
};
[[nodiscard]] ThreeWireSizes WiresFor(const ThreadForm& form, double pitch);

/// The pitch diameter that the measurement M over three wires of diameter w gives for a thread
/// of `form`: M − 3w + the form's three-wire constant × pitch, the lead angle's correction left
/// out; and the measurement M that a pitch diameter gives, the same formula turned round.
///   60° form, M 10.32476, w 0.866025, pitch 1.5 -> 9.0257225
///   60° form, pitch diameter 9.0257225, w 0.866025, pitch 1.5 -> M 10.32476
[[nodiscard]] double ThreeWirePitchDiameter(const ThreadForm& form, double overWires, double wire,
                                            double pitch);
[[nodiscard]] double OverWiresFor(const ThreadForm& form, double pitchDiameter, double wire,
                                  double pitch);

/// Target, measured and the difference target − measured, which is the correction that brings
/// the next part to the target (positive: cut larger). The difference is rounded to the
/// micrometre.
///   band 10.863 .. 11.063, measured 10.940 -> target 10.963, difference +0.023
struct SizeReading {
  double target = 0;
  double measured = 0;
  double difference = 0;
};
[[nodiscard]] SizeReading ReadingOf(const ClassBand& band, double measured);

/// What a go / no-go thread plug gauge said of a hole.
enum class GaugeResult : std::uint8_t {
  GoDoesNotEnter,  // the hole is small: enlarge by a step
  NoGoEnters,      // the hole is large: the part is scrapped, no correction helps it
};

/// The step a hole whose go gauge does not enter is enlarged by, unless the user gives another:
/// a quarter of the band, rounded to the micrometre.   6H of M12x1.75 (0.200) -> 0.05
[[nodiscard]] double GoStepOf(const ClassBand& band);

/// The job's correction with `difference` added, rounded to the micrometre; none when the sum
/// passes kMaxSizeCorrection either way.   0.02 + 0.023 -> 0.043    0.99 + 0.02 -> none
[[nodiscard]] std::optional<double> AddedCorrection(double current, double difference);

/// The value to type at the control for `difference` where the job's program runs with wear
/// compensation (WearEntryFor, core/listing/WearCompensation.h), with where to type it; none
/// without it: the correction then goes into the program.
///   Fanuc, D3, hole, +0.02 -> "-0.010 in the wear of offset D3, as a radius"
[[nodiscard]] std::optional<std::string> WearOffsetText(const ThreadJob& job, bool internal,
                                                        double difference);

}  // namespace vane::core
