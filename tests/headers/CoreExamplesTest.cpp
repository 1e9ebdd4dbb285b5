// Proves the input -> output examples written in the headers of core/text, core/job,
// core/listing, core/path, core/settings and core/catalogue (the number text and the rapids
// have their own file), one test per header, one row per example where there are several.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue/ControllerPresets.h"
#include "core/catalogue/StandardSizes.h"
#include "core/catalogue/UnifiedThreads.h"
#include "core/job/ControllerRules.h"
#include "core/job/JobFields.h"
#include "core/job/JobWarnings.h"
#include "core/job/ListingLimits.h"
#include "core/job/Recalculation.h"
#include "core/listing/MoveWriter.h"
#include "core/listing/ProgramDialect.h"
#include "core/listing/ProgramListing.h"
#include "core/model/JobErrors.h"
#include "core/model/PositionText.h"
#include "core/model/ThreadJob.h"
#include "core/path/PassPlan.h"
#include "core/path/PathFigures.h"
#include "core/path/ThreadOutline.h"
#include "core/settings/IniFile.h"
#include "core/text/ErrorText.h"
#include "core/text/Real.h"

namespace vane::core {
namespace {

// --- core/text ----------------------------------------------------------------------------------

struct TextRow {
  const char* header;
  std::string actual;
  std::string expected;
};

class TextExamples : public ::testing::TestWithParam<TextRow> {};

TEST_P(TextExamples, HoldTrue) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

std::string FileLines(std::string_view text) {
  std::string bytes;
  AppendFileLines(text, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

// A comment line as a controller's dialect writes it.
std::string Comment(std::string line, const char* key) {
  RewriteComment(line, FindControllerPreset(key)->dialect);
  return line;
}

// The comment line a MoveWriter writes for `parts` in the default dialect.
std::string CommentLine(std::initializer_list<CommentPart> parts) {
  ProgramListing listing;
  MoveWriter moves(listing, ThreadJob{});
  moves.Comment(parts);
  return std::string(listing.Line(0));
}

std::string Designations(const std::vector<const StandardSize*>& sizes) {
  std::string names;
  for (const StandardSize* size : sizes) names += std::string(size->designation) + ";";
  return names;
}

std::string Designation(const StandardSize* size) {
  return size == nullptr ? "none" : std::string(size->designation);
}

std::string Note(double D, double lead, std::int32_t starts) {
  return NonStandardThreadNote(D, lead, starts).value_or("nothing");
}

// The refusal of a job with a preset and its choices, or "none".
std::string Refusal(const char* key, std::int8_t centreType, bool useG901, std::string header) {
  ThreadJob job;
  job.Controller = key;
  job.CentreType = centreType;
  job.UseG901 = useG901;
  job.Header = std::move(header);
  try {
    CheckControllerChoices(job);
  } catch (const JobRefused& refusal) {
    return refusal.what();
  }
  return "none";
}

std::string Preset(std::string_view key) {
  const ControllerPreset* preset = FindControllerPreset(key);
  return preset == nullptr ? "none" : std::string(preset->caption);
}

std::string FilterKeeps(std::string_view filter) {
  std::string kept;
  for (const StandardSize& size : StandardSizes()) {
    if (StandardSizeMatches(size, filter)) kept += std::string(size.designation) + ";";
  }
  return kept;
}

ThreadJob PitchJob(double P, std::int32_t N) {
  ThreadJob job;
  job.P = P;
  job.N = N;
  return job;
}

const ThreadJob kNoPitch = PitchJob(0, 1);

// The examples of core/catalogue/UnifiedThreads.h and of the threads-per-inch pitch in
// core/job/JobFields.h.
TEST(UnifiedExamples, AreWhatTheHeadersSay) {
  const auto named = [](std::string_view text) {
    const auto read = ReadUnifiedDesignation(text);
    if (!read) return std::string("none");
    return DesignationText(*read->size, read->threadClass, read->internal);
  };
  EXPECT_EQ(named("1/4-20 UNC-2B"), "1/4-20 UNC-2B");
  EXPECT_EQ(named("#10-32 unf"), "#10-32 UNF");
  EXPECT_EQ(named("1/4-20UNC-2B"), "1/4-20 UNC-2B");
  EXPECT_EQ(named(".250-20 UNC"), "1/4-20 UNC");
  EXPECT_EQ(named("1/4-21"), "none");
  EXPECT_EQ(named("1/4-20 UNF"), "none");
  std::string nearest;
  for (const UnifiedSize* size : NearestUnifiedSizes("1/4-21"))
    nearest += DesignationText(*size) + ";";
  EXPECT_EQ(nearest, "1/4-20 UNC;1/4-28 UNF;1/4-32 UNEF;");
  const UnifiedSize& quarter = *ReadUnifiedDesignation("1/4-20")->size;
  EXPECT_EQ(DesignationText(quarter, 2, false, true), "1/4-20 UNRC-2A");
  const ExternalLimits bolt = ExternalLimitsOf(0.25, 20, 2, UnifiedSeries::Coarse);
  EXPECT_NEAR(bolt.allowance, 0.0011, 1e-9);
  EXPECT_NEAR(bolt.majorMax, 0.2489, 1e-9);
  EXPECT_NEAR(bolt.majorMin, 0.2408, 1e-9);
  EXPECT_NEAR(bolt.pitchMax, 0.2164, 1e-9);
  EXPECT_NEAR(bolt.pitchMin, 0.2127, 1e-9);
  const InternalLimits nut = InternalLimitsOf(0.25, 20, 2, UnifiedSeries::Coarse);
  EXPECT_NEAR(nut.minorMin, 0.196, 1e-9);
  EXPECT_NEAR(nut.minorMax, 0.207, 1e-9);
  EXPECT_NEAR(nut.pitchMin, 0.2175, 1e-9);
  EXPECT_NEAR(nut.pitchMax, 0.2224, 1e-9);
  EXPECT_EQ(NonStandardUnifiedNote(6.36, 1.27, 1).value_or("nothing"),
            "0.2504-20 is not a standard Unified thread (UNS)");
  EXPECT_EQ(NonStandardUnifiedNote(6.35, 2.54, 2).value_or("nothing"), "nothing");
  EXPECT_EQ(TappingDrill(0.196, 0.207)->name, "#5");
  EXPECT_EQ(PitchFromThreadsPerInch("20tpi"), 25.4 / 20);
  EXPECT_EQ(PitchFromThreadsPerInch("4.5 TPI"), 25.4 / 4.5);
  EXPECT_FALSE(PitchFromThreadsPerInch("1.27").has_value());
  EXPECT_FALSE(PitchFromThreadsPerInch("0tpi").has_value());
  EXPECT_EQ(ThreadsPerInchText(25.4 / 20).value_or("none"), "20tpi");
  EXPECT_EQ(ThreadsPerInchText(1.25).value_or("none"), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, TextExamples,
    ::
        testing::Values(TextRow{"ErrorText.h", WithFullStop("Floating point division by zero"),
                                "Floating point division by zero."},
                        TextRow{"ErrorText.h", WithFullStop("Done."), "Done."},
                        TextRow{"ErrorText.h", WithFullStop("(see above)"), "(see above)"},
                        TextRow{"ProgramListing.h", FileLines("G0 X1\nM2"), "G0 X1\r\nM2\r\n"},
                        TextRow{"ProgramListing.h", FileLines("G0 X1\nM2\n"), "G0 X1\r\nM2\r\n"},
                        TextRow{"ProgramListing.h", FileLines(""), ""},
                        TextRow{"JobErrors.h",
                                std::string(JobErrorMessage(JobError::NegativePitch)),
                                "The pitch P must not be negative"},
                        TextRow{"JobErrors.h",
                                NamedArithmeticError(JobError::StartsZero,
                                                     "Floating point division by zero")
                                    .what(),
                                "Number of Starts N is 0: there is no thread to cut (floating "
                                "point division "
                                "by zero)"},
                        TextRow{"JobErrors.h",
                                JobErrorMessage(JobError::TeethFewerThanStarts, {"2", "3"})
                                    .substr(0, 64),
                                "The cutter's 2 rows of teeth cannot cut the 3 starts in one turn"},
                        TextRow{"JobWarnings.h", NoProgramReason(kNoPitch).value_or(""),
                                "No program: the pitch P is 0"},
                        TextRow{"JobWarnings.h",
                                CorrectionNote({CorrectionKind::DiameterRaised, Field::D, 10,
                                                10.896633371},
                                               {}),
                                "10 is raised to 10.8966 for this cutter and pitch"},
                        TextRow{"JobWarnings.h",
                                CorrectionNote({CorrectionKind::LengthCut, Field::L, 13, 12.5}, {}),
                                "13 is cut to 12.5, the tool length TL"},
                        TextRow{"JobWarnings.h", PositionsKeptWarning(5).message,
                                "The program threads 6 positions kept from the last run: CX, CY "
                                "and 5 more (Edit, "
                                "Positions\u2026)"},
                        TextRow{"JobWarnings.h", FinishOnlyTurnedOffNote().message,
                                "Finish Pass Only was on when the program last closed: it is off, "
                                "and the program "
                                "cuts every pass (Edit, Finish Pass Only to re-cut)"},
                        TextRow{"JobWarnings.h", ControllerChangedNote("haas", "").message,
                                "The Controller is Haas since this program last closed (it was No "
                                "preset): both "
                                "programs write for one control (Edit, Controller)"},
                        TextRow{"JobWarnings.h", WarningCountText({{kControllerChanged, {}, ""}}),
                                "1 note"},
                        TextRow{"JobWarnings.h", WarningCountText({{kClearance, {}, ""}}),
                                "1 warning"},
                        TextRow{"JobWarnings.h",
                                WarningCountText({{kClearance, {}, ""},
                                                  {kFeed, {}, ""},
                                                  {kNonStandardSize, {}, ""}}),
                                "2 warnings and 1 note"},
                        TextRow{"JobWarnings.h", WarningCountText({{kFinishOnlyTurnedOff, {}, ""}}),
                                "1 note"},
                        TextRow{"JobWarnings.h", WarningCountText({{kNonStandardSize, {}, ""}}),
                                "1 note"},
                        TextRow{"JobFields.h", RangeText(1, 10), "1 to 10"},
                        TextRow{"ThreadJob.h", std::string(CentreModeNamed(1)->caption), "C-P1"},
                        TextRow{"ThreadJob.h", CentreModeNamed(9) == nullptr ? "none" : "some",
                                "none"},
                        TextRow{"ToolMoves.h",
                                CommentLine({"Thread Start ", CommentPart::Whole(2)}),
                                "(Thread Start 2)"},
                        TextRow{"ToolMoves.h",
                                CommentLine({"dia ", CommentPart::Fixed(12.5, 5), "mm"}),
                                "(dia 12.50000mm)"},
                        TextRow{"ToolMoves.h",
                                CommentLine({"pitch ", CommentPart::General(0.25), "mm"}),
                                "(pitch 0.25mm)"},
                        TextRow{
                            "MoveWriter.h", CommentLine({"Pass ", CommentPart::Whole(2), " at X", CommentPart::Fixed(5.5, 5)}),
                            "(Pass 2 at X5.50000)"},
                        TextRow{"IniFile.h", std::string(1, LowerAscii('K')), "k"},
                        TextRow{"IniFile.h", std::string(1, LowerAscii('\xC4')), "\xC4"},
                        TextRow{"ControllerPresets.h", Preset("linuxcnc"), "LinuxCNC"},
                        TextRow{"ControllerPresets.h", Preset("GRBL"), "GRBL"},
                        TextRow{"ControllerPresets.h", Preset("x"), "none"},
                        TextRow{
                            "ProgramDialect.h",
                            GeneralText(WrittenZ(ProgramDialect{.zShift = 1.5}, 3.5)), "2"},
                        TextRow{"ProgramDialect.h", GeneralText(WrittenZ(ProgramDialect{}, 3.5)),
                                "3.5"},
                        TextRow{
                            "ControllerRules.h", Refusal("fanuc", 0, false, ""),
                            "Fanuc reads I and J only as incremental from the start point (C-P1): "
                            "the "
                            "Absolute centre mode would cut wrong arcs; choose C-P1 or No preset"},
                        TextRow{
                            "ControllerRules.h", Refusal("linuxcnc", 0, false, ""),
                            "LinuxCNC reads I and J as incremental from the start point (C-P1), or "
                            "as the "
                            "centre after G90.1: the Absolute centre mode without G90.1 would cut "
                            "wrong arcs; "
                            "choose C-P1, Absolute with Use G90.1 and G91.1 Codes, or No preset"},
                        TextRow{"ControllerRules.h", Refusal("grbl", 1, true, "").substr(0, 41),
                                "GRBL does not read G90.1 and G91.1: turn "},
                        TextRow{"ControllerRules.h",
                                Refusal("fanuc", 1, false, "G0 Z50 (50%)").substr(0, 87),
                                "The G Code Header holds \"%\", which Fanuc takes as a command or "
                                "as the end of "
                                "the record"},
                        TextRow{"ProgramDialect.h", GeneralText(RoundedTo(1.23456, 3)), "1.235"},
                        TextRow{"ProgramDialect.h", GeneralText(RoundedTo(-0.0004, 3)), "0"},
                        TextRow{"ProgramDialect.h", Comment("(Abs co-ords, pos'ns)", "fanuc"),
                                "(ABS CO-ORDS, POS NS)"},
                        TextRow{
                            "ProgramDialect.h",
                            Comment("(11.5519 mm; cut to 0.45 in)", "fanuc"),
                            "(11.5519 MM CUT TO 0.45 IN)"},
                        TextRow{"ProgramDialect.h", Comment("( 'quoted' )", "fanuc"), "(QUOTED)"},
                        TextRow{"ProgramDialect.h", Comment("(Tool Dia 6mm)", "sinumerik"),
                                "; Tool Dia 6mm"},
                        TextRow{
                            "ProgramDialect.h",
                            Comment("(Siemens Sinumerik (ISO dialect) reads it)", "sinumerik"),
                            "; Siemens Sinumerik ISO dialect reads it"},
                        TextRow{
                            "ProgramDialect.h",
                            std::to_string(CountedCharacters("G0 X1.000 (to the hole)")), "8"},
                        TextRow{
                            "ProgramDialect.h",
                            [] {
                              std::string moving;
                              for (const char* line : {"G0 X1.000 Y2", "G53 G0 Z0", "(Move to X0)",
                                                       "G91 ; Z up", "M2"})
                                moving += MovesTheTool(line) ? '1' : '0';
                              return moving;
                            }(),
                            "11000"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("M12x1.25")),
                                "M12x1.25"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("m12 X 1.25")),
                                "M12x1.25"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("M12")), "M12"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("M12x1.75")),
                                "M12"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("M12x1.3")),
                                "none"},
                        TextRow{"StandardSizes.h", Designation(FindStandardSize("M13")), "none"},
                        TextRow{"StandardSizes.h", Designations(NearestStandardSizes("M13")),
                                "M11;M12;M14;"},
                        TextRow{"StandardSizes.h", Designations(NearestStandardSizes("M12x1.3")),
                                "M12x1.5;M12x1.25;M12x1;"},
                        TextRow{"StandardSizes.h", FilterKeeps("M12"),
                                "M12;M12x1.5;M12x1.25;M12x1;"},
                        TextRow{"StandardSizes.h", FilterKeeps("m12x1.7"), "M12;"},
                        TextRow{"StandardSizes.h", Note(12, 1.3, 1),
                                "M12 with pitch 1.3 is not a standard ISO metric thread"},
                        TextRow{"StandardSizes.h", Note(12, 3.5, 2), "nothing"}),
    [](const ::testing::TestParamInfo<TextRow>& info) {
      std::string name = std::to_string(info.index) + "_";
      for (const char c : std::string_view(info.param.header)) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
      }
      return name;
    });

// --- numbers ------------------------------------------------------------------------------------

struct NumberRow {
  const char* example;
  double actual;
  double expected;
};

class NumberExamples : public ::testing::TestWithParam<NumberRow> {};

TEST_P(NumberExamples, HoldTrue) {
  EXPECT_NEAR(GetParam().actual, GetParam().expected, 1e-9) << GetParam().example;
}

ToolMove Arc(Point3 start, Point3 end, Point2 centre, bool clockwise) {
  ToolMove move;
  move.kind = MoveKind::Arc;
  move.start = start;
  move.end = end;
  move.centre = centre;
  move.clockwise = clockwise;
  return move;
}

ThreadJob FeedJob() {
  ThreadJob job;
  job.F = 100;
  job.D = 12;
  return job;
}

ThreadJob PassJob(bool equalArea) {
  ThreadJob job;
  job.Passes = 2;
  job.EqualChipArea = equalArea;
  return job;
}

double PassRadiusOf(bool equalArea, std::size_t pass) {
  return PassRadii(PassJob(equalArea), 4, 5).at(pass).radius;
}

ThreadOutline OutlineOf(double D, double P, std::int32_t N) {
  ThreadJob job;
  job.D = D;
  job.P = P;
  job.N = N;
  job.L = 20;
  job.TeethRows = 10;
  return ThreadOutlineOf(job, {});
}

INSTANTIATE_TEST_SUITE_P(
    Headers, NumberExamples,
    ::testing::Values(
        NumberRow{"ThreadPitch: P 3, N 2", ThreadPitch(PitchJob(3, 2)), 1.5},
        NumberRow{"ThreadPitch: P 1.5, N 1", ThreadPitch(PitchJob(1.5, 1)), 1.5},
        NumberRow{"CentreTypeFromInteger(300)", static_cast<double>(CentreTypeFromInteger(300)),
                  44},
        NumberRow{"CentreTypeFromInteger(200)", static_cast<double>(CentreTypeFromInteger(200)),
                  -56},
        NumberRow{"CentreTypeFromInteger(-1)", static_cast<double>(CentreTypeFromInteger(-1)), -1},
        NumberRow{"ArcSweep: clockwise (5, 0) to (0, 5) about (0, 0)",
                  ArcSweep(Arc({5, 0, 0}, {0, 5, 0}, {0, 0}, true)), 3 * std::numbers::pi / 2},
        NumberRow{"MoveLength: a whole turn of radius 1 falling 1",
                  MoveLength(Arc({1, 0, 1}, {1, 0, 0}, {0, 0}, true)),
                  std::sqrt(4 * std::numbers::pi * std::numbers::pi + 1)},
        NumberRow{"PassRadii: equal depth, pass 1", PassRadiusOf(false, 0), 4.5},
        NumberRow{"PassRadii: equal depth, pass 2", PassRadiusOf(false, 1), 5},
        NumberRow{"PassRadii: equal area, pass 1", PassRadiusOf(true, 0), 4.70710678118654},
        NumberRow{"PassRadii: equal area, pass 2", PassRadiusOf(true, 1), 5},
        NumberRow{"CentreFeed: F 100, D 12, radius 3", CentreFeed(FeedJob(), 3), 50},
        NumberRow{"ThreadOutlineOf: M12x1.75, major", OutlineOf(12, 1.75, 1).majorDiameter, 12},
        NumberRow{"ThreadOutlineOf: M12x1.75, minor", OutlineOf(12, 1.75, 1).minorDiameter,
                  12 - 1.08254 * 1.75},
        NumberRow{"ThreadOutlineOf: M12x1.75, bottom", OutlineOf(12, 1.75, 1).bottomZ, -20},
        NumberRow{"ThreadOutlineOf: P 3, N 2, tooth pitch", OutlineOf(12, 3, 2).toothPitch, 1.5},
        NumberRow{"ThreadOutlineOf: P 3, N 2, minor", OutlineOf(12, 3, 2).minorDiameter,
                  12 - 1.08254 * 1.5},
        NumberRow{"ThreadOutlineOf: P 3, N 2, tooth depth", OutlineOf(12, 3, 2).toothDepth,
                  1.08254 * 1.5}));

// --- what throws, and what the reading does ------------------------------------------------------

TEST(RealExamples, FaultsThrowAndExtendedPrecisionCarries) {
  EXPECT_THROW(static_cast<void>(Real(1) / Real(0)), ArithmeticError);
  EXPECT_THROW(static_cast<void>(Real(0) / Real(0)), ArithmeticError);
  EXPECT_THROW(static_cast<void>(Sqrt(Real(-1))), ArithmeticError);
  const Real huge = Real(1e300) * 1e300;
  EXPECT_THROW(static_cast<void>(huge.Stored()), ArithmeticError);
}

TEST(PositionTextExamples, PairsAreReadWhole) {
  EXPECT_EQ(PositionFromText("80,20"), (Position{80, 20}));
  EXPECT_EQ(PositionFromText(" -1.5 ; 2e1 "), (Position{-1.5, 20}));
  EXPECT_EQ(PositionFromText("80"), std::nullopt);
  EXPECT_EQ(PositionFromText("1,2,3"), std::nullopt);
}

TEST(IniFileExamples, ValuesAreFoundAndSetInPlace) {
  const std::string text = "[Tool]\r\n toolD = 6.35 \r\nName=\"  G0  \"\r\n";
  const IniFile file(text);
  EXPECT_EQ(file.Value("TOOL", "TOOLD"), std::optional<std::string>("6.35"));
  EXPECT_EQ(file.Value("Tool", "Name"), std::optional<std::string>("  G0  "));
  EXPECT_EQ(file.Value("Tool", "L"), std::nullopt);
  EXPECT_TRUE(EqualNoCase("Tool", "TOOL"));
  EXPECT_EQ(TrimBlanks(" \tKey = 1 "), "Key = 1");
  IniFile changed(text);
  changed.SetValue("tool", "toolD", "7");
  EXPECT_EQ(changed.Text(), "[Tool]\r\n toolD =7\r\nName=\"  G0  \"\r\n");
  IniFile added(text);
  added.SetValue("Tool", "L", "10");
  EXPECT_EQ(added.Text(), text + "L=10\r\n");
  IniFile section(text);
  section.SetValue("GCode", "Footer", "M2");
  EXPECT_EQ(section.Text(), text + "\r\n[GCode]\r\nFooter=M2\r\n");
}

TEST(JobFieldsExamples, HelpLinesAreBuiltFromTheirTables) {
  const auto meaning = [](std::string_view member) {
    for (const JobFieldRow& row : kJobFields) {
      if (row.member == member) return OptionMeaning(row);
    }
    return std::string("no row");
  };
  EXPECT_EQ(meaning("Passes"), "number of radial passes, each deeper than the last (1 to 10)");
  EXPECT_EQ(meaning("Fit"), "thread fit: 0 exact size, 1 close, 2 medium, 3 free");
  EXPECT_EQ(meaning("CentreType"),
            "arc centre mode: 0 Absolute, 1 C-P1, 2 P1-C, 3 C-P2, 4 P2-C (other values as a "
            "stored value)");
}

FieldTexts Texts() { return TextsFromJob(ThreadJob{}); }

TEST(JobFieldsExamples, ReadingEchoesAndCorrects) {
  {
    ThreadJob job;
    FieldTexts texts = Texts();
    TextOf(texts, Field::toolD) = "6.00";
    TextOf(texts, Field::D) = "";
    JobReading reading;
    ReadJob(job, texts, kBorevane, {}, reading);
    EXPECT_EQ(job.toolDText, "6.00");
    EXPECT_EQ(job.D, 12);
    EXPECT_EQ(job.DText, "12");
  }
  {
    ThreadJob job;
    FieldTexts texts = Texts();
    TextOf(texts, Field::toolD) = "6,35";
    JobReading reading;
    ReadJob(job, texts, kBorevane, {}, reading);
    EXPECT_EQ(job.toolD, 635);
    EXPECT_EQ(job.toolDText, "635");
  }
  {
    ThreadJob job;
    FieldTexts texts = Texts();
    TextOf(texts, Field::toolD) = "6";
    TextOf(texts, Field::D) = "1";
    TextOf(texts, Field::P) = "1";
    TextOf(texts, Field::N) = "1";
    TextOf(texts, Field::SA) = "-45";
    JobReading reading;
    ReadJob(job, texts, kBorevane, {}, reading);
    EXPECT_EQ(GeneralText(job.D), "7.515544457");
    EXPECT_EQ(job.DText, "7.515544457");
    EXPECT_EQ(job.SA, 315);
    ASSERT_EQ(reading.rewrites.size(), 1U);
    EXPECT_EQ(reading.rewrites[0].field, Field::SA);
    EXPECT_EQ(reading.rewrites[0].text, "315");
    EXPECT_TRUE(IsCorrected(reading, Field::D));
    UndoCorrections(job, reading);  // the JobFields.h example of UndoCorrections
    EXPECT_EQ(job.D, 1);
    EXPECT_EQ(job.SA, 315);
  }
}

void NoProgramGenerator(const ThreadJob& /*job*/, ProgramListing& listing) { listing.Clear(); }
ThreadGeometry NoGeometry(const ThreadJob& /*job*/) { return {}; }

TEST(RecalculationExamples, NoPitchIsNoProgramAndAFaultFails) {
  ThreadJob job;
  FieldTexts texts = Texts();
  TextOf(texts, Field::P) = "0";
  ProgramListing listing;
  const Recalculation none =
      RecalculateJob(job, texts, kStudvane, {}, NoProgramGenerator, NoGeometry, &listing);
  EXPECT_EQ(none.noProgram, std::optional<std::string>("No program: the pitch P is 0"));
  EXPECT_FALSE(none.failed);
  EXPECT_FALSE(none.HasProgram());

  ThreadJob negative;
  TextOf(texts, Field::P) = "-1";
  const Recalculation refused =
      RecalculateJob(negative, texts, kStudvane, {}, NoProgramGenerator, NoGeometry, nullptr);
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.noProgram,
            std::optional<std::string>(JobErrorMessage(JobError::NegativePitch)));
  EXPECT_TRUE(refused.warnings.empty());
}

}  // namespace
}  // namespace vane::core
