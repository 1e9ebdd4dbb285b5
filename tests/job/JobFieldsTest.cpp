#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/job/JobFields.h"
#include "core/model/JobErrors.h"
#include "core/model/JobLimits.h"
#include "core/text/Real.h"
#include "tests/job/FakeFields.h"

namespace vane::core {
namespace {

using testing::FakeFields;
using testing::ReadAndRewrite;
using Typed = std::vector<std::pair<Field, std::string>>;
using Log = std::vector<std::string>;

FakeFields Fields(const Typed& typed) {
  FakeFields fields;
  for (const auto& [field, text] : typed) fields.Type(field, text);
  return fields;
}

// Letters, digits and underscores only, for the name of a parameterised row.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char c : std::string_view(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    if (c == ' ') name += '_';
  }
  return name + "_" + std::to_string(info.index);
}

TEST(FieldEditName, NamesEveryField) {
  const std::vector<std::pair<Field, std::string>> rows{{Field::toolD, "toolDEdit"},
                                                        {Field::toolD1, "toolD1Edit"},
                                                        {Field::toolL, "toolLEdit"},
                                                        {Field::toolL1, "toolL1Edit"},
                                                        {Field::toolN, "toolNEdit"},
                                                        {Field::CX, "CXEdit"},
                                                        {Field::CY, "CYEdit"},
                                                        {Field::CZ, "CZEdit"},
                                                        {Field::SA, "SAEdit"},
                                                        {Field::D, "DEdit"},
                                                        {Field::F, "FEdit"},
                                                        {Field::G, "GEdit"},
                                                        {Field::L, "LEdit"},
                                                        {Field::N, "NEdit"},
                                                        {Field::P, "PEdit"},
                                                        {Field::Header, "GCodeHeaderEdit"},
                                                        {Field::Footer, "GCodeFooterEdit"}};
  ASSERT_EQ(rows.size(), kAllFields.size());
  for (const auto& [field, name] : rows) EXPECT_EQ(FieldEditName(field), name) << name;
}

TEST(TextsFromJob, WritesEveryFieldAsTheWindowShowsIt) {
  ThreadJob job;
  job.toolN = -3;
  job.CX = -0.5;
  job.SA = 359.5;
  job.N = 2;
  job.P = 1.75;
  job.Header = " G54 ";
  job.Footer = "M30";
  const std::vector<std::pair<Field, std::string>> expected{
      {Field::toolD, "6.35"},   {Field::toolD1, "4"},  {Field::toolL, "12.5"},
      {Field::toolL1, "1.5"},   {Field::toolN, "-3"},  {Field::CX, "-0.5"},
      {Field::CY, "0"},         {Field::CZ, "0"},      {Field::F, "100"},
      {Field::SA, "359.5"},     {Field::D, "12"},      {Field::G, "2"},
      {Field::L, "10"},         {Field::N, "2"},       {Field::P, "1.75"},
      {Field::Header, " G54 "}, {Field::Footer, "M30"}};
  ASSERT_EQ(expected.size(), kAllFields.size());
  const FieldTexts texts = TextsFromJob(job);
  for (const auto& [field, text] : expected) EXPECT_EQ(TextOf(texts, field), text) << text;
  EXPECT_EQ(TextOf(TextsFromJob(job, NumberFormat{','}), Field::SA), "359,5");
}

TEST(TextsFromJob, ReadsBackAsTheSameJob) {
  ThreadJob written;
  written.toolD = 4.5;
  written.toolD1 = 3.25;
  written.toolL = 20;
  written.toolL1 = 0.75;
  written.toolN = 7;
  written.CX = -12.125;
  written.CY = 1e-5;
  written.CZ = 3;
  written.F = 250;
  written.SA = 90;
  written.D = 16;
  written.G = 1.5;
  written.L = 14;
  written.N = 3;
  written.P = 2;
  written.Header = "T7 M6";
  written.Footer = "M30";
  FakeFields fields;
  fields.texts = TextsFromJob(written);

  ThreadJob read;
  ReadAndRewrite(read, fields, kStudvane);
  EXPECT_EQ(fields.log, Log{});
  const std::vector<std::pair<double, double>> pairs{
      {read.toolD, 4.5},  {read.toolD1, 3.25}, {read.toolL, 20}, {read.toolL1, 0.75},
      {read.CX, -12.125}, {read.CY, 1e-5},     {read.CZ, 3},     {read.F, 250},
      {read.SA, 90},      {read.D, 16},        {read.G, 1.5},    {read.L, 14},
      {read.P, 2}};
  for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].first, pairs[i].second) << i;
  EXPECT_EQ(read.toolN, 7);
  EXPECT_EQ(read.N, 3);
  EXPECT_EQ(read.Header, "T7 M6");
  EXPECT_EQ(read.Footer, "M30");
}

// Threads per inch in P: the pitch is 25.4 / n exactly, however it is written; the header
// echoes the text as typed; a Unified job's field shows its pitch that way again.
TEST(ReadJob, PitchInThreadsPerInchIsKeptExact) {
  const struct {
    const char* text;
    double tpi;
  } rows[] = {{"20tpi", 20}, {"13 TPI", 13}, {" 4.5tpi ", 4.5}, {"80Tpi", 80}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    FieldTexts texts = TextsFromJob(ThreadJob{});
    TextOf(texts, Field::P) = row.text;
    ThreadJob job;
    JobReading reading;
    ReadJob(job, texts, kStudvane, {}, reading);
    EXPECT_EQ(job.P, 25.4 / row.tpi);
    EXPECT_EQ(job.PText, row.text);
    job.Standard = ThreadStandardId::Unified;
    EXPECT_EQ(TextOf(TextsFromJob(job), Field::P), GeneralText(row.tpi) + "tpi");
  }
  for (const char* text : {"0tpi", "-20tpi", "tpi", "20 threads", "20tpi5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(PitchFromThreadsPerInch(text).has_value());
  }
  // A pitch that is no whole or half number of threads per inch stays in mm.
  ThreadJob metricPitch;
  metricPitch.Standard = ThreadStandardId::Unified;
  metricPitch.P = 1.25;
  EXPECT_EQ(TextOf(TextsFromJob(metricPitch), Field::P), "1.25");
}

TEST(ReadJob, EmptyFieldsGiveTheEmptyFieldValues) {
  for (const ProgramTraits* traits : {&kBorevane, &kStudvane}) {
    FakeFields fields;
    ThreadJob job;  // initial values differ from the empty-field values
    ReadAndRewrite(job, fields, *traits);
    EXPECT_EQ(job.toolD, 6);
    EXPECT_EQ(job.toolD1, 4);
    EXPECT_EQ(job.toolL, 12);
    EXPECT_EQ(job.toolL1, 2);
    EXPECT_EQ(job.toolN, 0);
    EXPECT_EQ(job.CX, 0);
    EXPECT_EQ(job.CY, 0);
    EXPECT_EQ(job.CZ, 0);
    EXPECT_EQ(job.F, 100);
    EXPECT_EQ(job.SA, 0);
    EXPECT_EQ(job.D, 12);
    EXPECT_EQ(job.G, 2);
    EXPECT_EQ(job.L, 12);
    EXPECT_EQ(job.N, 1);
    EXPECT_EQ(job.P, traits == &kBorevane ? 0 : 1) << traits->name;
    EXPECT_EQ(job.Header, "");
    EXPECT_EQ(job.Footer, "");
    // The header echoes the values used, not the empty texts.
    const std::vector<std::string> echoed{job.toolDText, job.DText,  job.PText,  job.LText,
                                          job.CXText,    job.CYText, job.CZText, job.SAText};
    const std::vector<std::string> used{"6", "12", traits == &kBorevane ? "0" : "1", "12", "0", "0",
                                        "0", "0"};
    EXPECT_EQ(echoed, used) << traits->name;
    EXPECT_EQ(fields.log, Log{}) << "no field is rewritten";
  }
}

struct RuleCase {
  const char* name;
  const ProgramTraits* traits;
  Typed typed;
  double D;
  double L;
  int N;
  double P;
  Log corrected;
};

class ReadingRule : public ::testing::TestWithParam<RuleCase> {};

// A rule changes the value the program uses and leaves every field as typed; `corrected`
// names the fields whose value is not what their text says.
TEST_P(ReadingRule, ChangesTheValueNeverTheField) {
  const RuleCase& c = GetParam();
  FakeFields fields = Fields(c.typed);
  const FieldTexts typed = fields.texts;
  ThreadJob job;
  JobReading reading;
  ReadJob(job, fields.texts, *c.traits, {}, reading);
  fields.Apply(reading.rewrites);
  EXPECT_EQ(job.D, c.D);
  EXPECT_EQ(job.L, c.L);
  EXPECT_EQ(job.N, c.N);
  EXPECT_EQ(job.P, c.P);
  EXPECT_EQ(fields.texts, typed);
  Log corrected;
  for (const Field field : kAllFields) {
    if (IsCorrected(reading, field)) corrected.emplace_back(FieldEditName(field));
  }
  EXPECT_EQ(corrected, c.corrected);
  // Data.ini keeps the job as typed: every value as its text reads.
  UndoCorrections(job, reading);
  EXPECT_EQ(job.D, reading.fields[static_cast<std::size_t>(Field::D)].value);
  EXPECT_EQ(job.L, reading.fields[static_cast<std::size_t>(Field::L)].value);
}

const Log uncorrected;

INSTANTIATE_TEST_SUITE_P(
    ReadJob, ReadingRule,
    ::testing::ValuesIn(std::vector<RuleCase>{
        {"longer than the tool is clamped",
         &kStudvane,
         {{Field::toolL, "12.5"}, {Field::L, "13"}},
         12,
         12.5,
         1,
         1,
         {"LEdit"}},
        {"as long as the tool stays",
         &kStudvane,
         {{Field::toolL, "12.5"}, {Field::L, "12.5"}},
         12,
         12.5,
         1,
         1,
         uncorrected},
        {"empty length is the tool length",
         &kStudvane,
         {{Field::toolL, "9"}},
         12,
         9,
         1,
         1,
         uncorrected},
        {"too small a diameter is raised",
         &kBorevane,
         {{Field::toolD, "6"}, {Field::P, "1"}, {Field::N, "1"}, {Field::D, "7"}},
         7.515544457,
         12,
         1,
         1,
         {"DEdit"}},
        {"two starts need less depth",
         &kBorevane,
         {{Field::toolD, "6"}, {Field::P, "1"}, {Field::N, "2"}, {Field::D, "7"}},
         7,
         12,
         2,
         1,
         uncorrected},
        {"first digit of a diameter",
         &kBorevane,
         {{Field::toolD, "6"}, {Field::P, "1"}, {Field::D, "1"}},
         7.515544457,
         12,
         1,
         1,
         {"DEdit"}},
        {"difference of exactly zero stays",
         &kBorevane,
         {{Field::toolD, "6"}, {Field::D, "6"}},
         6,
         12,
         1,
         0,
         uncorrected},
        {"both rules in one reading",
         &kBorevane,
         {{Field::toolL, "12"},
          {Field::L, "20"},
          {Field::toolD, "6"},
          {Field::P, "1.5"},
          {Field::D, "8"}},
         8.2733166855,
         12,
         1,
         1.5,
         {"DEdit", "LEdit"}},
        {"external threads keep a small diameter",
         &kStudvane,
         {{Field::toolD, "6"}, {Field::D, "1"}},
         1,
         12,
         1,
         1,
         uncorrected},
        {"fractional start count", &kStudvane, {{Field::N, "2.5"}}, 12, 12, 1, 1, uncorrected},
        {"start count as a word", &kStudvane, {{Field::N, "two"}}, 12, 12, 1, 1, uncorrected},
        {"zero starts in an external thread",
         &kStudvane,
         {{Field::N, "0"}},
         12,
         12,
         0,
         1,
         uncorrected},
        {"hexadecimal start count", &kStudvane, {{Field::N, "$A"}}, 12, 12, 10, 1, uncorrected},
        {"unit after the pitch", &kStudvane, {{Field::P, "1.25mm"}}, 12, 12, 1, 1.25, uncorrected},
        {"unreadable pitch, internal", &kBorevane, {{Field::P, "fine"}}, 12, 12, 1, 0, uncorrected},
    }),
    RowName<RuleCase>);

// A size chosen by name keeps its diameter: a cutter too large for it is refused with the
// largest that fits, D - 1.515544457 x P / N (rounded down to 0.1 µm), where a typed diameter is
// raised. The figures by hand: M10 (P 1.5) leaves 10 - 2.2733166855 = 7.7266833145; 1/4-20 UNC
// (6.35, P 1.27) leaves 6.35 - 1.92474146 = 4.42525854.
struct NamedSizeRow {
  const char* name;
  const ProgramTraits* traits;
  const char* designation;
  const char* toolD;
  const char* D;
  const char* P;
  const char* refusal;     // empty: read
  const char* DText = "";  // read: the diameter the header echoes (empty: D as typed)
};

class NamedSize : public ::testing::TestWithParam<NamedSizeRow> {};

TEST_P(NamedSize, KeepsItsDiameter) {
  const NamedSizeRow& row = GetParam();
  FakeFields fields = Fields({{Field::toolD, row.toolD}, {Field::D, row.D}, {Field::P, row.P}});
  ThreadJob job;
  job.SizeDesignation = row.designation;
  if (*row.refusal == '\0') {
    ReadAndRewrite(job, fields, *row.traits);
    EXPECT_EQ(job.DText, *row.DText == '\0' ? row.D : row.DText);
    return;
  }
  try {
    ReadAndRewrite(job, fields, *row.traits);
    ADD_FAILURE() << "not refused";
  } catch (const JobRefused& refusal) {
    EXPECT_EQ(std::string(refusal.what()), row.refusal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReadJob, NamedSize,
    ::testing::ValuesIn(std::vector<NamedSizeRow>{
        {"M10 with an 8 mm cutter", &kBorevane, "M10", "8", "10", "1.5",
         "The cutter (Tool Diameter TD 8) is too large for M10: it does not fit in the hole with "
         "the thread's depth around it; put in a cutter of at most 7.7266 mm, or type the "
         "diameter D to have it raised"},
        {"1/4-20 UNC with the initial cutter", &kBorevane, "1/4-20 UNC", "6.35", "6.35", "20tpi",
         "The cutter (Tool Diameter TD 6.35) is too large for 1/4-20 UNC: it does not fit in the "
         "hole with the thread's depth around it; put in a cutter of at most 4.4252 mm, or type "
         "the diameter D to have it raised"},
        {"M10 with the largest cutter that fits", &kBorevane, "M10", "7.7266", "10", "1.5", ""},
        {"typed, the same diameter is raised", &kBorevane, "", "8", "10", "1.5", "",
         "10.2733166855"},
        {"a stud has no such rule", &kStudvane, "M10", "8", "10", "1.5", ""},
    }),
    RowName<NamedSizeRow>);

// The header echoes what was typed, except where the value used differs: a corrected value, a
// text not read whole.
TEST(ReadJob, TextsAreTheFieldsOrTheCorrectedValues) {
  FakeFields fields = Fields({{Field::toolD, "6.00"},
                              {Field::D, "7"},
                              {Field::P, "1"},
                              {Field::toolL, "12.5"},
                              {Field::L, "13"},
                              {Field::CX, " 1"},
                              {Field::CZ, "-2.0"},
                              {Field::SA, "north"},
                              {Field::Header, "  G54 "},
                              {Field::Footer, "M2 "}});
  ThreadJob job;
  ReadAndRewrite(job, fields, kBorevane);
  EXPECT_EQ(job.toolDText, "6.00");
  EXPECT_EQ(job.DText, "7.515544457");
  EXPECT_EQ(job.PText, "1");
  EXPECT_EQ(job.LText, "12.5");
  EXPECT_EQ(job.CXText, " 1");
  EXPECT_EQ(job.CYText, "0");  // empty: the value used
  EXPECT_EQ(job.CZText, "-2.0");
  EXPECT_EQ(job.SAText, "0");  // not a number: the value used
  EXPECT_EQ(job.SA, 0);
  EXPECT_EQ(job.CX, 1);
  EXPECT_EQ(job.Header, "  G54 ");
  EXPECT_EQ(job.Footer, "M2 ");
}

// A text read whole is echoed as typed (with a point); any other as the value the job uses,
// after the corrections, in general form with a point.
struct EchoRow {
  const char* name;
  const ProgramTraits* traits;
  char separator;
  Typed typed;
  std::string ThreadJob::*echo;
  const char* expected;
};

class TextNotReadWhole : public ::testing::TestWithParam<EchoRow> {};

TEST_P(TextNotReadWhole, IsEchoedAsTheValueUsed) {
  const EchoRow& row = GetParam();
  FakeFields fields = Fields(row.typed);
  ThreadJob job;
  ReadAndRewrite(job, fields, *row.traits, NumberFormat{row.separator});
  EXPECT_EQ(job.*row.echo, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReadJob, TextNotReadWhole,
    ::testing::ValuesIn(std::vector<EchoRow>{
        {"TD 6,35 read under a point as 635",
         &kStudvane,
         '.',
         {{Field::toolD, "6,35"}},
         &ThreadJob::toolDText,
         "635"},
        {"TD 6.35 unreadable under a comma",
         &kBorevane,
         ',',
         {{Field::toolD, "6.35"}},
         &ThreadJob::toolDText,
         "6"},
        {"TD 6,350 whole under a comma",
         &kBorevane,
         ',',
         {{Field::toolD, "6,350"}},
         &ThreadJob::toolDText,
         "6.350"},
        {"D 10.5 unreadable under a comma",
         &kBorevane,
         ',',
         {{Field::D, "10.5"}},
         &ThreadJob::DText,
         "12"},
        {"empty D", &kBorevane, '.', {{Field::D, ""}}, &ThreadJob::DText, "12"},
        {"empty D raised for the cutter",
         &kBorevane,
         '.',
         {{Field::toolD, "11"}, {Field::P, "1"}, {Field::D, ""}},
         &ThreadJob::DText,
         "12.515544457"},
        {"unit after the pitch",
         &kStudvane,
         '.',
         {{Field::P, "1.25mm"}},
         &ThreadJob::PText,
         "1.25"},
        {"empty pitch of Studvane", &kStudvane, '.', {{Field::P, ""}}, &ThreadJob::PText, "1"},
        {"empty length is the tool length",
         &kStudvane,
         '.',
         {{Field::toolL, "9"}, {Field::L, ""}},
         &ThreadJob::LText,
         "9"},
        {"blank centre X", &kStudvane, '.', {{Field::CX, "  "}}, &ThreadJob::CXText, "0"},
        {"letters in centre Y",
         &kStudvane,
         '.',
         {{Field::CY, "y-2.5"}},
         &ThreadJob::CYText,
         "-2.5"},
        {"tiny centre Z in general form",
         &kStudvane,
         '.',
         {{Field::CZ, "1e-5 mm"}},
         &ThreadJob::CZText,
         "1E-5"},
        {"start angle cut then brought round",
         &kStudvane,
         '.',
         {{Field::SA, "-45deg"}},
         &ThreadJob::SAText,
         "315"},
    }),
    RowName<EchoRow>);

struct ZeroStartsCase {
  const char* name;
  const char* pitch;
  const char* message;
  double P;
};

class ZeroStarts : public ::testing::TestWithParam<ZeroStartsCase> {};

TEST_P(ZeroStarts, StopTheInternalReadingAtTheDiameterRule) {
  const ZeroStartsCase& c = GetParam();
  {
    FakeFields fields = Fields({{Field::toolD, "5"},
                                {Field::D, "7"},
                                {Field::N, "0"},
                                {Field::P, c.pitch},
                                {Field::Header, "new"}});
    ThreadJob job;
    job.Header = "old";
    job.DText = "old";
    try {
      ReadAndRewrite(job, fields, kBorevane);
      ADD_FAILURE() << c.message << ": no error";
    } catch (const NamedArithmeticError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.Error(), JobError::StartsZero);
    }
    EXPECT_EQ(job.toolD, 5) << c.message;
    EXPECT_EQ(job.D, 7) << c.message;
    EXPECT_EQ(job.N, 0) << c.message;
    EXPECT_EQ(job.P, c.P) << c.message;
    EXPECT_EQ(job.Header, "old") << c.message;
    EXPECT_EQ(job.DText, "old") << c.message;
    EXPECT_EQ(fields.log, Log{}) << c.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReadJob, ZeroStarts,
    ::testing::ValuesIn(std::vector<ZeroStartsCase>{
        {"pitch 1", "1",
         "Number of Starts N is 0: there is no thread to cut (floating point division by zero)", 1},
        {"no pitch", "",
         "Number of Starts N is 0: there is no thread to cut (invalid floating point operation)",
         0}}),
    RowName<ZeroStartsCase>);

}  // namespace
}  // namespace vane::core
