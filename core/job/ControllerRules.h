#pragma once
// The choices of a job that its controller preset's control cannot run: an arc centre mode it
// does not read, the G90.1 and G91.1 words where it has none, a header or footer character it
// acts on wherever it stands, compensation it does not have, and a retract in machine Z at or above
// the limit switch. Each refuses the job, naming the option and the controller; a hand change of
// the arc pair that the control can run stays a warning (core/job/JobWarnings.h). Under every
// preset and none, a header or footer byte that a control or a sender acts on is refused too.

#include "core/model/ThreadJob.h"

namespace vane::core {

/// Throws JobRefused (core/job/ListingLimits.h) for the first such choice; a job without a
/// preset is checked only for the bytes below.
///   Fanuc, CentreType Absolute  -> "Fanuc reads I and J only as incremental from the start
///                                   point (C-P1): the Absolute centre mode would cut wrong
///                                   arcs; choose C-P1 or No preset"
///   LinuxCNC, Absolute, no G90.1 -> "LinuxCNC reads I and J as incremental from the start point
///                                   (C-P1), or as the centre after G90.1: the Absolute centre
///                                   mode without G90.1 would cut wrong arcs; choose C-P1,
///                                   Absolute with Use G90.1 and G91.1 Codes, or No preset"
///   GRBL, UseG901               -> "GRBL does not read G90.1 and G91.1: turn ..."
///   Fanuc, Header "G0 Z50 (50%)" -> "The G Code Header holds \"%\", which Fanuc takes as a
///                                   command or as the end of the record ..."
///   any preset or none, Footer "M2 %" -> "The G Code Footer holds \"%\", which a control takes
///                                   as the start or the end of the program (...); take it out"
///   Footer with byte 24          -> "The G Code Footer holds the control character 24 (Ctrl-X),
///                                   which a sender or a control acts on (...); take it out"
void CheckControllerChoices(const ThreadJob& job);

/// Throws JobRefused when the job asks for wear compensation and its preset's control has none.
/// Checked before every other refusal: no other change cures it.
///   GRBL, WearCompensation      -> "GRBL has no cutter radius compensation (G41, G42): turn
///                                   Wear Compensation off ... size correction ..."
void CheckCompensationSupported(const ThreadJob& job);

}  // namespace vane::core
