#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/job/Recalculation.h"
#include "core/text/Real.h"
#include "tests/job/FakeFields.h"

namespace vane::core {
namespace {

using testing::FakeFields;
using testing::ReadAndRewrite;
using Log = std::vector<std::string>;

struct AngleCase {
  const char* name;
  double typed;
  double corrected;
  Log log;  // the rewrites of the start-angle field; empty when none applies
};

// The shortest text that reads back as exactly this double.
std::string ExactText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

// Letters and digits only, for the name of a parameterised row.
std::string RowName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) out += c;
    if (c == ' ' || c == '-' || c == ',') out += '_';
  }
  return out;
}

template <class Row>
std::string NameOf(const ::testing::TestParamInfo<Row>& info) {
  return RowName(info.param.name);
}

class StartAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(StartAngle, IsBroughtIntoOneTurn) {
  const AngleCase& c = GetParam();
  FakeFields fields;
  const std::string typed = ExactText(c.typed);
  fields.Type(Field::SA, typed);
  ThreadJob job;
  ReadAndRewrite(job, fields, kStudvane);
  EXPECT_EQ(job.SA, c.corrected);
  EXPECT_FALSE(std::signbit(job.SA));
  EXPECT_EQ(fields.log, c.log);
  EXPECT_EQ(job.SAText, c.log.empty() ? typed : fields.FieldText(Field::SA));
}

INSTANTIATE_TEST_SUITE_P(
    ReadJob, StartAngle,
    ::testing::ValuesIn(std::vector<AngleCase>{
        {"negative", -30, 330, {"SAEdit=330"}},
        {"two turns", 720, 0, {"SAEdit=0"}},
        {"just under a turn", 359.5, 359.5, {}},
        {"zero", 0, 0, {}},
        {"one turn", 360, 0, {"SAEdit=0"}},
        {"minus one turn", -360, 0, {"SAEdit=0"}},
        {"many turns up", 7200.25, 0.25, {"SAEdit=0.25"}},
        {"many turns down", -7199.75, 0.25, {"SAEdit=0.25"}},
        // -1e-20 + 360 rounds to 360, which a second step takes back to 0: one rewrite.
        {"tiny negative", -1e-20, 0, {"SAEdit=0"}},
        {"beyond stepping, fraction", 123456789012.375, 12.375, {"SAEdit=12.375"}},
        {"beyond stepping, negative", -123456789012.375, 347.625, {"SAEdit=347.625"}},
        {"1e20", 1e20, 280, {"SAEdit=280"}},
        {"-1e20", -1e20, 80, {"SAEdit=80"}},
        {"1e300", 1e300, 0, {"SAEdit=0"}},
        {"-1e300", -1e300, 0, {"SAEdit=0"}},
        {"largest double", std::numeric_limits<double>::max(), 128, {"SAEdit=128"}},
    }),
    NameOf<AngleCase>);

struct LengthCase {
  const char* name;
  double toolL;
  double L;
  double corrected;
  std::string text;  // the header's echo: "typed", or the value used
};

class ThreadLength : public ::testing::TestWithParam<LengthCase> {};

// The program uses the tool length; the field keeps what was typed.
TEST_P(ThreadLength, IsCutToTheToolInTheJobOnly) {
  const LengthCase& c = GetParam();
  FakeFields fields;
  fields.Type(Field::toolL, ExactText(c.toolL));
  fields.Type(Field::L, ExactText(c.L));
  ThreadJob job;
  ReadAndRewrite(job, fields, kStudvane);
  EXPECT_EQ(job.L, c.corrected);
  EXPECT_EQ(job.LText, c.text == std::string("typed") ? ExactText(c.L) : c.text);
  EXPECT_EQ(fields.log, Log{});
  EXPECT_EQ(fields.FieldText(Field::L), ExactText(c.L));
}

INSTANTIATE_TEST_SUITE_P(ReadJob, ThreadLength,
                         ::testing::ValuesIn(std::vector<LengthCase>{
                             {"longer than the tool", 12, 20, 12, "12"},
                             {"as long as the tool", 12, 12, 12, "typed"},
                             {"shorter than the tool", 12.5, 3, 3, "typed"},
                         }),
                         NameOf<LengthCase>);

struct LimitCase {
  const char* name;
  double P;
  int N;
  double CZ;
  double G;
  double L;
  const char* refusal;  // empty: accepted
};

constexpr const char* kNegativePitch = "The pitch P must not be negative";
constexpr const char* kTooLong =
    "The program would be longer than 1000000 lines: raise the pitch P, shorten the thread "
    "length L or lower the number of starts N";
constexpr const char* kTooFar =
    "The coordinates are too large for the pitch P: lowering the cutter by one pitch would not "
    "move it; use smaller Z values (CZ, G, L) or a larger pitch P";

// What CheckJobLimits refuses the job with; empty when it accepts it.
std::string RefusalOf(const ThreadJob& job, const ProgramTraits& traits) {
  try {
    CheckJobLimits(job, traits);
  } catch (const JobRefused& error) {
    return error.what();
  }
  return {};
}

class JobLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(JobLimits, RefuseJobsThatCannotBeWritten) {
  const LimitCase& c = GetParam();
  ThreadJob job;
  job.P = c.P;
  job.N = c.N;
  job.CZ = c.CZ;
  job.G = c.G;
  job.toolL = 1e308;
  job.L = c.L;
  job.toolL1 = 2;
  EXPECT_EQ(RefusalOf(job, kStudvane), c.refusal);
}

constexpr double kTiniest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(CheckJobLimits, JobLimits,
                         ::testing::ValuesIn(std::vector<LimitCase>{
                             {"ordinary", 1, 1, 0, 2, 10, ""},
                             {"zero pitch writes nothing", 0, 2147483647, 1e300, 2, 10, ""},
                             {"zero starts reach the generator", 1, 0, 0, 2, 10, ""},
                             {"negative starts write no path", 1e-9, -5, 0, 2, 10, ""},
                             {"fine pitch that fits", 0.0001, 1, 0, 2, 10, ""},
                             {"large but reachable Z", 1, 1, 1e6, 2, 10, ""},
                             {"negative pitch", -1, 1, 0, 2, 10, kNegativePitch},
                             {"tiny negative pitch", -1e-300, 1, 0, 2, 10, kNegativePitch},
                             {"pitch too fine", 1e-6, 1, 0, 2, 10, kTooLong},
                             {"too many starts", 1, 1000000, 0, 2, 10, kTooLong},
                             {"every start of a fine pitch", 0.01, 1000, 0, 2, 10, kTooLong},
                             {"no overflow in the estimate", kTiniest, 2147483647, 0, 1e308, 1e308,
                              kTooLong},
                             {"huge gap", 1, 1, 0, 1e300, 10, kTooLong},
                             {"work far above zero", 1, 1, 1e17, 2, 10, kTooFar},
                             {"work far below zero", 1, 1, -1e17, 2, 10, kTooFar},
                             {"gap and length cancel out", 1, 1, 0, 1e20, -1e20, kTooFar},
                             {"far work with no start to cut it", 1, -5, 1e17, 2, 10, ""},
                             {"far work, zero starts reach the generator", 1e-300, 0, 0, 2, 10, ""},
                         }),
                         NameOf<LimitCase>);

// A pitch of 0.0001 over G + L + TL1 = 2 + 10 + 2 climbs 140000 turns, about as many lines per
// pass and position: seven passes fit under 1000000 lines, eight do not, and neither do eight
// positions of one pass each with a spring pass. Every position, and a retract height, counts
// in the largest coordinate.
struct ShopCase {
  const char* name;
  int passes;
  bool spring;
  std::size_t positions;
  double farX;     // X of the last extra position
  double retract;  // NaN: the clearance height
  const char* refusal;
};

class ShopLimits : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopLimits, CountBeforeAnythingIsWritten) {
  const ShopCase& c = GetParam();
  ThreadJob job;
  job.P = 0.0001;
  job.N = 1;
  job.G = 2;
  job.L = 10;
  job.toolL = 10;
  job.toolL1 = 2;
  job.Passes = c.passes;
  job.SpringPass = c.spring;
  job.Positions.assign(c.positions, Position{50, 50});
  if (c.positions > 0) job.Positions.back().x = c.farX;
  job.RetractHeight = c.retract;
  EXPECT_EQ(RefusalOf(job, kBorevane), c.refusal);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kTooLarge =
    "The coordinates are too large to be written to five decimals: 15 significant digits "
    "leave ten before the point, so every X, Y and Z (the centre CX, CY, CZ with the thread "
    "diameter D, the tool, the pitch P and the lengths G, L around it) must stay within "
    "9999999999.9999 mm of zero; move the centre nearer to zero or make the thread smaller";
INSTANTIATE_TEST_SUITE_P(CheckJobLimits, ShopLimits,
                         ::testing::ValuesIn(std::vector<ShopCase>{
                             {"seven passes", 7, false, 0, 0, kNaN, ""},
                             {"eight passes", 8, false, 0, 0, kNaN, kTooLong},
                             {"four passes and a spring pass, twice", 4, true, 1, 0, kNaN,
                              kTooLong},
                             {"seven positions", 1, false, 6, 0, kNaN, ""},
                             {"eight positions", 1, false, 7, 0, kNaN, kTooLong},
                             {"a position far away", 1, false, 1, 9.9e9, kNaN, ""},
                             {"a position too far away", 1, false, 1, -1e10, kNaN, kTooLarge},
                             {"a high retract height", 1, false, 1, 0, 9.9e9, ""},
                             {"a retract height too high", 1, false, 1, 0, 1e10, kTooLarge},
                         }),
                         NameOf<ShopCase>);

// The job the generator of the last Recalculate saw, and how often a generator ran.
ThreadJob seen;
int generated = 0;
void Capture(const ThreadJob& job, ProgramListing& listing) {
  seen = job;
  ++generated;
  listing.Clear();
  listing.Add("written");
}

ThreadGeometry NoGeometry(const ThreadJob& /*job*/) { return {}; }

TEST(Recalculate, ReadsCorrectsChecksThenGenerates) {
  FakeFields fields;
  fields.Type(Field::toolL, "12");
  fields.Type(Field::L, "20");
  fields.Type(Field::SA, "-30");
  fields.Type(Field::P, "1.5");
  ThreadJob job;
  ProgramListing listing;
  generated = 0;
  JobReading reading;
  Recalculate(job, fields.texts, kStudvane, {}, Capture, listing, reading);
  fields.Apply(reading.rewrites);
  ASSERT_EQ(generated, 1);
  EXPECT_EQ(seen.L, 12);
  EXPECT_EQ(seen.LText, "12");
  EXPECT_EQ(seen.SA, 330);
  EXPECT_EQ(seen.SAText, "330");
  EXPECT_EQ(seen.P, 1.5);
  const Log expected{"SAEdit=330"};  // the length field keeps its 20
  EXPECT_EQ(fields.log, expected);
  EXPECT_EQ(listing.Lines(), std::vector<std::string>{"written"});
}

struct FailureCase {
  const char* name;
  const ProgramTraits* traits;
  const char* pitch;
  const char* starts;
  const char* message;
};

class FailedRun : public ::testing::TestWithParam<FailureCase> {
 protected:
  // The fields with the row's pitch and starts typed.
  static FakeFields Typed(const FailureCase& c) {
    FakeFields fields;
    fields.Type(Field::P, c.pitch);
    fields.Type(Field::N, c.starts);
    return fields;
  }
};

TEST_P(FailedRun, LeavesTheListingUntouched) {
  const FailureCase& c = GetParam();
  const FakeFields fields = Typed(c);
  ThreadJob job;
  ProgramListing listing;
  listing.Add("previous");
  const unsigned revision = listing.Revision();
  generated = 0;
  try {
    JobReading reading;
    Recalculate(job, fields.texts, *c.traits, {}, Capture, listing, reading);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), c.message);
  }
  EXPECT_EQ(generated, 0);
  EXPECT_EQ(listing.Revision(), revision);
  EXPECT_EQ(listing.Lines(), std::vector<std::string>{"previous"});
}

// The same jobs as RecalculateJob sees them: no program, the error as its reason, no warnings.
TEST_P(FailedRun, IsNoProgramWithTheErrorAsItsReason) {
  const FailureCase& c = GetParam();
  const FakeFields fields = Typed(c);
  ThreadJob job;
  ProgramListing listing;
  const Recalculation result =
      RecalculateJob(job, fields.texts, *c.traits, {}, Capture, NoGeometry, &listing);
  EXPECT_FALSE(result.HasProgram());
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.noProgram, std::optional<std::string>(c.message));
  EXPECT_TRUE(result.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Recalculate, FailedRun,
    ::testing::ValuesIn(std::vector<FailureCase>{
        {"negative pitch", &kStudvane, "-1", "1", kNegativePitch},
        {"zero starts, internal", &kBorevane, "1", "0",
         "Number of Starts N is 0: there is no thread to cut (floating point division by zero)"},
        {"too many starts", &kBorevane, "1", "2000000", kTooLong},
    }),
    NameOf<FailureCase>);

// With a listing (the window's way) and without (vane's trial): a job with a program has its
// warnings; a job without a pitch has no program but is no failure.
class RecalculateJobInto : public ::testing::TestWithParam<bool> {};

TEST_P(RecalculateJobInto, DecidesWhetherTheJobHasAProgram) {
  FakeFields fields;
  fields.Type(Field::F, "abc");
  ThreadJob job;
  ProgramListing listing;
  ProgramListing* into = GetParam() ? &listing : nullptr;
  const Recalculation good =
      RecalculateJob(job, fields.texts, kStudvane, {}, Capture, NoGeometry, into);
  EXPECT_TRUE(good.HasProgram());
  ASSERT_FALSE(good.warnings.empty());
  EXPECT_EQ(good.warnings.front().code, kTextDefault);
  EXPECT_EQ(listing.Lines().size(), GetParam() ? 1U : 0U);

  fields.Type(Field::P, "0");
  const Recalculation none =
      RecalculateJob(job, fields.texts, kStudvane, {}, Capture, NoGeometry, into);
  EXPECT_FALSE(none.HasProgram());
  EXPECT_FALSE(none.failed);
  EXPECT_EQ(none.noProgram, std::optional<std::string>("No program: the pitch P is 0"));
}

INSTANTIATE_TEST_SUITE_P(RecalculateJob, RecalculateJobInto, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "IntoAListing" : "AsATrial");
                         });

}  // namespace
}  // namespace vane::core
