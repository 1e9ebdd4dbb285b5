#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings/IniFile.h"
#include "tests/RowName.h"
#include "tests/settings/TempFolder.h"

namespace vane::core {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(IniFileTest, TheExamplesOfTheHeaderHold) {
  IniFile ini("[Tool]\r\n toolD = 6.35 \r\nName=\"  G0  \"\r\n");
  EXPECT_EQ(ini.Value("TOOL", "TOOLD"), "6.35");
  EXPECT_EQ(ini.Value("Tool", "Name"), "  G0  ");
  EXPECT_EQ(ini.Value("Tool", "L"), std::nullopt);
  ini.SetValue("tool", "toolD", "7");
  ini.SetValue("Tool", "L", "10");
  ini.SetValue("GCode", "Footer", "M2");
  EXPECT_EQ(ini.Text(),
            "[Tool]\r\n toolD =7\r\nName=\"  G0  \"\r\nL=10\r\n\r\n[GCode]\r\nFooter=M2\r\n");
}

struct ReadRow {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

const ReadRow kReadRows[] = {
    {"CR LF", "[Tool]\r\nD=6.35\r\nL=12\r\n", "Tool", "L", "12"},
    {"LF only", "[Tool]\nD=6.35\nL=12\n", "Tool", "D", "6.35"},
    {"no final line end", "[Tool]\r\nD=6.35", "Tool", "D", "6.35"},
    {"lone CR at the very end", "[Tool]\r\nD=6.35\r", "Tool", "D", "6.35"},
    {"byte-order mark before the first section", "\xEF\xBB\xBF[Tool]\r\nD=7\r\n", "Tool", "D", "7"},
    {"section and key in another case", "[TOOL]\r\nd=7\r\n", "tool", "D", "7"},
    {"blanks and tabs around name, key and value", "  [ Tool ]\r\n \t D \t= 7 \t\r\n", "Tool", "D",
     "7"},
    {"blank inside the key", "[Corvalin]\r\nUse G90.1=0\r\n", "Corvalin", "use g90.1", "0"},
    {"double quotes removed", "[GCode]\r\nHeader=\"  G0  \"\r\n", "GCode", "Header", "  G0  "},
    {"single quotes removed", "[GCode]\r\nHeader=' x '\r\n", "GCode", "Header", " x "},
    {"unequal quotes kept", "[GCode]\r\nHeader=\"x'\r\n", "GCode", "Header", "\"x'"},
    {"lone quote kept", "[GCode]\r\nHeader=\"\r\n", "GCode", "Header", "\""},
    {"second = belongs to the value", "[GCode]\r\nHeader=a=b\r\n", "GCode", "Header", "a=b"},
    {"empty value", "[GCode]\r\nFooter=\r\n", "GCode", "Footer", ""},
    {"first of two equal keys", "[Tool]\r\nD=1\r\nD=2\r\n", "Tool", "D", "1"},
    {"first of two equal sections", "[Tool]\r\nD=1\r\n[Tool]\r\nD=2\r\nL=3\r\n", "Tool", "L",
     std::nullopt},
    {"key of the same name in another section", "[Other]\r\nD=1\r\n[Tool]\r\nL=3\r\n", "Tool", "D",
     std::nullopt},
    {"section name is a prefix", "[Tool2]\r\nD=1\r\n", "Tool", "D", std::nullopt},
    {"key before any section", "D=1\r\n[Tool]\r\n", "Tool", "D", std::nullopt},
    {"commented-out key", "[Tool]\r\n;D=1\r\n", "Tool", "D", std::nullopt},
    {"line without =", "[Tool]\r\nD\r\n", "Tool", "D", std::nullopt},
    {"missing section", "[Tool]\r\nD=1\r\n", "GCode", "D", std::nullopt},
    {"empty file", "", "Tool", "D", std::nullopt},
    {"section without closing bracket", "[Tool\r\nD=1\r\n", "Tool", "D", "1"},
    {"garbage and NUL bytes around the section",
     std::string("\x01\xff\x00zz\r\n[Tool]\r\n\x00\x00=\r\nD=5\r\n", 24), "Tool", "D", "5"},
    {"bare CR inside a line is no line end", "[Tool]\rD=1\r\n", "Tool", "D", std::nullopt},
};

class IniFileRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(IniFileRead, FindsValuesTheWayThePrivateProfileReaderDoes) {
  const ReadRow& row = GetParam();
  EXPECT_EQ(IniFile(row.text).Value(row.section, row.key), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileRead, ::testing::ValuesIn(kReadRows), tests::ByRowName{});

TEST(IniFileTest, CutsLongValuesTo2047Characters) {
  const std::string stored(3000, 'x');
  const IniFile ini("[GCode]\r\nHeader=" + stored + "\r\nFooter=M2\r\n");
  EXPECT_EQ(ini.Value("GCode", "Header"), std::string(2047, 'x'));
  EXPECT_EQ(ini.Value("GCode", "Footer"), "M2");
}

struct UpdateRow {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::string value;
  std::string after;
};

const UpdateRow kUpdateRows[] = {
    {"value replaced, spelling and blanks before = kept",
     "; tools\r\n[Tool]\r\n TOOLD = 6.35 \r\nL=1\r\n", "Tool", "toolD", "7",
     "; tools\r\n[Tool]\r\n TOOLD =7\r\nL=1\r\n"},
    {"value replaced in a LF file without final line end", "[Tool]\nD=1", "Tool", "D", "22",
     "[Tool]\nD=22"},
    {"new key after the last key of its section, before comment and blank line",
     "[Tool]\r\nD=1\r\n; note\r\n\r\n[Other]\r\nX=1\r\n", "Tool", "L", "5",
     "[Tool]\r\nD=1\r\nL=5\r\n; note\r\n\r\n[Other]\r\nX=1\r\n"},
    {"a line without = counts as a key", "[Tool]\r\nD\r\n\r\n", "Tool", "L", "5",
     "[Tool]\r\nD\r\nL=5\r\n\r\n"},
    {"new key after a comment-only section's name", "[Tool]\r\n; none yet\r\n", "Tool", "L", "5",
     "[Tool]\r\nL=5\r\n; none yet\r\n"},
    {"new key in an empty section", "[Tool]\r\n[Other]\r\n", "Tool", "L", "5",
     "[Tool]\r\nL=5\r\n[Other]\r\n"},
    {"new key at the end of a file without final line end", "[Tool]\r\nD=1", "Tool", "L", "5",
     "[Tool]\r\nD=1\r\nL=5\r\n"},
    {"new key after a lone CR at the very end", "[Tool]\r\nD=1\r", "Tool", "L", "5",
     "[Tool]\r\nD=1\r\nL=5\r\n"},
    {"new key in a LF file", "[Tool]\nD=1\n", "Tool", "L", "5", "[Tool]\nD=1\nL=5\n"},
    {"new key in the first of two equal sections", "[Tool]\r\nD=1\r\n[Tool]\r\nL=3\r\n", "Tool",
     "L", "5", "[Tool]\r\nD=1\r\nL=5\r\n[Tool]\r\nL=3\r\n"},
    {"new section after a blank line", "[Tool]\r\nD=1\r\n", "GCode", "Footer", "M2",
     "[Tool]\r\nD=1\r\n\r\n[GCode]\r\nFooter=M2\r\n"},
    {"new section after the file's own blank line", "[Tool]\r\nD=1\r\n\r\n", "GCode", "Footer",
     "M2", "[Tool]\r\nD=1\r\n\r\n[GCode]\r\nFooter=M2\r\n"},
    {"new section in a file without final line end", "; x", "GCode", "Footer", "M2",
     "; x\r\n\r\n[GCode]\r\nFooter=M2\r\n"},
    {"new section in a LF file", "; x\n", "GCode", "Footer", "M2", "; x\n\n[GCode]\nFooter=M2\n"},
    {"new section in an empty file", "", "GCode", "Footer", "M2", "[GCode]\r\nFooter=M2\r\n"},
    {"new section after a byte-order mark alone", "\xEF\xBB\xBF", "GCode", "Footer", "M2",
     "\xEF\xBB\xBF[GCode]\r\nFooter=M2\r\n"},
    {"blanks at the ends are quoted", "", "GCode", "Header", " G0 ",
     "[GCode]\r\nHeader=\" G0 \"\r\n"},
    {"a value in quotes is quoted again", "", "GCode", "Header", "'a'",
     "[GCode]\r\nHeader=\"'a'\"\r\n"},
    {"only the first line of a value", "", "GCode", "Header", "G0\nM30",
     "[GCode]\r\nHeader=G0\r\n"},
    {"empty value", "[GCode]\r\nFooter=M2\r\n", "GCode", "Footer", "", "[GCode]\r\nFooter=\r\n"},
};

class IniFileUpdate : public ::testing::TestWithParam<UpdateRow> {};

TEST_P(IniFileUpdate, UpdatesOneKeyAndKeepsEveryOtherByte) {
  const UpdateRow& row = GetParam();
  IniFile ini(row.before);
  ini.SetValue(row.section, row.key, row.value);
  EXPECT_EQ(ini.Text(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileUpdate, ::testing::ValuesIn(kUpdateRows), tests::ByRowName{});

struct RemoveRow {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::string after;
};

const RemoveRow kRemoveRows[] = {
    {"the key's line alone, any spelling", "[Own]\r\nD=1\r\n finishonly = 1\r\nL=2\r\n", "Own",
     "FinishOnly", "[Own]\r\nD=1\r\nL=2\r\n"},
    {"the last line without a line end", "[Own]\nD=1\nFinishOnly=1", "Own", "FinishOnly",
     "[Own]\nD=1\n"},
    {"every line of a key written twice", "[Own]\r\nK=1\r\nD=1\r\nK=2\r\n", "Own", "K",
     "[Own]\r\nD=1\r\n"},
    {"the same key of another section stays", "[Other]\r\nK=1\r\n[Own]\r\nK=1\r\n", "Own", "K",
     "[Other]\r\nK=1\r\n[Own]\r\n"},
    {"a missing key changes nothing", "[Own]\r\nD=1\r\n", "Own", "K", "[Own]\r\nD=1\r\n"},
    {"a comment naming the key stays", "[Own]\r\n; K=1\r\n", "Own", "K", "[Own]\r\n; K=1\r\n"},
};

class IniFileRemove : public ::testing::TestWithParam<RemoveRow> {};

TEST_P(IniFileRemove, RemovesTheKeysLinesAndKeepsEveryOtherByte) {
  const RemoveRow& row = GetParam();
  IniFile ini(row.before);
  ini.RemoveKey(row.section, row.key);
  EXPECT_EQ(ini.Text(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileRemove, ::testing::ValuesIn(kRemoveRows), tests::ByRowName{});

struct SetRow {
  const char* name;
  std::string value;
  std::string readBack;
};

const SetRow kSetRows[] = {
    {"plain", "G0 X0", "G0 X0"},
    {"blanks at both ends", "  G0  ", "  G0  "},
    {"tab at the end", "G0\t", "G0\t"},
    {"CR at the end", "G0\r", "G0\r"},
    {"double quotes around", "\"G0\"", "\"G0\""},
    {"a lone quote", "\"", "\""},
    {"an = inside", "a=b", "a=b"},
    {"a semicolon first", ";x", ";x"},
    {"a bracket first", "[x]", "[x]"},
    {"two lines", "G0\nG1", "G0"},
    {"3000 characters", std::string(3000, 'y'), std::string(2047, 'y')},
};

// Each value set in a file of CR LF lines and in one of LF lines.
class IniFileSet : public ::testing::TestWithParam<std::tuple<SetRow, const char*>> {};

TEST_P(IniFileSet, GivesBackWhatWasSet) {
  const auto& [row, lineEnd] = GetParam();
  IniFile ini(std::string("[GCode]") + lineEnd + "Header=old" + lineEnd + "Footer=M2");
  ini.SetValue("GCode", "Header", row.value);
  ini.SetValue("GCode", "Extra", row.value);
  EXPECT_EQ(ini.Value("GCode", "Header"), row.readBack);
  EXPECT_EQ(ini.Value("GCode", "Extra"), row.readBack);
  EXPECT_EQ(ini.Value("GCode", "Footer"), "M2");
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileSet,
                         ::testing::Combine(::testing::ValuesIn(kSetRows),
                                            ::testing::Values("\r\n", "\n")),
                         [](const ::testing::TestParamInfo<IniFileSet::ParamType>& info) {
                           const SetRow& row = std::get<0>(info.param);
                           const std::string lineEnd = std::get<1>(info.param);
                           return tests::RowName(row.name) + (lineEnd == "\n" ? "_LF" : "_CRLF");
                         });

TEST(IniFileTest, ReadsNothingFromWhatIsNotAReadableFile) {
  const TempFolder folder;
  std::filesystem::create_directory(folder / "Data.ini");
  EXPECT_EQ(IniFile::Read(folder / "Data.ini").Text(), "");
  EXPECT_EQ(IniFile::Read(folder / "missing.ini").Text(), "");
  EXPECT_EQ(IniFile::Read(folder / "missing" / "Data.ini").Text(), "");
}

TEST(IniFileTest, ReadsForAnUpdateOnlyWhatCanBeWrittenBackWhole) {
  const TempFolder folder;
  WriteBytes(folder / "Data.ini", "[Tool]\nD=1\n");
  std::filesystem::create_directory(folder / "Folder.ini");
  EXPECT_EQ(IniFile::ReadForUpdate(folder / "Data.ini").Text(), "[Tool]\nD=1\n");
  EXPECT_EQ(IniFile::ReadForUpdate(folder / "missing.ini").Text(), "");
  try {
    (void)IniFile::ReadForUpdate(folder / "Folder.ini");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + (folder / "Folder.ini").string());
  }
}

TEST(IniFileTest, ReadsAFileOfManyMegabytes) {
  const TempFolder folder;
  std::string bytes(16u << 20, 'z');  // one 16 MiB line of garbage, then the section
  bytes += "\r\n[Tool]\r\nD=9\r\n";
  WriteBytes(folder / "Data.ini", bytes);
  const IniFile ini = IniFile::Read(folder / "Data.ini");
  EXPECT_EQ(ini.Text().size(), bytes.size());
  EXPECT_EQ(ini.Value("Tool", "D"), "9");
}

TEST(IniFileTest, WritesTheBytesAndKeepsPermissionsAndNoTemporaryFile) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  IniFile("[New]\r\nA=1\r\n").Write(path);
  EXPECT_EQ(ReadBytes(path), "[New]\r\nA=1\r\n");

  ::chmod(path.c_str(), 0640);
  IniFile("[New]\r\nA=2\r\n").Write(path);
  EXPECT_EQ(ReadBytes(path), "[New]\r\nA=2\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(testing::EntryCount(folder.Path()), 1);
}

TEST(IniFileTest, WritesThroughASymbolicLink) {
  const TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  WriteBytes(folder / "real" / "Data.ini", "old");
  std::filesystem::create_symlink(folder / "real" / "Data.ini", folder / "Data.ini");
  IniFile("new").Write(folder / "Data.ini");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "Data.ini"));
  EXPECT_EQ(ReadBytes(folder / "real" / "Data.ini"), "new");
}

// Tests run as root, who may write a read-only file; these paths fail for root too.
struct FailedWriteRow {
  const char* name;
  std::filesystem::path path;  // inside a folder holding a file "plain" and a folder "Data.ini"
};

const FailedWriteRow kFailedWriteRows[] = {
    {"a folder stands where the file should", "Data.ini"},
    {"the parent is a regular file", std::filesystem::path("plain") / "Data.ini"},
    {"the folder does not exist", std::filesystem::path("missing") / "Data.ini"},
};

class IniFileFailedWrite : public ::testing::TestWithParam<FailedWriteRow> {};

TEST_P(IniFileFailedWrite, NamesTheFullPathAndLeavesTheFolderAsItWas) {
  const TempFolder folder;
  WriteBytes(folder / "plain", "not a folder");
  std::filesystem::create_directory(folder / "Data.ini");
  const std::filesystem::path path = folder.Path() / GetParam().path;
  try {
    IniFile("[Tool]\r\nD=1\r\n").Write(path);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
  }
  EXPECT_EQ(testing::EntryCount(folder.Path()), 2);
  EXPECT_EQ(ReadBytes(folder / "plain"), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(Rows, IniFileFailedWrite, ::testing::ValuesIn(kFailedWriteRows),
                         tests::ByRowName{});

TEST(IniFileTest, FailedWriteLeavesAnImmutableFileUntouched) {
  const TempFolder folder;
  const auto path = folder / "Data.ini";
  WriteBytes(path, "[Tool]\r\nD=1\r\n");
  const std::string lock = "chattr +i '" + path.string() + "' 2>/dev/null";
  if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "chattr +i is not available here";
  EXPECT_THROW(IniFile("[Tool]\r\nD=2\r\n").Write(path), std::runtime_error);
  const std::string unlock = "chattr -i '" + path.string() + "'";
  ASSERT_EQ(std::system(unlock.c_str()), 0);
  EXPECT_EQ(ReadBytes(path), "[Tool]\r\nD=1\r\n");
  EXPECT_EQ(testing::EntryCount(folder.Path()), 1);
}

}  // namespace
}  // namespace vane::core
