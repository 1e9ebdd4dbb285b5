#include "core/listing/MoveWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/BuildConfig.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/WearCompensation.h"
#include "core/model/JobLimits.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {
namespace {

// X, Y, I, J and a feed's Z in the default program.
constexpr int kWordDecimals = 5;
// F in the default program.
constexpr int kFeedDecimals = 2;

// The mode a stored byte names; none for a byte that is no mode.
std::optional<CentreMode> KnownMode(std::int8_t centreType) {
  const CentreModeName* name = CentreModeNamed(centreType);
  return name == nullptr ? std::nullopt : std::optional(name->mode);
}

// The decimals of X, Y, I, J and a feed's Z in the listing's dialect.
int WordDecimals(const ProgramDialect& dialect) {
  return dialect.decimals > 0 ? dialect.decimals : kWordDecimals;
}

// a - b formed from the unrounded coordinates, never from their printed texts.
double Difference(double a, double b) { return (Real(a) - b).Stored(); }

struct ArcWords {
  double x, y, z, i, j;
};

// The five words of the line in a known mode.
ArcWords WordsFor(CentreMode mode, Point3 start, Point3 end, Point2 centre) {
  if (mode == CentreMode::Absolute) return {end.x, end.y, end.z, centre.x, centre.y};
  ArcWords words{Difference(end.x, start.x), Difference(end.y, start.y), Difference(end.z, start.z),
                 0, 0};
  switch (mode) {
    case CentreMode::CentreMinusStart:
      words.i = Difference(centre.x, start.x);
      words.j = Difference(centre.y, start.y);
      break;
    case CentreMode::StartMinusCentre:
      words.i = Difference(start.x, centre.x);
      words.j = Difference(start.y, centre.y);
      break;
    case CentreMode::CentreMinusEnd:
      words.i = Difference(centre.x, end.x);
      words.j = Difference(centre.y, end.y);
      break;
    case CentreMode::EndMinusCentre:
    case CentreMode::Absolute:
      words.i = Difference(end.x, centre.x);
      words.j = Difference(end.y, centre.y);
      break;
  }
  return words;
}

// Whether two values are written as the same word to `decimals` (the texts are only formed
// when they are within a last digit of each other).
bool SameWord(double a, double b, int decimals) {
  constexpr std::array<double, 7> kLastDigit{1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
  const double lastDigit = kLastDigit[static_cast<std::size_t>(std::clamp(decimals, 0, 6))];
  if (std::fabs(a - b) >= lastDigit) return false;
  return FixedText(a, decimals) == FixedText(b, decimals);
}

// The line would end where the tool already stands: a full circle at constant Z.
bool EndsWhereItStarts(CentreMode mode, const ArcWords& words, Point3 start, int decimals) {
  const auto same = [&](double a, double b) { return SameWord(a, b, decimals); };
  if (mode == CentreMode::Absolute) {
    return same(words.x, start.x) && same(words.y, start.y) && same(words.z, start.z);
  }
  return same(words.x, 0) && same(words.y, 0) && same(words.z, 0);
}

// A point as the control reads it when written to `decimals`.
Point3 Rounded(Point3 point, int decimals) {
  return {RoundedTo(point.x, decimals), RoundedTo(point.y, decimals), RoundedTo(point.z, decimals)};
}

// Throws when the control refuses the arc its rounded words describe: the radii from the
// centre to the start and to the end differ by more than its tolerance (or one of them is
// less than that tolerance, an arc about its own end).
void CheckArcRadii(const ProgramDialect& dialect, bool controllersOwnDecimals, Point3 start,
                   Point3 end, Point2 centre) {
  const ArcTolerance& tolerance =
      dialect.controller != nullptr ? dialect.controller->arcTolerance : kGrblArcTolerance;
  const double startRadius = std::hypot(start.x - centre.x, start.y - centre.y);
  const double endRadius = std::hypot(end.x - centre.x, end.y - centre.y);
  const double apart = std::fabs(startRadius - endRadius);
  const double smaller = std::min(startRadius, endRadius);
  const bool refused = smaller < tolerance.absolute ||
                       (apart > tolerance.absolute &&
                        (apart > tolerance.gross || apart > tolerance.relative * smaller));
  if (refused) {
    throw ArcRadiiRefusal(dialect.decimals, startRadius, endRadius, dialect.controllerName,
                          controllersOwnDecimals);
  }
}

// The distance of an arc's end from its centre in the XY plane.
double RadiusAt(Point3 point, Point2 centre) {
  return std::hypot(point.x - centre.x, point.y - centre.y);
}

// Throws when the rounded words of an arc cut a pitch diameter further from the worked-out one
// than the dialect's slack.
void CheckRoundedSize(const ProgramDialect& dialect, bool controllersOwnDecimals,
                      const RoundedArc& arc) {
  if (!(arc.SizeMoved() > dialect.sizeSlack)) return;
  throw RoundingMovesSizeRefusal(dialect.decimals, arc, dialect.sizeSlack,
                                 dialect.sizeSlack != kNoBandSizeSlack, dialect.controllerName,
                                 controllersOwnDecimals);
}

void AppendXYPart(TextBuffer& line, const AxisTarget& to, int decimals) {
  if (to.hasX) {
    line += " X";
    AppendFixedText(line, to.x, decimals);
  }
  if (to.hasY) {
    line += " Y";
    AppendFixedText(line, to.y, decimals);
  }
}

// A rapid's height in general form, as heights have always been written, unless that form
// would hold an exponent ("1E-5"), which no controller reads as part of a Z word.
void AppendHeightText(TextBuffer& line, double z) {
  const std::string general = GeneralText(z);  // a rapid's height: a few lines a program
  if (general.find('E') == std::string::npos) {
    line += general;
  } else {
    AppendFixedText(line, z, kWordDecimals);
  }
}

void Advance(Point3& tool, const AxisTarget& to) {
  if (to.hasX) tool.x = to.x;
  if (to.hasY) tool.y = to.y;
  if (to.hasZ) tool.z = to.z;
}

}  // namespace

std::string_view SupportAddress() { return VANE_SUPPORT_URL; }

MoveWriter::MoveWriter(ProgramListing& listing, const ThreadJob& job)
    : listing_(listing),
      mode_(KnownMode(job.CentreType)),
      useG901_(job.UseG901),
      controllersOwnDecimals_(job.Decimals <= 0),
      zIsToolEnd_(ZIsToolEnd(job)),
      wearCompensation_(job.WearCompensation),
      dRegister_(CompensationRegister(job)) {}

void MoveWriter::Comment(std::initializer_list<CommentPart> parts) {
  TextBuffer& line = listing_.OpenLine();
  line += '(';
  for (const CommentPart& part : parts) {
    switch (part.form) {
      case CommentPart::Form::Text:
        line += part.text;
        break;
      case CommentPart::Form::Fixed:
        AppendFixedText(line, part.value, part.decimals);
        break;
      case CommentPart::Form::General:
        AppendGeneralText(line, part.value);
        break;
      case CommentPart::Form::Whole:
        line += IntegerText(static_cast<std::int32_t>(part.value));
        break;
    }
  }
  line += ')';
  listing_.CloseLine();
}

void MoveWriter::Rapid(const AxisTarget& to) {
  EndArcRun();
  const ProgramDialect& dialect = listing_.Dialect();
  const int dialectDecimals = dialect.decimals;
  TextBuffer& line = listing_.OpenLine();
  line += "G0";
  line += lengthOffset_;
  lengthOffset_.clear();
  AppendCompensationWords(line, to);
  AppendXYPart(line, to, WordDecimals(dialect));
  if (to.hasZ) {
    line += " Z";
    const double z = WrittenZ(dialect, to.z);
    if (dialectDecimals > 0) {
      AppendFixedText(line, z, dialectDecimals);
    } else {
      AppendHeightText(line, z);
    }
  }
  listing_.CloseMoveLine(MoveKind::Rapid, to);
  Advance(tool_, to);
}

void MoveWriter::Feed(const AxisTarget& to) {
  EndArcRun();
  const ProgramDialect& dialect = listing_.Dialect();
  const int decimals = WordDecimals(dialect);
  TextBuffer& line = listing_.OpenLine();
  line += "G1";
  AppendCompensationWords(line, to);
  AppendXYPart(line, to, decimals);
  if (to.hasZ) {
    line += " Z";
    AppendFixedText(line, WrittenZ(dialect, to.z), decimals);
  }
  listing_.CloseMoveLine(MoveKind::Feed, to);
  Advance(tool_, to);
}

void MoveWriter::FeedRate(double millimetresPerMinute) {
  const int decimals = listing_.Dialect().decimals;
  std::string text = FixedText(millimetresPerMinute, decimals > 0 ? decimals : kFeedDecimals);
  // The machine runs at the rate it reads; the text reads back under the same separator.
  const double written = StrictNumber(text).value_or(millimetresPerMinute);
  listing_.AddFeedRate("F" + std::move(text), written);
}

void MoveWriter::Arc(Point3 end, Point2 centre, Rotation rotation, int turns) {
  // A control without a word for the turns of a helix: each whole turn a line of its own.
  const Point3 start = tool_;
  for (int turn = 1; turn < turns; ++turn) {
    const double z = (Real(start.z) + (Real(end.z) - start.z) * turn / turns).Stored();
    WriteArc({start.x, start.y, z}, centre, rotation);
  }
  WriteArc(end, centre, rotation);
}

bool MoveWriter::WriteArc(Point3 end, Point2 centre, Rotation rotation) {
  Point3 start = tool_;
  tool_ = end;
  if (!mode_) {
    listing_.Add(
        "(Unknown Incremental Arc Definition Encountered. Please contact Technical "
        "Support at " +
        std::string(SupportAddress()) + ")");
    arcRunOpen_ = true;
    return true;
  }
  const CentreMode mode = *mode_;
  // A dialect's words are formed from the points as the control reads them, so the increments
  // of a run of arcs add up to the rounded end of the run, never drifting from it.
  // Z is written for the point the dialect's Z words give; the move records the cutting point.
  const ProgramDialect& dialect = listing_.Dialect();
  const int dialectDecimals = dialect.decimals;
  const int decimals = dialectDecimals > 0 ? dialectDecimals : kWordDecimals;
  start.z = WrittenZ(dialect, start.z);
  end.z = WrittenZ(dialect, end.z);
  const Point3 exactStart = start;
  const Point3 exactEnd = end;
  const Point2 exactCentre = centre;
  if (dialectDecimals > 0) {
    start = Rounded(start, decimals);
    end = Rounded(end, decimals);
    centre = {RoundedTo(centre.x, decimals), RoundedTo(centre.y, decimals)};
  }
  const ArcWords words = WordsFor(mode, start, end, centre);
  if (EndsWhereItStarts(mode, words, start, decimals)) return false;
  if (dialectDecimals > 0) {
    CheckArcRadii(dialect, controllersOwnDecimals_, start, end, centre);
    CheckRoundedSize(dialect, controllersOwnDecimals_,
                     {.writtenRadius = RadiusAt(end, centre),
                      .radius = RadiusAt(exactEnd, exactCentre),
                      .writtenStep = end.z - start.z,
                      .step = exactEnd.z - exactStart.z});
  }
  if (mode != CentreMode::Absolute && !arcRunOpen_) {
    listing_.Add("G91");
    if (useG901_) listing_.Add("G91.1");
  }
  arcRunOpen_ = true;
  const bool clockwise = rotation == Rotation::Clockwise;
  const std::pair<char, double> wordList[] = {
      {'X', words.x}, {'Y', words.y}, {'Z', words.z}, {'I', words.i}, {'J', words.j}};
  TextBuffer& line = listing_.OpenLine();
  line += clockwise ? "G2" : "G3";
  for (const auto& [letter, value] : wordList) {
    line += ' ';
    line += letter;
    AppendFixedText(line, value, decimals);
  }
  const double cuttingZ = dialect.zShift == 0 ? end.z : (Real(end.z) + dialect.zShift).Stored();
  listing_.CloseMoveLine(MoveKind::Arc, {true, true, true, end.x, end.y, cuttingZ}, centre,
                         clockwise);
  return true;
}

void MoveWriter::EndArcRun() {
  if (!arcRunOpen_) return;
  arcRunOpen_ = false;
  if (mode_ == CentreMode::Absolute) return;
  listing_.Add("G90");
  if (useG901_) listing_.Add("G90.1");
}

void MoveWriter::ChangeTool(std::int32_t tool) {
  const ControllerDialect* const control = listing_.Dialect().controller;
  const std::string number = IntegerText(tool);
  if (control == nullptr || control->toolChangeWord) {
    listing_.Add("T" + number + " M6");
    return;
  }
  // A control that reads no line while it pauses: the operator could not touch off there.
  listing_.Add("(Before the start: load tool " + number + " and set Z zero with " +
               (zIsToolEnd_ ? "the end of the tool" : "its cutting point") + ")");
}

void MoveWriter::Spindle(std::int32_t rpm) {
  listing_.Add(rpm > 0 ? "S" + IntegerText(rpm) + " M3" : std::string("M5"));
}

void MoveWriter::Coolant(CoolantFlow flow) {
  const ControllerDialect* const control = listing_.Dialect().controller;
  switch (flow) {
    case CoolantFlow::Off:
      listing_.Add("M9");
      break;
    case CoolantFlow::Mist:
      listing_.Add(control == nullptr || control->mistCoolant ? "M7" : "M8");
      break;
    case CoolantFlow::Flood:
      listing_.Add("M8");
      break;
  }
}

void MoveWriter::StartLengthOffset(std::int32_t tool) {
  lengthOffset_ = " G43 H" + IntegerText(tool);
}

void MoveWriter::ApproachCut(CutterSide side) {
  if (!wearCompensation_) return;
  compensation_ = (side == CutterSide::Left ? " G41 D" : " G42 D") + IntegerText(dRegister_);
  compensationOff_ = false;
}

void MoveWriter::LeaveCut() {
  if (!wearCompensation_) return;
  compensation_ = " G40";
  compensationOff_ = true;
}

void MoveWriter::AppendCompensationWords(TextBuffer& line, const AxisTarget& to) {
  if (compensation_.empty() || !(compensationOff_ || to.hasX || to.hasY)) return;
  line += compensation_;
  compensation_.clear();
}

void MoveWriter::BeginThreadStart(std::int32_t start) { listing_.SetThreadStart(start); }

bool MoveWriter::PastLongestListing() const { return listing_.Count() > kMaxListingLines; }

}  // namespace vane::core
