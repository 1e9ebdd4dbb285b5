// Every arithmetic fault a job can raise, through the recalculation as the window and vane run
// it: the message names the field or rule that raised it, the error is still an
// ArithmeticError, and it comes before the first line is written (the listing keeps its
// revision).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/job/JobFields.h"
#include "core/job/ListingLimits.h"
#include "core/job/Recalculation.h"
#include "core/listing/ProgramListing.h"
#include "core/model/JobErrors.h"
#include "core/text/Real.h"
#include "external/ExternalProgram.h"
#include "internal/InternalProgram.h"
#include "tests/job/FakeFields.h"

namespace vane::core {
namespace {

using testing::FakeFields;

constexpr std::string_view kDivision = " (floating point division by zero)";
constexpr std::string_view kInvalid = " (invalid floating point operation)";
constexpr std::string_view kOverflow = " (floating point overflow)";

enum class Path : std::uint8_t { Conventional, Climb, Stud };

struct FaultRow {
  const char* name;
  Path path;
  std::vector<std::pair<Field, const char*>> typed;  // on the initial job's fields
  int passes;
  JobError error;
  const char* messageStart;  // the named part, independent of the table
  std::string_view fault;
};

const std::vector<FaultRow> kFaults{
    // Borevane's reading raises D by TD + 14 P (√3/2) / (8 N): N 0 stops it.
    {"hole with no starts",
     Path::Conventional,
     {{Field::N, "0"}},
     1,
     JobError::StartsZero,
     "Number of Starts N is 0: there is no thread to cut",
     kDivision},
    {"hole with no starts and no pitch",
     Path::Climb,
     {{Field::N, "0"}, {Field::P, "0"}},
     1,
     JobError::StartsZero,
     "Number of Starts N is 0: there is no thread to cut",
     kInvalid},
    {"hole of a pitch beyond a double's range",
     Path::Conventional,
     {{Field::P, "1.7e308"}},
     1,
     JobError::LeastDiameterTooLarge,
     "Diameter D cannot be raised to fit the cutter",
     kOverflow},
    {"hole whose raised diameter passes a double's range",
     Path::Climb,
     {{Field::P, "1e308"}, {Field::toolD, "1e308"}},
     1,
     JobError::LeastDiameterTooLarge,
     "Diameter D cannot be raised to fit the cutter",
     kOverflow},
    // Studvane's path radius takes 7/8 of the form's height for the pitch P / N.
    {"stud with no starts",
     Path::Stud,
     {{Field::N, "0"}},
     1,
     JobError::StartsZero,
     "Number of Starts N is 0: there is no thread to cut",
     kDivision},
    // The least pitch shared between two starts rounds to 0; nothing else of this job is large.
    {"stud of a subnormal pitch in two starts",
     Path::Stud,
     {{Field::P, "5e-324"},
      {Field::N, "2"},
      {Field::G, "0"},
      {Field::toolL1, "0"},
      {Field::L, "5e-324"}},
     1,
     JobError::PitchBetweenStartsZero,
     "The pitch between starts, P / N, is too small",
     kDivision},
    // The feed at the cutter centre is F × path radius / (D / 2).
    {"stud of a huge feed on a tiny diameter",
     Path::Stud,
     {{Field::F, "1e308"}, {Field::D, "1e-300"}},
     1,
     JobError::FeedTooLarge,
     "The feed at the cutter centre",
     kOverflow},
    // Without a start the coordinates' bound leaves the heights free.
    {"clearance past a double's range",
     Path::Conventional,
     {{Field::N, "-1"}, {Field::CZ, "1e308"}, {Field::G, "1e308"}},
     1,
     JobError::ClearanceTooHigh,
     "The clearance height CZ + G + TL1 is too large",
     kOverflow},
    {"thread bottom past a double's range",
     Path::Climb,
     {{Field::N, "-1"}, {Field::CZ, "-1e308"}, {Field::toolL, "1e308"}, {Field::L, "1e308"}},
     1,
     JobError::ThreadBottomTooFar,
     "The thread bottom CZ - L is too far from zero",
     kOverflow},
    {"conventional turns past a double's range",
     Path::Conventional,
     {{Field::N, "-1"}, {Field::G, "1e300"}, {Field::P, "1e-10"}},
     1,
     JobError::TurnsTooMany,
     "The turns of the helix, (G + TL1 + L) / P, are too many",
     kOverflow},
    {"climb turns past a double's range",
     Path::Climb,
     {{Field::N, "-1"}, {Field::G, "1e300"}, {Field::P, "1e-10"}},
     1,
     JobError::TurnsTooMany,
     "The turns of the helix, (G + TL1 + L) / P, are too many",
     kOverflow},
    {"stud turns past a double's range",
     Path::Stud,
     {{Field::N, "-2"}, {Field::toolL, "1e300"}, {Field::L, "1e300"}, {Field::P, "1e-10"}},
     1,
     JobError::TurnsTooMany,
     "The turns of the helix, (G + TL1 + L) / P, are too many",
     kOverflow},
};

class ArithmeticFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(ArithmeticFault, NamesItsFieldBeforeALineIsWritten) {
  const FaultRow& row = GetParam();
  ThreadJob job;
  job.ClimbMill = row.path == Path::Climb;
  job.Passes = row.passes;
  FakeFields fields;
  fields.texts = TextsFromJob(job);
  for (const auto& [field, text] : row.typed) fields.Type(field, text);
  const bool stud = row.path == Path::Stud;
  ProgramListing listing;
  listing.Add("previous");
  const unsigned revision = listing.Revision();
  try {
    JobReading reading;
    Recalculate(job, fields.texts, stud ? kStudvane : kBorevane, {},
                stud ? external::GenerateExternalProgram : internal::GenerateInternalProgram,
                listing, reading);
    ADD_FAILURE() << "no error";
  } catch (const NamedArithmeticError& error) {
    const std::string message = error.what();
    EXPECT_EQ(error.Error(), row.error) << message;
    EXPECT_TRUE(message.starts_with(row.messageStart)) << message;
    EXPECT_TRUE(message.ends_with(row.fault)) << message;
    EXPECT_EQ(message, std::string(JobErrorMessage(row.error)) + std::string(row.fault));
  }
  EXPECT_EQ(listing.Revision(), revision);
  EXPECT_EQ(listing.Lines(), std::vector<std::string>{"previous"});
}

// Letters, digits and underscores only, for the name of a parameterised row.
std::string Identifier(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    if (c == ' ') name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(JobErrors, ArithmeticFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultRow>& info) {
                           return Identifier(info.param.name) + "_" + std::to_string(info.index);
                         });

// Every arithmetic row but the one for a fault no rule foresaw is met by a job of kFaults,
// each of which proves above that it raises its error. A diameter of 0 is refused by the reading
// before the feed divides by it, so only a generator called on its own meets that fault.
TEST(JobErrors, EveryArithmeticFaultHasAJob) {
  std::set<JobError> named;
  for (const FaultRow& row : kFaults) named.insert(row.error);
  std::set<JobError> arithmetic;
  for (const JobErrorRow& row : kJobErrors) {
    if (row.error >= JobError::StartsZero && row.error != JobError::OtherValue &&
        row.error != JobError::FeedDiameterZero) {
      arithmetic.insert(row.error);
    }
  }
  EXPECT_TRUE(std::includes(named.begin(), named.end(), arithmetic.begin(), arithmetic.end()));
  ThreadJob stud;
  stud.D = 0;
  ProgramListing listing;
  try {
    external::GenerateExternalProgram(stud, listing);
    ADD_FAILURE() << "no error";
  } catch (const NamedArithmeticError& error) {
    EXPECT_EQ(error.Error(), JobError::FeedDiameterZero) << error.what();
  }
}

// An input whose program would run the tool into the work or cut nothing is refused by name
// before the length and minimum-diameter rules run: the listing is not touched, the diameter is
// not raised, and the header and footer typed are still read (Data.ini keeps them).
struct CrashRow {
  const char* name;
  Path path;
  std::vector<std::pair<Field, const char*>> typed;  // on the initial job's fields
  const char* message;                               // the whole message, by hand
};

const std::vector<CrashRow> kCrashes{
    {"clearance into the work",
     Path::Conventional,
     {{Field::G, "-2"}},
     "Gap/Clearance G is -2: the rapids to the clearance height would go 2 mm into the work; "
     "type a gap of 0 or more"},
    {"tool end above its point",
     Path::Stud,
     {{Field::toolL1, "-3"}},
     "Length below point TL1 is -3: the clearance height CZ + G + TL1 would stand 3 mm below the "
     "gap G, and the rapids would reach into the work; type 0 or more"},
    {"negative cutter",
     Path::Climb,
     {{Field::toolD, "-6"}},
     "Tool Diameter TD is -6: the path is placed by the cutter's radius, so the cutter would run "
     "into the wall; type the diameter of the cutter's tips"},
    {"no cutter, and no diameter after it",
     Path::Climb,
     {{Field::D, "0"}, {Field::toolD, "-5"}},
     "Tool Diameter TD is -5: the path is placed by the cutter's radius, so the cutter would run "
     "into the wall; type the diameter of the cutter's tips"},
    {"negative tool length",
     Path::Stud,
     {{Field::toolL, "-3"}},
     "Tool Length TL is -3: the thread can be no longer than the tool, so no thread would be cut; "
     "type the tool's usable length"},
    // Once cut to this length, the thread bottom CZ - L rose to "G1 Z33333333333.00000".
    {"tool length of the program that rose above the retract height",
     Path::Conventional,
     {{Field::toolL, "-33333333333"}},
     "Tool Length TL is -33333333333: the thread can be no longer than the tool, so no thread "
     "would be cut; type the tool's usable length"},
    {"negative diameter, no longer raised",
     Path::Conventional,
     {{Field::D, "-12"}},
     "Diameter D is -12: the path is placed from the thread's diameter, so the cutter would run "
     "across the part; type the thread's diameter"},
    {"stud of no diameter",
     Path::Stud,
     {{Field::D, "0"}},
     "Diameter D is 0: the path is placed from the thread's diameter, so the cutter would run "
     "across the part; type the thread's diameter"},
    {"negative length",
     Path::Stud,
     {{Field::L, "-5"}},
     "Length of Thread L is -5: the program would plunge and cut no thread; type the thread's "
     "length"},
    {"no length",
     Path::Climb,
     {{Field::L, "0"}},
     "Length of Thread L is 0: the program would plunge and cut no thread; type the thread's "
     "length"},
    {"negative feed",
     Path::Conventional,
     {{Field::F, "-100"}},
     "Feed Rate F is -100: the program would write a feed no control can cut at; type the surface "
     "feed rate in mm/min"},
    {"no feed, and no diameter after it",
     Path::Stud,
     {{Field::F, "0"}, {Field::D, "0"}},
     "Feed Rate F is 0: the program would write a feed no control can cut at; type the surface "
     "feed rate in mm/min"},
};

class CrashInput : public ::testing::TestWithParam<CrashRow> {};

TEST_P(CrashInput, IsRefusedByNameBeforeTheRules) {
  const CrashRow& row = GetParam();
  ThreadJob job;
  job.ClimbMill = row.path == Path::Climb;
  FakeFields fields;
  fields.texts = TextsFromJob(job);
  fields.Type(Field::Footer, "M30");
  for (const auto& [field, text] : row.typed) fields.Type(field, text);
  const bool stud = row.path == Path::Stud;
  ProgramListing listing;
  listing.Add("previous");
  const unsigned revision = listing.Revision();
  JobReading reading;
  try {
    Recalculate(job, fields.texts, stud ? kStudvane : kBorevane, {},
                stud ? external::GenerateExternalProgram : internal::GenerateInternalProgram,
                listing, reading);
    ADD_FAILURE() << "not refused";
  } catch (const JobRefused& refusal) {
    EXPECT_EQ(std::string(refusal.what()), row.message);
  }
  EXPECT_EQ(listing.Revision(), revision);
  EXPECT_TRUE(reading.corrections.empty());
  EXPECT_EQ(job.Footer, "M30");
}

INSTANTIATE_TEST_SUITE_P(JobErrors, CrashInput, ::testing::ValuesIn(kCrashes),
                         [](const ::testing::TestParamInfo<CrashRow>& info) {
                           return Identifier(info.param.name);
                         });

// The borders: a gap and a length below the point of 0 are written, with the gap's warning.
TEST(JobErrors, NoGapAndNoLengthBelowThePointAreWritten) {
  for (const Field field : {Field::G, Field::toolL1}) {
    ThreadJob job;
    FakeFields fields;
    fields.texts = TextsFromJob(job);
    fields.Type(field, "0");
    ProgramListing listing;
    const Recalculation result =
        RecalculateJob(job, fields.texts, kBorevane, {}, internal::GenerateInternalProgram,
                       internal::InternalGeometry, &listing);
    EXPECT_TRUE(result.HasProgram()) << result.noProgram.value_or("");
  }
}

// A multi-tooth cutter that cannot cut the thread: refused with both numbers named, by the
// recalculation and by either generator called on its own, before a line is written. The same
// numbers with a single-profile cutter, or a tooth pitch that is the thread's to a rounding,
// are cut.
struct TeethRow {
  const char* name;
  std::int32_t rows;
  std::int32_t starts;
  double lead;
  double toothPitch;
  const char* message;  // empty: a program is written
};

const std::vector<TeethRow> kTeethRows{
    // Both pitches and the cutter named, and only a cutter of the thread's pitch suggested.
    {"PitchUnlikeTheLead", 4, 1, 1.25, 1.5,
     "The cutter (TD 6.35, 4 rows of teeth) has a tooth pitch of 1.5mm, but the thread's pitch "
     "(the lead P / N) is 1.25mm: its teeth would not lie in the thread's grooves; put in a "
     "cutter whose teeth are 1.25mm apart"},
    {"PitchUnlikeThePitchBetweenStarts", 6, 2, 3, 1,
     "The cutter (TD 6.35, 6 rows of teeth) has a tooth pitch of 1mm, but the thread's pitch (the "
     "lead P / N) is 1.5mm"},
    {"FewerRowsThanStarts", 2, 3, 4.5, 0,
     "The cutter's 2 rows of teeth cannot cut the 3 starts in one turn"},
    {"OneRowTooFew", 3, 4, 6, 1.5,
     "The cutter's 3 rows of teeth cannot cut the 4 starts in one turn"},
    {"AsManyRowsAsStarts", 4, 4, 6, 1.5, ""},
    {"PitchWithinARounding", 4, 3, 3.6, 1.2, ""},  // 3.6 / 3 is 1.2000000000000002
    {"SingleProfile", 1, 4, 6, 9, ""},  // a single-profile cutter has no tooth pitch to match
};

class CutterTeeth : public ::testing::TestWithParam<std::tuple<TeethRow, Path>> {};

TEST_P(CutterTeeth, ThatDoNotFitTheThreadAreRefusedWithBothNumbers) {
  const auto& [row, path] = GetParam();
  ThreadJob job;
  job.ClimbMill = path == Path::Climb;
  job.TeethRows = row.rows;
  job.ToothPitch = row.toothPitch;
  job.N = row.starts;
  job.P = row.lead;
  job.D = 16;
  const auto generate =
      path == Path::Stud ? external::GenerateExternalProgram : internal::GenerateInternalProgram;
  ProgramListing listing;
  listing.Add("previous");
  const auto refusal = [&](const auto& run) -> std::string {
    try {
      run();
    } catch (const JobRefused& refused) {
      return refused.what();
    }
    return "";
  };
  const std::string checked = refusal([&] { CheckJobLimits(job, kBorevane); });
  const std::string generated = refusal([&] { generate(job, listing); });
  EXPECT_TRUE(checked.starts_with(row.message)) << checked;
  EXPECT_EQ(generated, checked);
  if (*row.message != '\0') {
    EXPECT_EQ(listing.Lines(), std::vector<std::string>{"previous"});
  } else {
    EXPECT_GT(listing.Count(), 10U);
  }
}

std::string TeethRowName(const ::testing::TestParamInfo<std::tuple<TeethRow, Path>>& info) {
  static constexpr std::array<const char*, 3> kPaths{"Conventional", "Climb", "Stud"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kPaths.at(static_cast<std::size_t>(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(JobErrors, CutterTeeth,
                         ::testing::Combine(::testing::ValuesIn(kTeethRows),
                                            ::testing::Values(Path::Conventional, Path::Climb,
                                                              Path::Stud)),
                         TeethRowName);

// A Unified class's tolerances are worked out from the diameter's roots: a diameter of 0 or
// below has none, and the job is refused by name before any arithmetic fails on it.
TEST(JobErrors, AUnifiedThreadNeedsAPositiveDiameter) {
  for (const double diameter : {-3015.0, 0.0}) {
    ThreadJob job;
    job.Standard = ThreadStandardId::Unified;
    job.Fit = ThreadFit::Medium;
    job.P = 1;
    job.D = diameter;
    try {
      CheckJobLimits(job, kStudvane);
      ADD_FAILURE() << "D " << diameter << " was not refused";
    } catch (const JobRefused& refused) {
      EXPECT_TRUE(std::string_view(refused.what())
                      .starts_with("A Unified thread's class limits are worked out from its "
                                   "diameter, and Diameter D is "))
          << refused.what();
    }
  }
}

// Fifteen significant digits hold ten before the point with five decimals, nine with six: a
// centre that five decimals write exactly is refused at six, with the bound of six.
TEST(JobErrors, LargeCoordinatesAreBoundByTheDecimalsTheyAreWrittenTo) {
  EXPECT_EQ(LargestCoordinate(5), kLargestCoordinate);
  ThreadJob job;
  job.D = 12;
  job.P = 1;
  job.CX = -3333333335;
  for (const std::int32_t decimals : {0, 3, 5}) {
    job.Decimals = decimals;
    EXPECT_NO_THROW(CheckJobLimits(job, kStudvane)) << decimals;
  }
  job.Decimals = 6;
  try {
    CheckJobLimits(job, kStudvane);
    ADD_FAILURE() << "CX -3333333335 was written to six decimals";
  } catch (const JobRefused& refused) {
    EXPECT_TRUE(std::string_view(refused.what())
                    .starts_with("The coordinates are too large to be written to 6 decimals: 15 "
                                 "significant digits leave 9 before the point, so every X, Y and "
                                 "Z must stay within 999999999.9999 mm of zero"))
        << refused.what();
  }
  job.CX = -999'999'000;
  EXPECT_NO_THROW(CheckJobLimits(job, kStudvane));
}

// A job without a start writes one height, the clearance height: in general form in the plain
// program, with the decimals of a controller's dialect otherwise, where it is bound as every
// other word.
TEST(JobErrors, AJobWithoutAStartBindsItsHeightWhereItIsWrittenFixed) {
  ThreadJob job;
  job.D = 70;
  job.P = 12;
  job.N = 0;
  job.CZ = 6'666'666'666'830;
  EXPECT_NO_THROW(CheckJobLimits(job, kBorevane));
  job.Controller = "linuxcnc";
  EXPECT_THROW(CheckJobLimits(job, kBorevane), JobRefused);
  job.CZ = 6'666'666;
  EXPECT_NO_THROW(CheckJobLimits(job, kBorevane));
}

// The examples of core/model/JobErrors.h.
TEST(JobErrors, NamedKeepsTheFirstName) {
  const auto divide = [] { return (Real(1) / 0).Stored(); };
  const char* const expected =
      "Number of Starts N is 0: there is no thread to cut (floating point division by zero)";
  try {
    static_cast<void>(Named(JobError::StartsZero, divide));
    ADD_FAILURE() << "no error";
  } catch (const NamedArithmeticError& error) {
    EXPECT_STREQ(error.what(), expected);
  }
  try {
    static_cast<void>(
        Named(JobError::OtherValue, [&] { return Named(JobError::StartsZero, divide); }));
    ADD_FAILURE() << "no error";
  } catch (const NamedArithmeticError& error) {
    EXPECT_EQ(error.Error(), JobError::StartsZero);
    EXPECT_STREQ(error.what(), expected);
  }
}

TEST(JobErrors, OneRowPerErrorWithItsOwnCode) {
  std::set<JobError> errors;
  std::set<std::string_view> codes;
  for (const JobErrorRow& row : kJobErrors) {
    EXPECT_TRUE(errors.insert(row.error).second) << row.code;
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    // The window and vane end a message with a full stop of their own.
    EXPECT_FALSE(row.message.empty() || row.message.ends_with('.')) << row.code;
  }
  EXPECT_EQ(errors.size(), static_cast<std::size_t>(JobError::OtherValue) + 1);
  EXPECT_NE(JobErrorMessage(JobError::LongListing).find(std::to_string(kMaxListingLines)),
            std::string_view::npos);
}

}  // namespace
}  // namespace vane::core
