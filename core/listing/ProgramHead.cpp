#include "core/listing/ProgramHead.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/catalogue/PitchDiameterTolerances.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/UnifiedHead.h"
#include "core/listing/WearCompensation.h"
#include "core/path/HelixDescent.h"
#include "core/path/PassPlan.h"
#include "core/path/ToothLevels.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

// The tool call writes its number's length offset, where the control applies one this way.
bool WritesLengthOffset(const ThreadJob& job, const ProgramDialect& dialect) {
  return job.ToolCall && (dialect.controller == nullptr || dialect.controller->lengthOffsetWord);
}

// "G54" .. "G59" for the work offsets 1 .. 6.
std::string WorkOffsetWord(std::int32_t offset) { return "G" + IntegerText(53 + offset); }

// The axis word of a move to 0 in machine coordinates: "Z0", "Z0.000" with decimals.
std::string ZeroWord(const ProgramDialect& dialect) {
  return dialect.decimals > 0 ? "Z" + FixedText(0, dialect.decimals) : "Z0";
}

// The safe start and the work offset.
void AppendSafeStart(const ThreadJob& job, ProgramListing& listing) {
  const bool offset = job.WorkOffset >= 1 && job.WorkOffset <= 6;
  if (job.SafeStart) {
    listing.Add("G40 G49 G80" + (offset ? " " + WorkOffsetWord(job.WorkOffset) : ""));
  } else if (offset) {
    listing.Add(WorkOffsetWord(job.WorkOffset));
  }
}

// The coolant the job asks for; none for a value that is no coolant.
std::optional<CoolantFlow> CoolantOf(const ThreadJob& job) {
  if (job.Coolant == 1) return CoolantFlow::Flood;
  if (job.Coolant == 2) return CoolantFlow::Mist;
  return std::nullopt;
}

void AppendSpindleAndCoolant(const ThreadJob& job, MoveWriter& moves) {
  if (job.SpindleSpeed > 0) moves.Spindle(job.SpindleSpeed);
  if (const std::optional<CoolantFlow> flow = CoolantOf(job)) moves.Coolant(*flow);
}

// Where a control's retracts go: the top of Z in machine coordinates, or, on a control whose
// homing is optional and a machine that does not home, the retract height in work coordinates.
bool RetractsInWorkCoordinates(const ThreadJob& job, const ProgramDialect& dialect) {
  return dialect.controller != nullptr && dialect.controller->optionalHoming && !job.MachineHomes;
}

// The retract to the top of Z in machine coordinates ("G53 G0 Z0", or "G91 G28 Z0" and back to
// "G90"), or to `retractZ` in work coordinates where the machine Z is not known.
void AppendRetract(const ThreadJob& job, const ProgramDialect& dialect, double retractZ,
                   MoveWriter& moves) {
  ProgramListing& listing = moves.Listing();
  const ControllerDialect* const control = dialect.controller;
  if (RetractsInWorkCoordinates(job, dialect)) {
    moves.Rapid(AxisTarget::Z(retractZ));
  } else if (control != nullptr && control->optionalHoming) {
    listing.Add("G53 G0 Z" + FixedText(job.MachineRetractZ, dialect.decimals));
  } else if (control != nullptr && control->endRetract == RetractMove::MachineZero) {
    listing.Add("G53 G0 " + ZeroWord(dialect));
  } else {
    listing.Add("G91 G28 " + ZeroWord(dialect));
    listing.Add("G90");
  }
}

// After a tool change: Z to the top where the change leaves it anywhere, then over the first
// position, the spindle and coolant, and only there down to the retract height with the length
// offset, and on to the clearance height. No Z move comes below the retract height before X, Y.
void AppendToolApproach(const ThreadJob& job, const ProgramDialect& dialect, MoveWriter& moves) {
  ProgramListing& listing = moves.Listing();
  const double clearance = ClearanceHeight(job);
  const double retract = RetractZ(job, clearance);
  const bool raised = dialect.controller != nullptr && dialect.controller->toolChangeRaisesZ;
  const bool atRetract = !raised && RetractsInWorkCoordinates(job, dialect);
  if (!raised) {
    listing.Add(atRetract ? "(Rapid up to the retract height)" : "(Retract Z to the top)");
    AppendRetract(job, dialect, retract, moves);
  }
  listing.Add("(Rapid over the first position)");
  moves.Rapid(AxisTarget::XY(job.CX, job.CY));
  AppendSpindleAndCoolant(job, moves);
  const bool offset = WritesLengthOffset(job, dialect);
  const bool toClearance = retract == clearance;
  if (offset || !atRetract) {
    const std::string to =
        toClearance ? "(Rapid to Clearance Height" : "(Rapid to the retract height";
    listing.Add(to + (offset ? ", with the length offset)" : ")"));
    if (offset) moves.StartLengthOffset(job.toolN);
    moves.Rapid(AxisTarget::Z(retract));
  }
  if (!toClearance) {
    listing.Add("(Rapid to Clearance Height)");
    moves.Rapid(AxisTarget::Z(clearance));
  }
}

// The plane, units, distance and feed modes: "G17 G21 G90"; with the safe start the feed mode
// too ("G94"), and G21 left out where the control has it in a block of its own at the start.
std::string ModesLine(const ThreadJob& job, const ProgramDialect& dialect) {
  std::string line = "G17 G21 G90";
  if (job.SafeStart) {
    const bool unitsFirst = dialect.controller != nullptr && dialect.controller->unitsBlockFirst;
    line = unitsFirst ? "G17 G90 G94" : "G17 G21 G90 G94";
  }
  return job.UseG901 ? line + " G90.1" : line;
}

// A footer that only ends the program, which the dialect's end word replaces.
bool OnlyEndsProgram(std::string_view footer, std::string_view endWord) {
  const std::size_t first = footer.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  footer = footer.substr(first, footer.find_last_not_of(" \t") + 1 - first);
  const auto same = [&](std::string_view word) {
    return footer.size() == word.size() &&
           std::equal(footer.begin(), footer.end(), word.begin(), [](char a, char b) {
             return std::toupper(static_cast<unsigned char>(a)) ==
                    std::toupper(static_cast<unsigned char>(b));
           });
  };
  return same("M2") || same(endWord);
}

// The decimals of the header's sizes: the program's, or three (micrometres) for the default
// program.
int SizeDecimals(const ProgramDialect& dialect) {
  return dialect.decimals > 0 ? dialect.decimals : 3;
}

// The pitch-diameter limits of the job's metric fit; for exact size the basic pitch diameter and
// the medium band, said as such.
void AppendPitchDiameterLimits(const ThreadJob& job, bool internal, int decimals,
                               ProgramListing& listing) {
  // These are ISO 965-1's limits; a Unified class gives its own, in inches and mm
  // (AppendUnifiedLimits).
  if (job.Standard != ThreadStandardId::IsoMetric) return;
  const ToleranceClass tolerance = FitToleranceClass(job.Fit, internal);
  const std::optional<PitchDiameterLimits> limits =
      IsoPitchDiameterLimits(job.D, ThreadPitch(job), tolerance);
  if (!limits) return;
  const auto mm = [decimals](double value) { return FixedText(value, decimals) + "mm"; };
  const std::string band = mm(limits->minimum) + " - " + mm(limits->maximum);
  const std::string source = limits->tabulated ? "" : ", tolerance by the ISO 965-1 formula";
  if (FitRowOf(job.Fit).fit == ThreadFit::ExactSize) {
    listing.Add("(Pitch Diameter basic " + mm(limits->basic) + ", " + tolerance.Text() + " band " +
                band + source + ")");
  } else {
    listing.Add("(Pitch Diameter " + tolerance.Text() + ": " + band + source + ")");
  }
}

// A quarter of the width of the job's pitch-diameter band, the class's; none without a band.
std::optional<double> QuarterBand(const ThreadJob& job, bool internal) {
  double width = 0;
  if (const std::optional<UnifiedCut> cut = UnifiedCutOf(job, internal)) {
    width = (cut->pitchMax - cut->pitchMin) * kMillimetresPerInch;
  } else if (job.Standard == ThreadStandardId::IsoMetric) {
    const std::optional<PitchDiameterLimits> limits =
        IsoPitchDiameterLimits(job.D, ThreadPitch(job), FitToleranceClass(job.Fit, internal));
    if (limits) width = limits->Width();
  }
  if (!(width > 0) || !std::isfinite(width)) return std::nullopt;
  return width / 4;
}

}  // namespace

std::string SizeCorrectionText(double correction, int decimals) {
  return (correction > 0 ? "+" : "") + FixedText(correction, decimals) + "mm";
}

void AppendProgramTitle(const ThreadJob& job, ThreadKind kind, std::string_view fitText,
                        MoveWriter& moves) {
  ProgramListing& listing = moves.Listing();
  const bool internal = kind == ThreadKind::Internal;
  // How a left-hand thread's path runs, the mirror image of the right-hand one.
  const std::string_view leftHandNote =
      !internal       ? "(Counter-clockwise G3 from the top down, the mirror of the right-hand "
                        "path: this is conventional milling)"
      : job.ClimbMill ? "(Climb milling: counter-clockwise G3 from the top down)"
                      : "(Conventional milling: clockwise G2 from the bottom up)";
  ProgramDialect dialect = DialectOf(job);
  dialect.sizeSlack = QuarterBand(job, internal).value_or(kNoBandSizeSlack);
  listing.SetDialect(dialect);
  if (const ControllerDialect* control = dialect.controller) {
    if (control->percentLines) listing.Add("%");
    if (control->programNumberDigits > 0) {
      std::string number = IntegerText(job.ProgramNumber);
      const auto digits = static_cast<std::size_t>(control->programNumberDigits);
      if (number.size() < digits) number.insert(0, digits - number.size(), '0');
      listing.Add("O" + number);
    }
    if (job.SafeStart && control->unitsBlockFirst) listing.Add("G21");
  }
  if (!job.Header.empty()) {
    listing.Add("(Header)");
    listing.Add(job.Header);
  }
  listing.Add(std::string(internal ? "(Internal" : "(External") + " Thread, " + IntegerText(job.N) +
              " Start)");
  if (job.Hand == ThreadDirection::LeftHand) {
    listing.Add("(Left Hand Thread)");
    listing.Add(std::string(leftHandNote));
  }
  listing.Add("(Tool Dia " + job.toolDText + "mm)");
  if (const auto unified = UnifiedCutOf(job, internal)) {
    listing.Add(UnifiedSizeLine(*unified, job));
  } else {
    listing.Add("(M" + job.DText + "x" + job.PText + ", " + job.LText + " Long)");
  }
  listing.Add("(Centre X" + job.CXText + ", Y" + job.CYText + ", Z" + job.CZText +
              ", Start Angle " + job.SAText + "deg.)");
  listing.Add("(Thread Fit Specified: " + std::string(fitText) + ")");
  const int decimals = SizeDecimals(dialect);
  AppendPitchDiameterLimits(job, internal, decimals, listing);
  if (job.SizeCorrection != 0) {
    listing.Add("(Size corrected by " + SizeCorrectionText(job.SizeCorrection, decimals) +
                " on diameter)");
  }
  if (job.FinishOnly) listing.Add("(FINISH PASS ONLY)");
  if (IsMultiTooth(job) && job.N > 0) {
    listing.Add("(Multi-tooth cutter, " + IntegerText(job.TeethRows) + " rows at pitch " +
                GeneralText(ToothPitchOf(job)) + "mm)");
    // A bore or shaft that goes on above CZ is cut this high too.
    const double reach = TeethReach(job);
    listing.Add("(Teeth reach " + GeneralText(std::round(reach * 1e5) / 1e5) + "mm above CZ)");
  }
  if (job.WearCompensation) AppendWearCompensationNotes(job, kind, listing);
  if (job.ToolCall) {
    const std::string tl1 = "TL1 " + GeneralText(job.toolL1) + "mm";
    listing.Add(ZIsToolEnd(job)
                    ? "(Z is the end of the tool, the cutting point is " + tl1 + " above it)"
                    : "(Z is the cutting point, the end of the tool is " + tl1 + " below it)");
  }
}

void AppendProgramSetUp(const ThreadJob& job, MoveWriter& moves) {
  ProgramListing& listing = moves.Listing();
  const ProgramDialect& dialect = listing.Dialect();
  listing.Add("(XY Plane, Metric units, Abs co-ords, Abs arc centre pos'ns if possible)");
  listing.Add(ModesLine(job, dialect));
  const bool offset = job.WorkOffset >= 1 && job.WorkOffset <= 6;
  const bool setUp =
      job.SafeStart || offset || job.ToolCall || job.SpindleSpeed > 0 || job.Coolant > 0;
  if (setUp) listing.Add("(Machine Set-up)");
  AppendSafeStart(job, listing);
  if (job.ToolCall) {
    moves.ChangeTool(job.toolN);
    AppendToolApproach(job, dialect, moves);
    return;
  }
  AppendSpindleAndCoolant(job, moves);
  listing.Add("(Rapid to Clearance Height)");
  moves.Rapid(AxisTarget::Z(ClearanceHeight(job)));
}

void AppendProgramFooter(const ThreadJob& job, MoveWriter& moves) {
  ProgramListing& listing = moves.Listing();
  const ProgramDialect& dialect = listing.Dialect();
  const ControllerDialect* const control = dialect.controller;
  if (job.SpindleSpeed > 0) moves.Spindle(0);
  if (CoolantOf(job)) moves.Coolant(CoolantFlow::Off);
  if (job.EndRetract) {
    const bool work = RetractsInWorkCoordinates(job, dialect);
    listing.Add(work ? "(Retract to the retract height)" : "(Retract to the top of Z)");
    AppendRetract(job, dialect, RetractZ(job, ClearanceHeight(job)), moves);
    listing.Add("G49");
  }
  if (control != nullptr && control->restoresG911 && job.UseG901) {
    listing.Add("(Back to the control's incremental arc centres)");
    listing.Add("G91.1");
  }
  if (control == nullptr) {
    if (job.Footer.empty()) return;
    listing.Add("(Footer)");
    listing.Add(job.Footer);
    return;
  }
  if (!job.Footer.empty() && !OnlyEndsProgram(job.Footer, control->endWord)) {
    listing.Add("(Footer)");
    listing.Add(job.Footer);
  }
  listing.Add(control->endWord);
  if (control->percentLines) listing.Add("%");
}

}  // namespace vane::core
