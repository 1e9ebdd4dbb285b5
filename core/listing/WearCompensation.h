#pragma once
// Cutter radius compensation in wear mode: the program runs the nominal cutter's path with G41
// or G42 and a D register, and the operator corrects the size by the wear typed into that
// register. Here: the register a job's D words name, and what to type into it, in the terms of
// the job's control, to move the thread's size.

#include <cstdint>
#include <string>

#include "core/catalogue/ControllerPresets.h"
#include "core/listing/ProgramHead.h"
#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"

namespace vane::core {

/// The register of the job's D words: its D register, or its Tool Number when that is 0.
///   DRegister 0, toolN 3 -> 3    DRegister 12, toolN 3 -> 12
[[nodiscard]] std::int32_t CompensationRegister(const ThreadJob& job);

/// How the job's control reads that register: its preset's reading; without a preset (or with
/// an unknown one) a radius, as the ISO controls read it.
///   Controller "linuxcnc" -> Diameter   "fanuc" -> Radius   "grbl" -> None   "" -> Radius
[[nodiscard]] WearReading WearReadingOf(const ThreadJob& job);

/// What to type at the control.
struct WearEntry {
  std::int32_t dRegister;  // the register the D words name
  WearReading reading;     // read as a radius or as a diameter (None: no compensation)
  double value;            // mm, as the control reads it
  std::string valueText;   // the value as typed, with its sign, to the program's decimals
  std::string words;       // where to type it, in the control's terms
};

/// What to type into the register so that the thread comes out `diameterChange` mm larger on
/// its diameter (a larger hole, a larger stud; negative: smaller). A positive wear moves the
/// cutter away from the wall: a smaller hole, a larger stud. A radius reading takes half the
/// change, a diameter reading all of it. The value is written to the program's decimals (three
/// without a controller or Least Increment).
///   Fanuc, D3, hole, +0.02    -> -0.01, "-0.010", "in the wear of offset D3, as a radius"
///   Fanuc, D3, stud, +0.02    -> +0.01, "+0.010"
///   LinuxCNC, tool 3, hole, +0.02
///                             -> -0.02, "-0.02000", "as tool 3's diameter D in the tool table"
///   GRBL                      -> reading None, value 0, "", "GRBL has no cutter compensation"
[[nodiscard]] WearEntry WearEntryFor(const ThreadJob& job, ThreadKind kind, double diameterChange);

/// The preview legend's line on compensation; empty without it.
///   WearCompensation, D3 -> "Wear compensation: the nominal cutter's path, which the control
///                            offsets by the wear in D3 (G41 climbing, G42 conventional)"
[[nodiscard]] std::string WearCompensationLegend(const ThreadJob& job);

/// The header lines of a job with wear compensation, in the control's terms (four lines).
///   Fanuc, D3, hole:
///     "(Wear compensation: G41 where the cutter climbs, G42 where it cuts conventionally, with
///      M3, G40 on each move away)",
///     "(D3 must hold only the wear, its geometry 0: the path is already the nominal cutter's)",
///     "(Fanuc reads it as a radius; a positive wear moves the cutter away from the wall: a
///      smaller hole)",
///     "(For a hole 0.02mm larger on its diameter: -0.010 in the wear of offset D3, as a radius)"
void AppendWearCompensationNotes(const ThreadJob& job, ThreadKind kind, ProgramListing& listing);
/// The lines AppendWearCompensationNotes writes.
inline constexpr int kWearCompensationNoteLines = 4;

}  // namespace vane::core
