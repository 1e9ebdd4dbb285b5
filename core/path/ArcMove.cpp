#include "core/path/ArcMove.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/BuildConfig.h"
#include "core/job/ListingLimits.h"
#include "core/listing/ProgramDialect.h"
#include "core/text/NumberText.h"
#include "core/text/Real.h"

namespace vane::core {
namespace {

constexpr int kArcDecimals = 5;

// The mode a stored byte names; none for a byte that is no mode.
std::optional<CentreMode> KnownMode(std::int8_t centreType) {
  const CentreModeName* name = CentreModeNamed(centreType);
  return name == nullptr ? std::nullopt : std::optional(name->mode);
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
void CheckArcRadii(const ProgramDialect& dialect, const ThreadJob& job, Point3 start, Point3 end,
                   Point2 centre) {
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
                          job.Decimals <= 0);
  }
}

}  // namespace

std::string XYWords(double x, double y) {
  return " X" + FixedText(x, kArcDecimals) + " Y" + FixedText(y, kArcDecimals);
}

std::string_view SupportAddress() { return VANE_SUPPORT_URL; }

bool AppendArcMove(ProgramListing& listing, const ThreadJob& job, std::string_view motion,
                   Point3 start, Point3 end, Point2 centre, bool firstOfRun) {
  const std::optional<CentreMode> known = KnownMode(job.CentreType);
  if (!known) {
    listing.Add(
        "(Unknown Incremental Arc Definition Encountered. Please contact Technical "
        "Support at " +
        std::string(SupportAddress()) + ")");
    return true;
  }
  const CentreMode mode = *known;
  // A dialect's words are formed from the points as the control reads them, so the increments
  // of a run of arcs add up to the rounded end of the run, never drifting from it.
  // Z is written for the point the dialect's Z words give; the move records the cutting point.
  const ProgramDialect& dialect = listing.Dialect();
  const int dialectDecimals = dialect.decimals;
  const int decimals = dialectDecimals > 0 ? dialectDecimals : kArcDecimals;
  start.z = WrittenZ(dialect, start.z);
  end.z = WrittenZ(dialect, end.z);
  if (dialectDecimals > 0) {
    start = Rounded(start, decimals);
    end = Rounded(end, decimals);
    centre = {RoundedTo(centre.x, decimals), RoundedTo(centre.y, decimals)};
  }
  const ArcWords words = WordsFor(mode, start, end, centre);
  if (EndsWhereItStarts(mode, words, start, decimals)) return false;
  if (dialectDecimals > 0) CheckArcRadii(dialect, job, start, end, centre);
  if (mode != CentreMode::Absolute && firstOfRun) {
    listing.Add("G91");
    if (job.UseG901) listing.Add("G91.1");
  }
  const std::pair<char, double> wordList[] = {
      {'X', words.x}, {'Y', words.y}, {'Z', words.z}, {'I', words.i}, {'J', words.j}};
  TextBuffer& line = listing.OpenLine();
  line.append(motion);
  for (const auto& [letter, value] : wordList) {
    line += ' ';
    line += letter;
    AppendFixedText(line, value, decimals);
  }
  const double cuttingZ = dialect.zShift == 0 ? end.z : (Real(end.z) + dialect.zShift).Stored();
  listing.CloseMoveLine(MoveKind::Arc, {true, true, true, end.x, end.y, cuttingZ}, centre,
                        motion == "G2");
  return true;
}

void AppendAbsoluteRestore(ProgramListing& listing, const ThreadJob& job) {
  if (job.CentreType == static_cast<std::int8_t>(CentreMode::Absolute)) return;
  listing.Add("G90");
  if (job.UseG901) listing.Add("G90.1");
}

}  // namespace vane::core
