#pragma once
// The one writer of moves: says every call of a path (core/path/ToolMoves.h) in the words of
// the listing's dialect (core/listing/ProgramDialect.h) and records the move beside its line,
// so that what the preview draws and --report measures is what the listing says.
//
// What it keeps: where the tool stands (each arc starts there), whether a run of arcs is open
// (in an incremental centre mode "G91" is in force, and "G91.1" with UseG901), and the
// length offset and the cutter compensation words the next move carries. Its rules, by kind of
// word:
//   rapid    "G0", the length offset and compensation words, X and Y to five decimals, Z in
//            general form (to five
//            decimals where that form would hold an exponent; from 1E15 on both forms do)
//   feed     "G1", the compensation words, X, Y and Z to five decimals
//   arc      "G2" clockwise, "G3" counter-clockwise; X Y Z I J in the job's centre mode
//            (absolute, or the four increments with "G91" before the first arc of a run and
//            "G90" after it); to five decimals
//   F        to two decimals, the moves after it running at the rate as written
//   comment  "(" parts ")"; numbers in the forms the parts ask for
// In a dialect with decimals every X, Y, Z, I, J and F word has that many, each formed from the
// point as the control reads it, so the increments of a run of arcs add up to the rounded end;
// an arc whose rounded words the control would refuse (its radii too far apart) is refused
// with the job. Every Z word is the cutting point's Z less the dialect's zShift (where Z is the
// end of the tool); the moves recorded stay those of the cutting point.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/listing/ProgramListing.h"
#include "core/model/ThreadJob.h"
#include "core/path/ToolMoves.h"

namespace vane::core {

/// The web address named by the comment that stands in place of an arc in an unknown mode.
[[nodiscard]] std::string_view SupportAddress();

class MoveWriter final : public ToolMoves {
 public:
  /// Writes into `listing` in its dialect (which may be set after this), with the centre mode
  /// and UseG901 of `job`.
  MoveWriter(ProgramListing& listing, const ThreadJob& job);

  /// The examples are in the default dialect, CentreType 1 with UseG901 where it matters.
  ///   Comment({"Pass ", CommentPart::Whole(2), " at X", CommentPart::Fixed(5.5, 5)})
  ///                                          -> "(Pass 2 at X5.50000)"
  void Comment(std::initializer_list<CommentPart> parts) override;
  ///   Rapid(AxisTarget::XY(5.5, -0.25)) -> "G0 X5.50000 Y-0.25000"
  ///   Rapid(AxisTarget::Z(3.5))         -> "G0 Z3.5"
  ///   Rapid(AxisTarget::Z(0.00001))     -> "G0 Z0.00001"
  ///   Rapid(AxisTarget::Z(-1.1e-16))    -> "G0 Z0.00000"
  ///   in a dialect with 3 decimals: Rapid(AxisTarget::Z(5)) -> "G0 Z5.000"
  void Rapid(const AxisTarget& to) override;
  ///   Feed(AxisTarget::Z(-10)) -> "G1 Z-10.00000"
  void Feed(const AxisTarget& to) override;
  ///   FeedRate(95.248) -> "F95.25", the moves after it at 95.25
  void FeedRate(double millimetresPerMinute) override;
  /// From (5.5, 0, 3.5), the first arc of a run:
  ///   Arc({0, 5.5, 3.25}, {0, 0}, Rotation::Clockwise)
  ///     -> "G91", "G91.1", "G2 X-5.50000 Y5.50000 Z-0.25000 I-5.50000 J0.00000"
  /// An arc whose written end is its written start in X, Y and Z (incremental: all three zero)
  /// is left out, with its "G91": every controller would cut a flat full circle there.
  /// In a mode that is none of the five: a comment in place of the arc, naming SupportAddress().
  /// `turns` above 1: the whole turns first, one line each, Z shared out evenly.
  using ToolMoves::Arc;
  void Arc(Point3 end, Point2 centre, Rotation rotation, int turns) override;
  /// After an arc of the run: "G90" (and "G90.1" with UseG901) unless the mode is absolute;
  /// nothing when no arc was written since the last one.
  void EndArcRun() override;
  ///   ChangeTool(3) -> "T3 M6"; on a control without a changer, only a comment that asks for
  ///   the tool to be loaded and Z zero set at the point the Z words give before the program
  ///   is started: "(Before the start: load tool 3 and set Z zero with the end of the tool)"
  void ChangeTool(std::int32_t tool) override;
  ///   Spindle(1000) -> "S1000 M3"    Spindle(0) -> "M5"
  void Spindle(std::int32_t rpm) override;
  ///   Coolant(CoolantFlow::Flood) -> "M8"   Mist -> "M7" (on a control without mist "M8")
  ///   Off -> "M9"
  void Coolant(CoolantFlow flow) override;
  ///   StartLengthOffset(3); Rapid(AxisTarget::Z(5)) -> "G0 G43 H3 Z5"
  void StartLengthOffset(std::int32_t tool) override;
  /// With the job's wear compensation (ThreadJob::WearCompensation), D the register of
  /// CompensationRegister (core/listing/WearCompensation.h); without it, nothing:
  ///   ApproachCut(CutterSide::Left); Feed(AxisTarget::XY(5, 0))   -> "G1 G41 D3 X5.00000 Y0.00000"
  ///   ApproachCut(CutterSide::Right); Rapid(AxisTarget::XY(5, 0)) -> "G0 G42 D3 X5.00000 Y0.00000"
  /// A move that names neither X nor Y leaves the words to the next that does.
  void ApproachCut(CutterSide side) override;
  ///   LeaveCut(); Feed(AxisTarget::XY(0, 0)) -> "G1 G40 X0.00000 Y0.00000"
  ///   LeaveCut(); Rapid(AxisTarget::Z(5))    -> "G0 G40 Z5"
  void LeaveCut() override;
  void BeginThreadStart(std::int32_t start) override;
  [[nodiscard]] bool PastLongestListing() const override;

  /// Lines that are no move (the program's head and foot) go straight to the listing.
  [[nodiscard]] ProgramListing& Listing() { return listing_; }

 private:
  // Writes one arc that ends within its first turn; false when it was left out.
  bool WriteArc(Point3 end, Point2 centre, Rotation rotation);
  // The compensation words the straight move to `to` carries, taken from those waiting.
  void AppendCompensationWords(TextBuffer& line, const AxisTarget& to);

  ProgramListing& listing_;
  std::optional<CentreMode> mode_;  // none: a stored byte that names no mode
  bool useG901_ = false;
  bool controllersOwnDecimals_ = true;  // the job set no decimals: a refusal says so
  bool zIsToolEnd_ = false;             // the Z words give the end of the tool
  Point3 tool_;                    // where the calls so far leave the tool, as the path computed it
  bool arcRunOpen_ = false;        // an arc (or its comment) was written since the last "G90"
  std::string lengthOffset_;       // " G43 H3" for the next rapid
  bool wearCompensation_ = false;  // the job runs with the control's wear compensation
  std::int32_t dRegister_ = 0;
  std::string compensation_;      // " G41 D3" or " G40" for the next straight move that takes it
  bool compensationOff_ = false;  // the words waiting are " G40": any straight move takes them
};

}  // namespace vane::core
