// The cutter library file: what it reads, what it skips with a note, and that a save never
// loses a line the user had.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/job/JobFields.h"
#include "core/settings/CutterLibrary.h"
#include "tests/RowName.h"
#include "tests/settings/TempFolder.h"

namespace vane::core {
namespace {

std::vector<std::string> Names(const CutterLibrary& library) {
  std::vector<std::string> names;
  for (const Cutter& cutter : library.cutters) names.push_back(cutter.name);
  return names;
}

// Two cutters written by hand, as a user would: the text of the file is the one the reader
// expects back, keys in their order, numbers with a point.
TEST(CutterLibrary, WritesOneSectionPerCutterAndReadsItBack) {
  CutterLibrary library;
  library.cutters.push_back({"Vargus 10 rows", 6.35, 4, 20, 0.75, 10, 1.5, 3, {}});
  library.cutters.push_back({"single M3", 2.4, 1.8, 6, 0.2, 1, 0, 12, {}});
  const std::string text = CutterLibraryText(library);
  EXPECT_EQ(text,
            "[Vargus 10 rows]\r\nTD=6.35\r\nTD1=4\r\nTL=20\r\nTL1=0.75\r\nTeethRows=10\r\n"
            "ToothPitch=1.5\r\nToolNumber=3\r\n\r\n"
            "[single M3]\r\nTD=2.4\r\nTD1=1.8\r\nTL=6\r\nTL1=0.2\r\nTeethRows=1\r\n"
            "ToothPitch=0\r\nToolNumber=12\r\n");
  const CutterLibrary read = CutterLibraryFromText(text);
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(Names(read), Names(library));
  const Cutter& first = read.cutters[0];
  EXPECT_EQ(first.toolD, 6.35);
  EXPECT_EQ(first.toolL1, 0.75);
  EXPECT_EQ(first.teethRows, 10);
  EXPECT_EQ(first.toothPitch, 1.5);
  EXPECT_EQ(first.toolN, 3);
  EXPECT_EQ(CutterLibraryText(read), text);
}

// Each file holds one fault before a good cutter "B": the good one is read, the fault is
// noted once, and every line of the fault is in the text written back.
struct FaultRow {
  const char* name;
  const char* text;
  std::vector<std::string> cutters;
  const char* note;               // a part of the one note
  std::vector<std::string> kept;  // lines that must be written back
};

const FaultRow kFaultRows[] = {
    {"a value that is not a number",
     "[A]\nTD=6,35mm\nTD1=4\nTL=12\nTL1=1\n",
     {"B"},
     "TD '6,35mm' cannot be read",
     {"[A]", "TD=6,35mm", "TD1=4"}},
    {"no TL1", "[A]\nTD=6\nTD1=4\nTL=12\n", {"B"}, "it has no TL1", {"[A]", "TD=6", "TL=12"}},
    {"no teeth",
     "[A]\nTD=6\nTD1=4\nTL=12\nTL1=1\nTeethRows=0\n",
     {"B"},
     "TeethRows '0' cannot be read",
     {"[A]", "TeethRows=0"}},
    {"a negative tooth pitch",
     "[A]\nTD=6\nTD1=4\nTL=12\nTL1=1\nTeethRows=10\nToothPitch=-1.75\n",
     {"B"},
     "ToothPitch '-1.75' cannot be read",
     {"[A]", "ToothPitch=-1.75"}},
    {"a name twice",
     "[B]\nTD=7\nTD1=4\nTL=12\nTL1=1\n",
     {"B"},
     "a cutter of that name comes before it",
     {"[B]\r\nTD=5"}},
    {"no name", "[ ]\nTD=6\nTD1=4\nTL=12\nTL1=1\n", {"B"}, "a cutter needs a name", {"[ ]"}},
    {"a line that is not key=value",
     "[A]\nTD=6\nTD1=4\nTL=12\nTL1=1\nTD 7\n",
     {"A", "B"},
     "'TD 7' is not key=value",
     {"TD 7"}},
    {"text before the first cutter",
     "cutters of the shop\n[A]\nTD=6\nTD1=4\nTL=12\nTL1=1\n",
     {"A", "B"},
     "'cutters of the shop' stands before the first cutter",
     {"cutters of the shop"}},
};

class CutterLibraryFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(CutterLibraryFault, IsSkippedWithANoteAndKept) {
  const FaultRow& row = GetParam();
  const std::string good = "[B]\nTD=5\nTD1=3\nTL=10\nTL1=1\n";
  const CutterLibrary library = CutterLibraryFromText(row.text + good);
  EXPECT_EQ(Names(library), row.cutters);
  ASSERT_EQ(library.notes.size(), 1U);
  EXPECT_NE(library.notes[0].find(row.note), std::string::npos) << library.notes[0];
  EXPECT_NE(library.notes[0].find("it stays in the file"), std::string::npos);
  const std::string written = CutterLibraryText(library);
  for (const std::string& line : row.kept)
    EXPECT_NE(written.find(line + "\r\n"), std::string::npos) << line << " in\n" << written;
  // Read again, the written text says the same and keeps the same.
  const CutterLibrary again = CutterLibraryFromText(written);
  EXPECT_EQ(Names(again), row.cutters);
  EXPECT_EQ(again.notes.size(), 1U);
  EXPECT_EQ(CutterLibraryText(again), written);
}

INSTANTIATE_TEST_SUITE_P(SkipsUnreadableLinesAndSections, CutterLibraryFault,
                         ::testing::ValuesIn(kFaultRows), tests::ByRowName{});

// Keys this program does not know, comments, quotes, blanks, a comma and any case are read as
// Data.ini's reader reads them (the first of two TD counts); optional keys take their defaults.
// A chosen cutter sets the five tool values and the teeth, and nothing else of the job.
TEST(CutterLibrary, ACutterAppliedToAJobGivesItsToolAndTeethOnly) {
  ThreadJob job;
  job.D = 20;
  job.toolN = 9;
  const ThreadJob before = job;
  ApplyCutter(job, {.name = "M6 rows 4",
                    .toolD = 5.5,
                    .toolD1 = 3.25,
                    .toolL = 22,
                    .toolL1 = 0.75,
                    .teethRows = 4,
                    .toothPitch = 1.5,
                    .toolN = 3});
  EXPECT_EQ(job.toolD, 5.5);
  EXPECT_EQ(job.toolD1, 3.25);
  EXPECT_EQ(job.toolL, 22);
  EXPECT_EQ(job.toolL1, 0.75);
  EXPECT_EQ(job.toolN, 3);
  EXPECT_EQ(job.TeethRows, 4);
  EXPECT_EQ(job.ToothPitch, 1.5);
  ThreadJob rest = job;
  rest.toolD = before.toolD;
  rest.toolD1 = before.toolD1;
  rest.toolL = before.toolL;
  rest.toolL1 = before.toolL1;
  rest.toolN = before.toolN;
  rest.TeethRows = before.TeethRows;
  rest.ToothPitch = before.ToothPitch;
  for (const JobFieldRow& row : kJobFields)
    EXPECT_EQ(MemberText(row, rest), MemberText(row, before)) << row.member;
}

TEST(CutterLibrary, ReadsAFileEditedByHand) {
  const CutterLibrary library = CutterLibraryFromText(
      "\xEF\xBB\xBF; the shop's mills\r\n[ Vargus 10 rows ]\r\n td = \"6,35\" \r\nTD1=4\r\n"
      "tl=20\r\nTL1=0.75\r\nMaker=Vargus\r\nTD=7\r\n");
  EXPECT_TRUE(library.notes.empty());
  ASSERT_EQ(Names(library), std::vector<std::string>{"Vargus 10 rows"});
  const Cutter& cutter = library.cutters[0];
  EXPECT_EQ(cutter.toolD, 6.35);
  EXPECT_EQ(cutter.toolL, 20);
  EXPECT_EQ(cutter.teethRows, 1);
  EXPECT_EQ(cutter.toothPitch, 0);
  const std::string written = CutterLibraryText(library);
  EXPECT_NE(written.find("ToolNumber=0\r\nMaker=Vargus\r\nTD=7\r\n"), std::string::npos)
      << "a key of its own and a second TD stay, after the keys read";
  EXPECT_NE(written.find("; the shop's mills\r\n"), std::string::npos) << written;
}

// Found by the fuzz target: a byte-order mark was read but not written, so a line that began
// with a second one lost it at the next save.
TEST(CutterLibrary, AByteOrderMarkIsWrittenBackAndALineAfterItKeepsItsOwn) {
  const std::string text = "\xEF\xBB\xBF\xEF\xBB\xBFnote\r\n[A]\r\nTD=6\r\n";
  const std::string saved = CutterLibraryText(CutterLibraryFromText(text));
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF\xEF\xBB\xBFnote\r\n")) << saved;
  EXPECT_EQ(CutterLibraryText(CutterLibraryFromText(saved)), saved);
}

TEST(CutterLibrary, FindsNamesAndNamesTheNearest) {
  CutterLibrary library;
  for (const char* name : {"M3 single", "Vargus 10 rows", "Vargus 5 rows", "M12 mill"})
    library.cutters.push_back({name, 6, 4, 12, 1, 1, 0, 0, {}});
  EXPECT_EQ(FindCutter(library, " vargus 10 ROWS ")->name, "Vargus 10 rows");
  EXPECT_EQ(FindCutter(library, "Vargus"), nullptr);
  EXPECT_EQ(NearestCutterNames(library, "vargus 10"),
            (std::vector<std::string>{"Vargus 10 rows", "Vargus 5 rows", "M3 single"}));
  struct Row {
    const char* name;
    bool accepted;
  };
  for (const Row row : {Row{"M6 mill", true}, Row{"m3 SINGLE", false}, Row{"  ", false},
                        Row{"a]b", false}, Row{"[x", false}, Row{";x", false}}) {
    EXPECT_EQ(CutterNameProblem(library, row.name).empty(), row.accepted) << row.name;
  }
  EXPECT_EQ(CutterNameProblem(library, "m3 single", &library.cutters[0]), "") << "renamed itself";
}

// The library goes beside Data.ini, replaced whole; a file that cannot be replaced stays as it
// was and the save says so.
TEST(CutterLibrary, SavesBesideTheSettingsAndKeepsAFileItCannotReplace) {
  const testing::TempFolder folder;
  const std::filesystem::path path = CutterLibraryPath(folder / "Data.ini");
  EXPECT_EQ(path, folder / "Cutters.ini");
  CutterLibrary library = CutterLibraryFromText("junk\n");
  library.cutters.push_back({"A", 6, 4, 12, 1, 3, 0, 7, {}});
  SaveCutterLibrary(library, path);
  EXPECT_EQ(testing::ReadBytes(path), CutterLibraryText(library));
  EXPECT_EQ(Names(LoadCutterLibrary(path)), std::vector<std::string>{"A"});

  std::filesystem::create_directory(folder / "folder.ini");
  EXPECT_THROW(SaveCutterLibrary(library, folder / "folder.ini"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.ini"));
  EXPECT_TRUE(LoadCutterLibrary(folder / "missing.ini").cutters.empty());
}

}  // namespace
}  // namespace vane::core
