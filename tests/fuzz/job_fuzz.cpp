// Arbitrary field texts and option values through the whole recalculation, as the window and
// vane run it, and what must hold for every job: a listing or a refusal or an arithmetic error
// that a rule names, no listing past the bound, no infinity or NaN written, no exponent in a
// word, every coordinate with five exact decimals, incremental arcs only between G91 and G90,
// every arc's start and end at the same distance from its centre by the rule of the job's centre
// mode, no arc that ends where it starts, and warnings (the spacing of the positions among them)
// that can be worked out.
//
// Input: byte 0 holds the options (bit 0 Studvane, bit 1 UseG901, bit 2 ClimbMill, bits 3-4 Fit,
// bit 5 a comma as decimal separator, bit 6 left hand, bit 7 the arc lead-in), byte 1 is
// CentreType, byte 2 the passes (bits 0-3 the count as the job holds it, 0 to 15; bit 4 equal
// chip area, bit 5 a spring pass, bits 6-7 the cutter's rows of teeth: 1, 2, 5 or 12); the rest
// are lines: the texts of the fields in kAllFields order, then the retract height (a number with
// the job's separator; anything else leaves it unset), then the further positions, one "X,Y" per
// line as a positions file holds them. A field without a text keeps the one the initial job gives
// it. Jobs whose listing is estimated longer than kHarnessLines are skipped. Before the program is
// generated, the trial that lets vane stream it (core/job/GenerationTrial.h) must raise exactly
// what the generator then raises: nothing, or the same error.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/GenerationTrial.h"
#include "core/job/JobErrors.h"
#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/job/ListingLimits.h"
#include "core/job/Recalculation.h"
#include "core/job/ThreadJob.h"
#include "core/listing/ProgramListing.h"
#include "core/text/NumberText.h"
#include "core/text/PositionText.h"
#include "core/text/Real.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"

namespace {

using namespace vane::core;

// Longest listing the harness lets through, so that a run stays fast (thousands of jobs a
// second under the sanitizers): a few starts, passes or positions of a few circles each, every
// line the generators write; longer listings repeat the same lines.
constexpr long double kHarnessLines = 150;
// Five decimals put each word within 0.000005 of its value; a radius from three or four words.
constexpr long double kRadiusTolerance = 2e-5L;

void Check(bool condition, const char* what, std::string_view line = {}) {
  if (!condition) {
    std::fprintf(stderr, "job_fuzz: %s%s%.*s\n", what, line.empty() ? "" : ": ",
                 static_cast<int>(line.size()), line.data());
    std::abort();
  }
}

struct JobInput {
  bool studvane = false;
  bool useG901 = true;
  bool climbMill = true;
  ThreadFit fit = ThreadFit::ExactSize;
  char separator = '.';
  std::int8_t centreType = 0;
  bool leftHand = false;
  bool leadArcs = false;
  std::int32_t passes = 1;
  bool equalChipArea = false;
  bool springPass = false;
  std::int32_t teethRows = 1;
  std::vector<std::optional<std::string>> texts;  // kAllFields order
  std::string retractHeight;
  std::string positions;  // the lines after the retract height
};

struct TooLongForTheHarness {};

template <Generator generate>
void Capped(const ThreadJob& job, ProgramListing& listing) {
  if (job.P > 0 && ListingLinesBound(job) > kHarnessLines) throw TooLongForTheHarness{};
  generate(job, listing);
}

enum class Outcome { Written, Refused, Skipped };

// The one place that knows how a recalculation is driven: the job starts as the initial one with
// the options set, the fields show it, the given texts are typed, then one recalculation runs.
// Only the two documented errors may come out of it, every arithmetic fault named.
Outcome RunJob(const JobInput& input, ThreadJob& job, ProgramListing& listing) {
  const NumberFormat format{input.separator};
  job.UseG901 = input.useG901;
  job.ClimbMill = input.climbMill;
  job.Fit = input.fit;
  job.CentreType = input.centreType;
  if (input.leftHand) job.Hand = ThreadDirection::LeftHand;
  job.ArcLeadIn = input.leadArcs;
  job.Passes = input.passes;
  job.EqualChipArea = input.equalChipArea;
  job.SpringPass = input.springPass;
  job.TeethRows = input.teethRows;
  if (const auto retract = StrictNumber(input.retractHeight, format)) job.RetractHeight = *retract;
  job.Positions = PositionsFromText(input.positions).positions;
  if (job.Positions.size() >= static_cast<std::size_t>(kMaxPositions)) {
    job.Positions.resize(static_cast<std::size_t>(kMaxPositions) - 1);
  }
  FieldTexts texts = TextsFromJob(job, format);
  for (std::size_t i = 0; i < input.texts.size(); ++i) {
    if (input.texts[i]) TextOf(texts, kAllFields[i]) = *input.texts[i];
  }
  const ProgramTraits& traits = input.studvane ? kStudvane : kBorevane;
  const Generator generate = input.studvane ? Capped<vane::external::GenerateExternalProgram>
                                            : Capped<vane::internal::GenerateInternalProgram>;
  try {
    JobReading reading;
    ReadCheckedJob(job, texts, traits, format, reading);
  } catch (const JobRefused& error) {
    Check(std::string_view(error.what()).size() > 10, "a refusal without a message");
    return Outcome::Refused;
  } catch (const NamedArithmeticError& error) {
    Check(error.Error() != JobError::OtherValue, "an arithmetic fault that no rule names",
          error.what());
    return Outcome::Refused;
  }
  std::string trialError;
  try {
    TryGeneration(job, generate);
  } catch (const TooLongForTheHarness&) {
    return Outcome::Skipped;
  } catch (const std::runtime_error& error) {
    trialError = error.what();
    Check(!trialError.empty(), "an error without a message");
  }
  try {
    generate(job, listing);
  } catch (const TooLongForTheHarness&) {
    return Outcome::Skipped;
  } catch (const std::runtime_error& error) {
    Check(error.what() == trialError, "the generator raised what the trial did not", error.what());
    Check(dynamic_cast<const JobRefused*>(&error) || dynamic_cast<const ArithmeticError*>(&error),
          "an error that is neither a refusal nor arithmetic", error.what());
    const auto* named = dynamic_cast<const NamedArithmeticError*>(&error);
    Check(dynamic_cast<const ArithmeticError*>(&error) == nullptr ||
              (named != nullptr && named->Error() != JobError::OtherValue),
          "an arithmetic fault that no rule names", error.what());
    return Outcome::Refused;
  }
  Check(trialError.empty(), "the trial raised what the generator did not", trialError);
  return Outcome::Written;
}

bool IsNumberField(Field field) { return field != Field::Header && field != Field::Footer; }

JobInput Decode(const std::uint8_t* data, std::size_t size) {
  JobInput input;
  input.studvane = (data[0] & 1) != 0;
  input.useG901 = (data[0] & 2) != 0;
  input.climbMill = (data[0] & 4) != 0;
  input.fit = static_cast<ThreadFit>((data[0] >> 3) & 3);
  input.separator = (data[0] & 32) != 0 ? ',' : '.';
  input.leftHand = (data[0] & 64) != 0;
  input.leadArcs = (data[0] & 128) != 0;
  input.centreType = static_cast<std::int8_t>(size > 1 ? data[1] : 0);
  if (size > 2) {
    input.passes = data[2] & 15;
    constexpr std::int32_t kTeethRows[] = {1, 2, 5, 12};
    input.teethRows = kTeethRows[(data[2] >> 6) & 3];
    input.equalChipArea = (data[2] & 16) != 0;
    input.springPass = (data[2] & 32) != 0;
  }
  std::string_view rest =
      size > 3 ? std::string_view(reinterpret_cast<const char*>(data + 3), size - 3) : "";
  while (!rest.empty() && input.texts.size() < kAllFields.size()) {
    const std::size_t lf = rest.find('\n');
    std::string text(rest.substr(0, lf));
    // A typed "INF" would be echoed in the title comments; only the program's own may show.
    if (IsNumberField(kAllFields[input.texts.size()])) {
      for (char& c : text) {
        if (c == 'I' || c == 'N' || c == 'F' || c == 'A') c = static_cast<char>(c + 'a' - 'A');
      }
    }
    input.texts.emplace_back(std::move(text));
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  }
  const std::size_t lf = rest.find('\n');
  input.retractHeight = rest.substr(0, lf);
  if (lf != std::string_view::npos) input.positions = rest.substr(lf + 1);
  return input;
}

struct Word {
  char letter;
  std::string_view digits;
};

// The next word of `rest`, up to a blank, which is taken off with it.
std::string_view NextWord(std::string_view& rest) {
  const std::size_t blank = rest.find(' ');
  const std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  return word;
}

long double ValueOf(std::string_view digits, char separator, std::string_view line) {
  std::array<char, 64> text{};
  Check(!digits.empty() && digits.size() < text.size(), "a word that is no number", line);
  std::replace_copy(digits.begin(), digits.end(), text.begin(), separator, '.');
  char* end = nullptr;
  const long double value = std::strtold(text.data(), &end);
  Check(end == text.data() + digits.size(), "a word that is no number", line);
  return value;
}

// Exactly five digits after the separator, no exponent, and at most ten before it: the fixed
// form shows 15 significant digits and fills any further place with a zero.
bool HasFiveExactDecimals(std::string_view digits, char separator) {
  if (digits.starts_with('-')) digits.remove_prefix(1);
  const std::size_t at = digits.find(separator);
  if (at == std::string_view::npos || at == 0 || at > 10 || digits.size() - at - 1 != 5) {
    return false;
  }
  return std::all_of(digits.begin(), digits.end(),
                     [separator](char c) { return (c >= '0' && c <= '9') || c == separator; });
}

// Follows the tool through the motion lines and checks every arc by its centre mode.
class Tracker {
 public:
  Tracker(std::int8_t mode, char separator) : mode_(mode), separator_(separator) {}

  void Line(std::string_view line) {
    std::string_view rest = line;
    const std::string_view motion = NextWord(rest);
    if (motion.empty() && rest.empty()) return;
    if (motion == "G90" || motion == "G17") {
      incremental_ = false;
      return;
    }
    if (motion == "G91") {
      incremental_ = true;
      return;
    }
    if (motion != "G0" && motion != "G1" && motion != "G2" && motion != "G3") return;

    std::optional<long double> x, y, z, i, j;
    while (!rest.empty()) {
      const std::string_view word = NextWord(rest);
      Check(word.size() > 1, "an empty word", line);
      const char letter = word[0];
      const std::string_view digits = word.substr(1);
      // The height of a rapid is written in general form; every other word is fixed. No word
      // holds an exponent, which a controller reads as a word of its own, but a height from
      // 1E15 on, which only a job without a start reaches and no form writes without one.
      const bool general = motion == "G0" && letter == 'Z';
      Check(general || HasFiveExactDecimals(digits, separator_),
            "a word without five exact decimals", line);
      const long double value = ValueOf(digits, separator_, line);
      Check(digits.find_first_of("eE") == std::string_view::npos || std::fabs(value) >= 1e15L,
            "a word with an exponent", line);
      switch (letter) {
        case 'X':
          x = value;
          break;
        case 'Y':
          y = value;
          break;
        case 'Z':
          z = value;
          break;
        case 'I':
          i = value;
          break;
        case 'J':
          j = value;
          break;
        default:
          Check(false, "an unknown word", line);
      }
    }
    const bool arc = motion == "G2" || motion == "G3";
    if (arc) {
      Check(x && y && z && i && j, "an arc without all five words", line);
      CheckArc(*x, *y, *i, *j, line);
      CheckNotFlat(*x, *y, *z, line);
    } else {
      Check(!incremental_, "a straight move in incremental mode", line);
      Check(!i && !j, "a straight move with a centre", line);
    }
    Move(x, y, z);
  }

  void Finish() const { Check(!incremental_, "the program ends in incremental mode"); }

 private:
  void Move(std::optional<long double> x, std::optional<long double> y,
            std::optional<long double> z) {
    if (incremental_) {
      // Only the distances of the arcs matter there; the position itself is not followed.
      known_ = false;
      return;
    }
    if (x) x_ = *x;
    if (y) y_ = *y;
    if (x && y) known_ = true;
    if (z) z_ = *z;
    if (z) zKnown_ = true;
  }

  // Words of five decimals are equal or at least 0.00001 apart; a rapid's Z is written in
  // general form, so within half a step of it the arc's Z reads the same.
  void CheckNotFlat(long double x, long double y, long double z, std::string_view line) const {
    if (incremental_) {
      Check(x != 0 || y != 0 || z != 0, "an arc that ends where it starts", line);
    } else if (known_ && zKnown_) {
      Check(x != x_ || y != y_ || std::fabs(z - z_) >= 0.000005L,
            "an arc that ends where it starts", line);
    }
  }

  void CheckArc(long double x, long double y, long double i, long double j, std::string_view line) {
    long double startX = 0, startY = 0, endX = 0, endY = 0;  // both relative to the centre
    switch (mode_) {
      case 0:
        Check(!incremental_, "an absolute arc in incremental mode", line);
        Check(known_, "an arc from an unknown point", line);
        startX = x_ - i, startY = y_ - j, endX = x - i, endY = y - j;
        break;
      case 1:  // centre minus start
        startX = -i, startY = -j, endX = x - i, endY = y - j;
        break;
      case 2:  // start minus centre
        startX = i, startY = j, endX = x + i, endY = y + j;
        break;
      case 3:  // centre minus end
        startX = -x - i, startY = -y - j, endX = -i, endY = -j;
        break;
      case 4:  // end minus centre
        startX = i - x, startY = j - y, endX = i, endY = j;
        break;
      default:
        Check(false, "an arc line in an unknown centre mode", line);
    }
    if (mode_ != 0) Check(incremental_, "an incremental arc in absolute mode", line);
    const long double start = std::hypot(startX, startY);
    const long double end = std::hypot(endX, endY);
    Check(std::fabs(start - end) <= kRadiusTolerance, "arc ends at different radii", line);
  }

  std::int8_t mode_;
  char separator_;
  bool incremental_ = false;
  bool known_ = false;
  bool zKnown_ = false;
  long double x_ = 0, y_ = 0, z_ = 0;
};

bool Contains(std::string_view line, std::string_view word) {
  return line.find(word) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const JobInput input = Decode(data, size);
  ThreadJob job;
  ProgramListing listing;
  if (RunJob(input, job, listing) != Outcome::Written) return 0;

  const std::size_t count = listing.Count();
  Check(count <= kMaxListingLines, "a listing past the bound");
  if (job.N > 0) {
    Check(static_cast<long double>(count) <= ListingLinesBound(job),
          "a listing longer than its estimate");
  }
  // The header and footer lines are the user's own texts, written as typed.
  std::size_t first = 0;
  std::size_t last = count;
  if (!job.Header.empty() && last >= 2 && listing.Line(0) == "(Header)") first = 2;
  if (!job.Footer.empty() && last >= first + 2 && listing.Line(last - 2) == "(Footer)") last -= 2;

  Tracker tracker(job.CentreType, '.');  // programs are written with a point
  for (std::size_t n = first; n < last; ++n) {
    const std::string_view line = listing.Line(n);
    Check(!Contains(line, "INF") && !Contains(line, "NAN"), "an infinity or NaN", line);
    tracker.Line(line);
  }
  tracker.Finish();

  // The warnings, the spacing of the positions among them, as the window works them out.
  if (job.N > 0) {
    const ThreadGeometry geometry = input.studvane ? vane::external::ExternalGeometry(job)
                                                   : vane::internal::InternalGeometry(job);
    for (const JobWarning& warning : JobWarnings(job, {}, geometry, {})) {
      Check(!warning.message.empty(), "a warning without a message");
    }
  }
  return 0;
}
