/*
 * Turns a job that has already been read and corrected into sentences that tell the user what may
 * go wrong when its program runs. JobWarnings drives the work: it hands one vector to the helpers
 * in the unnamed namespace and appends its own findings between their calls, so the order of the
 * calls is the order of the list. The checks read three sources: how each field's text was read,
 * the job's values, and the generator's geometry when there is one. IsNote separates information
 * from faults by code alone, and WarningCountText relies on it for its two totals. The remaining
 * functions build single messages for their callers and do not touch the list.
 */
#include "core/job/JobWarnings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/catalogue/ControllerPresets.h"
#include "core/catalogue/ThreadStandards.h"
#include "core/model/JobErrors.h"
#include "core/path/PassPlan.h"
#include "core/path/ToothLevels.h"

namespace vane::core {
namespace {

// The arc centre mode and G90.1 option as the menus name them: "C-P1 without G90.1".
std::string ArcPairText(std::int8_t centreType, bool useG901) {
  // The centre mode is a plain number in the job, so it may have no name. The message then shows
  // the number itself, for example "arc centre mode 7 without G90.1", rather than dereferencing
  // null.
  const CentreModeName* name = CentreModeNamed(centreType);
  const std::string mode =
      name != nullptr ? std::string(name->caption) : "arc centre mode " + IntegerText(centreType);
  return mode + (useG901 ? " with G90.1" : " without G90.1");
}

// The chosen controller's arc pair, changed by hand (or in Data.ini by the other program, which
// shares the G90.1 option), and a mist the controller does not have.
void AddControllerWarnings(const ThreadJob& job, std::vector<JobWarning>& warnings) {
  // A job with no controller, or with a key that has no preset, has nothing to be compared with,
  // so both checks below are skipped. The null test must stay ahead of every use of the preset.
  const ControllerPreset* preset = FindControllerPreset(job.Controller);
  if (job.Controller.empty() || preset == nullptr) return;
  if (!HoldsArcPair(job, *preset)) {
    warnings.push_back(
        {kControllerPair, std::nullopt,
         std::string(preset->caption) + " expects " +
             ArcPairText(static_cast<std::int8_t>(preset->centreMode), preset->useG901) +
             ", but the job has " + ArcPairText(job.CentreType, job.UseG901)});
  }
  // Coolant 2 is the mist choice. The warning reports a substitution in the written program; the
  // job itself is const here and keeps its 2.
  if (job.Coolant == 2 && !preset->dialect.mistCoolant) {
    warnings.push_back({kMistCoolant, std::nullopt,
                        std::string(preset->caption) +
                            " has no mist coolant (M7): flood coolant (M8) is written"});
  }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Adds at most one warning per field, in the order of kAllFields. The value quoted is the one the
// reading ended with, so the user sees the number in use and not just that the text was odd.
void AddTextWarnings(const JobReading& reading, NumberFormat format,
                     std::vector<JobWarning>& warnings) {
  for (const Field field : kAllFields) {
    // The enumerator's value is the index, so the fields array of the reading must stay in the
    // order of the Field enum.
    const ReadResult<double>& read = reading.fields[static_cast<std::size_t>(field)];
    const JobFieldRow& row = RowOf(field);
    // Readings are all held as double. The type of the job member that the row points to tells
    // whether the field is an integer, and so whether 3 is shown through IntegerText or in the
    // chosen number format.
    const bool integer = std::holds_alternative<std::int32_t ThreadJob::*>(row.value);
    const std::string value = integer ? IntegerText(static_cast<std::int32_t>(read.value))
                                      : GeneralText(read.value, format);
    switch (read.reading) {
      case TextReading::Whole:
        break;
      // Part of the text gave a number. If 12 was read and "mm" dropped, the message gives 12 as
      // the value and quotes "mm", so the user can judge whether the rest mattered.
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

// A length in a message, rounded up to `decimals` (a spacing that is safe stays safe as read).
std::string RoundedUp(double value, int decimals, NumberFormat format) {
  // The 1e-6 is taken off in units of the last decimal kept, so floating-point noise does not add
  // a whole step: at 3 decimals, 12.5000000001 scales to 12500.0000001 and still gives 12.5, while
  // 12.5004 scales to 12500.4 and gives 12.501.
  const double scale = std::pow(10.0, decimals);
  return GeneralText(std::ceil(value * scale - 1e-6) / scale, format);
}

// The first pair of positions that cut into each other, from where the cutter of one position
// goes while it is in the work (geometry.sweep): holes whose swept discs overlap, so that the
// wall between them is cut away, and studs where the cutter around one comes within the major
// radius of the other (its lead-out and the rise from there included).
void AddPositionWarning(const ThreadJob& job, const ThreadGeometry& geometry, NumberFormat format,
                        std::vector<JobWarning>& warnings) {
  const CutterSweep& sweep = geometry.sweep;
  // With a single position there is no pair to compare, and a cutter that is never in the work
  // cannot cut a neighbour.
  if (job.Positions.empty() || !sweep.inWork) return;
  const double cutter = std::fabs(job.toolD) / 2;
  // Holes: the cutter's edge reaches this far from each axis. Studs: the cutter's centre must
  // stay `keep` from another stud's axis, and does in every direction from `clear` apart on.
  const double swept = sweep.reach + cutter;
  // At this distance the cutter's edge just reaches the other stud's major radius. With a crest
  // radius of 5 and a cutter radius of 4, keep is 9. If the centre strays up to 9 from its own
  // axis, clear is 9 + 9 = 18. For a hole with reach 3 and the same cutter, swept is 7 and clear
  // is 14, two discs side by side.
  const double keep = geometry.crestRadius + cutter;
  const double clear = geometry.internal ? 2 * swept : sweep.reach + keep;
  const std::vector<Position> all = AllPositions(job);
  const auto pair = [&](std::size_t i, std::size_t j, double apart) {
    return "Positions " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " are " +
           GeneralText(apart, format) + " mm apart";
  };
  if (geometry.internal) {
    // The swept disc is the same size in every hole, so one distance settles each pair whatever
    // its direction. Studs need the search further down, because there the path's direction
    // counts.
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const double apart = std::hypot(all[j].x - all[i].x, all[j].y - all[i].y);
        // Positions exactly `clear` apart pass. Written as a negated comparison, it also skips a
        // distance that is NaN instead of reporting it.
        if (!(apart < clear)) continue;
        warnings.push_back({kPositionsClose, std::nullopt,
                            pair(i, j, apart) + ", less than " + RoundedUp(clear, 5, format) +
                                " (the diameter the cutter sweeps in each hole): their threads "
                                "meet"});
        // One pair is enough to warn about; going on could add a message for every pair in a tight
        // pattern.
        return;
      }
    }
    return;
  }
  // Studs nearer than `clear` may still be fine, depending on where the path swings out, so
  // closeness alone does not raise the warning; an actual clash has to be found.
  const std::optional<StudClash> clash = FirstStudClash(sweep, all, keep);
  if (!clash) return;
  // The clash names its positions by role, not by order. With around 2 and into 0, the sentence
  // opens with "Positions 1 and 3" and then says that the cutter at position 3 cuts into the
  // thread at position 1. Sorting the roles themselves would blame the wrong position.
  const std::size_t i = std::min(clash->around, clash->into);
  const std::size_t j = std::max(clash->around, clash->into);
  const double apart = std::hypot(all[j].x - all[i].x, all[j].y - all[i].y);
  // The depth of the cut is how far the centre comes inside `keep`: with keep 9 and a nearest
  // approach of 8.75 it is 0.25 mm.
  warnings.push_back(
      {kPositionsClose, std::nullopt,
       pair(i, j, apart) + ": the cutter at position " + std::to_string(clash->around + 1) +
           " cuts " + RoundedUp(keep - clash->nearest, 3, format) +
           " mm into the thread at position " + std::to_string(clash->into + 1) + " (studs " +
           RoundedUp(clear, 5, format) + " mm apart or more are clear in every direction)"});
}

}  // namespace

// Checks are independent and none ends the list early, so one input can cause several warnings.
// Those that need the cutter's path sit inside the geometry block; the others use the job alone
// and also run when there is no geometry.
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
    if (!g.straightLevels.empty())
      warnings.push_back({kStraightLevels, std::nullopt, g.straightLevels});
    // Asked of studs only: there the cutter works from outside towards the axis, and a minor
    // diameter of zero or less means that no core is left.
    if (!g.internal && g.minorDiameter <= 0) {
      warnings.push_back({kMinorDiameter, Field::D,
                          "The minor diameter is " + text(g.minorDiameter) +
                              " mm: the cutter would cut through the whole stud"});
    }
    // Whether the neck enters the thread is a matter of lengths. With L 12, one start and a tooth
    // pitch of 1.5, ten rows span 13.5, so the neck stays above CZ; eight rows span 10.5, and the
    // neck follows the teeth down.
    const double neck = job.toolD1 / 2;
    // A multi-tooth cutter whose teeth span the whole thread at its lowest level keeps its neck
    // above CZ throughout.
    const bool neckInThread =
        !IsMultiTooth(job) || job.N <= 0 ||
        job.L + (job.N - 1) * ThreadPitch(job) > (job.TeethRows - 1) * ToothPitchOf(job);
    const bool touches = neckInThread && (g.internal ? g.pathRadius + neck >= g.crestRadius
                                                     : g.pathRadius - neck <= g.crestRadius);
    if (touches) {
      warnings.push_back({kNeckTouches, Field::toolD1,
                          "The neck of the cutter (TD1 " + text(job.toolD1) +
                              ") touches the thread's " + (g.internal ? "minor" : "major") +
                              " diameter " + text(2 * g.crestRadius) +
                              ": it rubs on the crests; use a thinner neck or a smaller pitch"});
    }
    AddPositionWarning(job, g, format, warnings);
    if (g.largestFeed > kLargestPlainFeed) {
      warnings.push_back({kFeed, Field::F,
                          "The program writes a feed of F" + FixedText(g.largestFeed, 2, format) +
                              " mm/min at the cutter centre, above " + text(kLargestPlainFeed) +
                              ": check the feed rate F " + text(job.F)});
    }
  }
  if (job.toolD1 >= job.toolD) {
    warnings.push_back({kNeckThick, Field::toolD1,
                        "The neck TD1 (" + text(job.toolD1) +
                            ") is not thinner than the cutter TD (" + text(job.toolD) +
                            "): the neck cuts the thread away"});
  }
  if (IsMultiTooth(job) && job.N > 0) {
    // The teeth sit on the tool's usable length, and the lowest goes (N - 1) pitches below the
    // thread's bottom.
    const double span = (job.TeethRows - 1) * ToothPitchOf(job);
    // With L 12, N 2 and a pitch of 1.5 the lowest tooth goes to 13.5. Against a TL of 12, eight
    // rows at 1.5 span only 10.5, so the message speaks of the depth. When both are too long, the
    // span is named.
    const double depth = job.L + (job.N - 1) * ThreadPitch(job);
    if (span > job.toolL || depth > job.toolL) {
      const bool spanLonger = span > job.toolL;
      warnings.push_back(
          {kTeethSpan, Field::toolL,
           (spanLonger ? "The teeth span (T - 1) x tooth pitch = " + text(span)
                       : "The lowest tooth goes " + text(depth) + " below CZ, which") +
               " is longer than the tool length TL " + text(job.toolL) +
               ": the holder would reach the work; use a longer tool or fewer rows"});
    }
  }
  if (job.G <= 0) {
    warnings.push_back({kClearance, Field::G,
                        "The clearance G is " + text(job.G) +
                            ": the rapid moves reach the top of the work or go below it"});
  }
  if (job.N < 0) {
    warnings.push_back({kStarts, Field::N,
                        "The number of starts N is " + IntegerText(job.N) + ": no thread is cut"});
  }
  if (job.CentreType == static_cast<std::int8_t>(CentreMode::Absolute) && !job.UseG901) {
    warnings.push_back({kAbsoluteCentres, std::nullopt,
                        "Arc centres are Absolute but G90.1 is not written: most controllers "
                        "then read I and J as incremental; turn on Use G90.1 and G91.1 Codes"});
  }
  AddControllerWarnings(job, warnings);
  if (job.FinishOnly) {
    warnings.push_back({kFinishOnly, std::nullopt,
                        "Finish pass only: the program cuts the final pass alone, to re-cut a "
                        "part already threaded; turn it off (Edit) before cutting a new part"});
  }
  // D is the diameter after corrections, so a size that was raised to fit the cutter is judged as
  // it will be cut, not as it was typed.
  if (auto note = StandardOf(job).sizeNote(job.D, job.P, job.N))
    warnings.push_back({kNonStandardSize, Field::P, *note});
  return warnings;
}

// Any code not listed here counts as a fault, so a new code that is for information only has to be
// added.
bool IsNote(const JobWarning& warning) {
  return warning.code == kNonStandardSize || warning.code == kFinishOnlyTurnedOff ||
         warning.code == kStraightLevels || warning.code == kControllerChanged;
}

std::string WarningCountText(const std::vector<JobWarning>& warnings) {
  const auto notes =
      static_cast<std::size_t>(std::count_if(warnings.begin(), warnings.end(), IsNote));
  // The notes are counted from the same vector, so this subtraction cannot go below zero.
  const std::size_t faults = warnings.size() - notes;
  const auto count = [](std::size_t n, const char* word) {
    return std::to_string(n) + ' ' + word + (n == 1 ? "" : "s");
  };
  std::string text;
  if (faults > 0) text = count(faults, "warning");
  if (notes > 0) text += (text.empty() ? "" : " and ") + count(notes, "note");
  return text;
}

std::string CorrectionNote(const Correction& correction, NumberFormat format) {
  const auto shown = [format](double value) {
    // Multiplying a huge value by 1e4 can overflow to infinity; the unrounded value is shown in
    // that case.
    const double rounded = std::round(value * 1e4) / 1e4;
    return GeneralText(std::isfinite(rounded) ? rounded : value, format);
  };
  const std::string from = shown(correction.from);
  const std::string to = shown(correction.to);
  switch (correction.kind) {
    case CorrectionKind::DiameterRaised:
      return from + " is raised to " + to + " for this cutter and pitch";
    case CorrectionKind::LengthCut:
      return from + " is cut to " + to + ", the tool length TL";
    case CorrectionKind::AngleReduced:
      // A reduced angle falls through to the neutral wording after the switch, such as "400 is
      // taken as 40", because the direction it stands for has not changed.
      break;
  }
  return from + " is taken as " + to;
}

JobWarning FinishOnlyTurnedOffNote() {
  return {kFinishOnlyTurnedOff, std::nullopt,
          "Finish Pass Only was on when the program last closed: it is off, and the program "
          "cuts every pass (Edit, Finish Pass Only to re-cut)"};
}

// Both arguments are keys of the same type, so swapping them compiles and reverses the message:
// the current one comes first.
JobWarning ControllerChangedNote(std::string_view now, std::string_view before) {
  const auto caption = [](std::string_view key) {
    // A key without a preset is shown in quotes as it stands, which keeps it apart from a caption
    // and from "No preset".
    if (key.empty()) return std::string("No preset");
    const ControllerPreset* preset = FindControllerPreset(key);
    return preset != nullptr ? std::string(preset->caption) : Quoted(key);
  };
  return {kControllerChanged, std::nullopt,
          "The Controller is " + caption(now) + " since this program last closed (it was " +
              caption(before) + "): both programs write for one control (Edit, Controller)"};
}

// `after` leaves out the CX, CY position, hence the 1 added for the total. The plural wording
// suits one or more further positions.
JobWarning PositionsKeptWarning(std::size_t after) {
  return {kPositionsKept, std::nullopt,
          "The program threads " + std::to_string(after + 1) +
              " positions kept from the last run: CX, CY and " + std::to_string(after) +
              " more (Edit, Positions\u2026)"};
}

std::optional<std::string> NoProgramReason(const ThreadJob& job) {
  if (job.P == 0) return std::string(JobErrorMessage(JobError::NoPitch));
  return std::nullopt;
}

}  // namespace vane::core
