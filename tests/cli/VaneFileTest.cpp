// The files vane touches: the program file it replaces only on success, and the settings file
// it reads and never writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorkedJobs.h"
#include "tests/FileKinds.h"
#include "tests/RowName.h"

namespace vane::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built vane program as a separate process in temporary folders and checks what it does
// to the files around it. The tests lay out a folder, pass the command line to RunVane or
// RunProcess, then compare exit status, output and error text, and last the bytes and names left
// in the folder. One part covers the file named by -o, the other the stored settings, chosen by
// --settings or --user-settings. FilesIn gives the names as a sorted set, since a directory
// iterator has no fixed order, so one comparison shows both a missing file and a stray one. It
// does not descend into subfolders.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Takes the arguments by value, so a job shared between two runs, as in VaneFailingJob, stays
// without -o for its other use.
std::vector<std::string> WithOutput(std::vector<std::string> args, const std::string& file) {
  args.emplace_back("-o");
  args.push_back(file);
  return args;
}

// The failing run comes first because it needs the old content in place: only then does the
// unchanged text show that the file was left alone. The second run writes to the same path and
// must replace it.
TEST(VaneOutputFile, ReplacedOnlyByASuccessfulRun) {
  const TemporaryFolder folder;
  const fs::path program = folder.Path() / "m12.nc";
  WriteWholeFile(program, "old program\r\n");

  const ProcessResult failed =
      RunVane(WithOutput(Command("external", kStudJob, {{"--N", "0"}}), program.string()));
  EXPECT_EQ(failed.exitStatus, 1);
  // The whole error text is compared, so a further warning or note on the error stream fails the
  // test too.
  EXPECT_EQ(failed.err,
            "Number of Starts N is 0: there is no thread to cut (floating point division by "
            "zero)\n");
  EXPECT_EQ(ReadWholeFile(program), "old program\r\n");
  // With m12.nc as the only name, a temporary file left behind by the failed run would show here.
  EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"m12.nc"});

  const ProcessResult written =
      RunVane(WithOutput(Command("external", kStudJob, {}), program.string()));
  EXPECT_EQ(written.exitStatus, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(ReadWholeFile(program), CrLf(kStudAbsolute));
  EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"m12.nc"});
}

// vane writes the program while it generates it, so every error a job can raise must come
// before the first byte: a job that is refused, and one whose arithmetic fails part-way (after
// the header, or only at the feed of its last pass, a block or more into the program), writes
// nothing to standard output and leaves the file as it was, with no temporary file beside it.
struct FailingJob {
  // Becomes part of the test's name as it stands, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  // The beginning of the expected error; the rest of the message is not compared.
  const char* error;
};

class VaneFailingJob : public ::testing::TestWithParam<FailingJob> {};

// Runs each job twice, to standard output and then to an existing file. Both must end with status
// 1 and nothing on standard output, and the second must leave the old program alone in its folder.
TEST_P(VaneFailingJob, WritesNothingAnywhere) {
  const FailingJob& job = GetParam();
  const ProcessResult toStandardOutput = RunVane(job.args);
  EXPECT_EQ(toStandardOutput.exitStatus, 1);
  EXPECT_EQ(toStandardOutput.out, "");
  // Compares only as many characters as the row gives. An error text shorter than that yields a
  // shorter substring and fails the comparison instead of throwing.
  EXPECT_EQ(toStandardOutput.err.substr(0, std::string(job.error).size()), job.error);

  const TemporaryFolder folder;
  const fs::path program = folder.Path() / "m12.nc";
  WriteWholeFile(program, "old program\r\n");
  const ProcessResult toFile = RunVane(WithOutput(job.args, program.string()));
  EXPECT_EQ(toFile.exitStatus, 1);
  EXPECT_EQ(toFile.out, "");
  // The two messages must agree in full, so the error may not depend on where the program was to
  // go.
  EXPECT_EQ(toFile.err, toStandardOutput.err);
  EXPECT_EQ(ReadWholeFile(program), "old program\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"m12.nc"});
}

// The last row's feed sits just at the limit of a double, about 1.7977e308. With D 12 the first
// pass gives 1.18e308 x 2 x 9.14974 / 12, about 1.7994e308, which overflows; the last gives
// 1.18e308 x 2 x 9.0992 / 12, about 1.7895e308, which fits. Changing F, D or the tool diameter
// moves both values and can make the row test nothing.
INSTANTIATE_TEST_SUITE_P(
    RefusedOrFailingPartWay, VaneFailingJob,
    ::testing::Values(FailingJob{"runaway", Command("internal", kBoreJob, {{"--N", "2000000"}}),
                                 "The program would be longer than 1000000 lines"},
                      FailingJob{"coordinates_too_large",
                                 Command("internal", kBoreJob, {{"--CX", "1e11"}}),
                                 "The coordinates are too large to be written to five decimals"},
                      FailingJob{"stud_D_0", Command("external", kStudJob, {{"--D", "0"}}),
                                 "Diameter D is 0: the path is placed from the thread's diameter"},
                      FailingJob{"stud_N_0", Command("external", kStudJob, {{"--N", "0"}}),
                                 "Number of Starts N is 0: there is no thread to cut"},
                      // The feed F·2r/D of the stud's last pass (r 9.0992) fits a double, that
                      // of the first (r 9.14974) does not; 3,000 circles lie between them.
                      FailingJob{"feed_of_the_first_pass_overflows",
                                 Command("external", {},
                                         {{"--passes", "3"},
                                          {"--L", "300"},
                                          {"--toolL", "400"},
                                          {"--P", "0.1"},
                                          {"--F", "1.18e308"}}),
                                 "The feed at the cutter centre, F x path radius / (D / 2), is "
                                 "too large for a number"}),
    [](const ::testing::TestParamInfo<FailingJob>& info) { return info.param.name; });

TEST(VaneOutputFile, RelativeNameIsInTheCurrentFolder) {
  const TemporaryFolder folder;
  const ProcessResult run =
      RunVane(WithOutput(Command("external", kStudJob, {}), "stud.nc"), folder.Path());
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(ReadWholeFile(folder.Path() / "stud.nc"), CrLf(kStudAbsolute));
}

// The folder of the output file is not created on demand. The status is 1, as for a job that
// cannot be cut, and the empty listing shows that "missing" was not made on the way.
TEST(VaneOutputFile, UnwritableFolderIsAJobError) {
  const TemporaryFolder folder;
  const fs::path program = folder.Path() / "missing" / "m12.nc";
  const ProcessResult run =
      RunVane(WithOutput(Command("external", kStudJob, {}), program.string()));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Unable to write to " + program.string() + ".\n");
  EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{});
}

// The rules every whole-file writer follows: a link's target is replaced and the link stays; a
// FIFO (as /dev/null would be) is written as it stands, never replaced by a regular file; a file
// the user may not write is refused and kept whole.
TEST(VaneOutputFile, FollowsALinkWritesAFifoAsItStandsAndRefusesAReadOnlyFile) {
  const TemporaryFolder folder;
  fs::create_directory(folder.Path() / "real");
  WriteWholeFile(folder.Path() / "real" / "m12.nc", "old program\r\n");
  // The link's target is relative, so it counts from the folder of the link and not from the
  // current folder of the process.
  fs::create_symlink("real/m12.nc", folder.Path() / "linked.nc");
  const ProcessResult linked = RunVane(
      WithOutput(Command("external", kStudJob, {}), (folder.Path() / "linked.nc").string()));
  EXPECT_EQ(linked.exitStatus, 0) << linked.err;
  // is_symlink looks at the link itself. Had the program been renamed over it, linked.nc would now
  // be a regular file.
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "linked.nc"));
  EXPECT_EQ(ReadWholeFile(folder.Path() / "real" / "m12.nc"), CrLf(kStudAbsolute));

  const fs::path fifoPath = folder.Path() / "fifo.nc";
  // The reader must exist before vane runs: opening a FIFO for writing normally blocks until
  // someone has it open for reading.
  FifoReader fifo(fifoPath);
  // Stops the test here if there is no FIFO, since vane would otherwise create an ordinary file at
  // that path.
  ASSERT_TRUE(fifo.Made());
  const ProcessResult piped =
      RunVane(WithOutput(Command("external", kStudJob, {}), fifoPath.string()));
  EXPECT_EQ(piped.exitStatus, 0) << piped.err;
  EXPECT_EQ(fifo.Take(), CrLf(kStudAbsolute));
  EXPECT_TRUE(fs::is_fifo(fifoPath));

  const fs::path kept = folder.Path() / "kept.nc";
  WriteWholeFile(kept, "old program\r\n");
  const ReadOnlyFile readOnly(kept);
  // The skip leaves the test function at once, so the read-only case stands last, after the link
  // and FIFO checks have run. A failure recorded earlier still counts as a failure.
  if (!readOnly.Made()) GTEST_SKIP() << "the file cannot be made read-only here";
  const ProcessResult refused =
      RunVane(WithOutput(Command("external", kStudJob, {}), kept.string()));
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err, "Unable to write to " + kept.string() + ".\n");
  EXPECT_EQ(ReadWholeFile(kept), "old program\r\n");
  EXPECT_EQ(FilesIn(folder.Path()),
            (std::set<std::string>{"fifo.nc", "kept.nc", "linked.nc", "real"}));
  // The folder of the link's target is listed on its own, because a temporary file for that write
  // could lie beside the target and the listing above would not show it.
  EXPECT_EQ(FilesIn(folder.Path() / "real"), std::set<std::string>{"m12.nc"});
}

// A stored job equal to the worked stud job, with a decoy in the other program's section.
const std::string kStudSettings =
    "[Corvalin]\n"
    "toolD=6\ntoolD1=4\ntoolL=12\ntoolL1=2\ntoolN=0\nUse G90.1=1\n"
    "[InternalThread]\n"
    "D=99\nClimbMill=0\n"
    "[ExternalThread]\n"
    "F=100\nCX=0\nCY=0\nCZ=0\nSA=0\nN=1\nD=12\nG=2\nL=10\nP=1\nCentreType=0\n"
    "[GCode]\n"
    "Header=\nFooter=M2\n";

// Reads the stud job once as stored and once with options on top. D=99 in the [InternalThread]
// section would change the program if the wrong section were read.
TEST(VaneSettings, StoredJobIsReadAndTheFileIsNeverWritten) {
  const TemporaryFolder folder;
  const fs::path settings = folder.Path() / "Data.ini";
  WriteWholeFile(settings, kStudSettings);
  // Taken before the first run, so that the comparison at the end can also reveal a rewrite with
  // identical bytes, which the content check cannot.
  const auto writtenAt = fs::last_write_time(settings);

  const ProcessResult stored = RunVane({"external", "--settings", settings.string()});
  EXPECT_EQ(stored.exitStatus, 0) << stored.err;
  EXPECT_EQ(stored.out, CrLf(kStudAbsolute));

  // Fields given on the command line replace the stored ones.
  std::vector<std::string> changed{"external", "--settings", settings.string()};
  // Each pair becomes two arguments, the option's name followed by its value.
  for (const auto& [name, value] : kStudAt45) {
    changed.push_back(name);
    changed.push_back(value);
  }
  const ProcessResult edited = RunVane(changed);
  EXPECT_EQ(edited.exitStatus, 0) << edited.err;
  EXPECT_EQ(edited.out, CrLf(kStudAt45CentreMinusStart));

  EXPECT_EQ(ReadWholeFile(settings), kStudSettings);
  EXPECT_EQ(fs::last_write_time(settings), writtenAt);
  EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"Data.ini"});
}

struct SettingsCase {
  // Free text with spaces and commas, which a gtest name may not hold, so the suite is named
  // through tests::ByRowName.
  const char* name;
  std::string settings;
  // The first entry is the subcommand, which the test places before --settings; the others follow
  // the file name.
  std::vector<std::string> args;      // after "--settings FILE"
  std::vector<std::string> expected;  // lines the program holds, in this order
};

// Each row stores a few keys and leaves the others to their initial values. Some expected lines
// are derived: L=20 with toolL=12.5 is cut to 12.5, and CentreType=257 is 256 + 1, so its low byte
// is 1 and the program switches to G91.1. Fit=9 is outside the known fits and gives the default
// size, while the Hand=1 beside it still counts.
std::vector<SettingsCase> StoredSettingsCases() {
  return {
      {"no keys: the initial values",
       "",
       {"internal"},
       {"(Tool Dia 6.35mm)", "(M12x1, 10 Long)", "G17 G21 G90 G90.1", "G0 Z3.5", "(Thread Start 1)",
        "(Footer)", "M2"}},
      {"stored length beyond the tool",
       "[Corvalin]\ntoolL=12.5\n[ExternalThread]\nL=20\n",
       {"external"},
       {"(M12x1, 12.5 Long)"}},
      {"stored centre type keeps its low byte",
       "[InternalThread]\nCentreType=257\nClimbMill=0\n",
       {"internal"},
       {"(Initial partial Arc)", "G91", "G91.1"}},
      {"climb milling off in the store, on from the command line",
       "[InternalThread]\nClimbMill=0\n",
       {"internal", "--climb", "1"},
       {"(Thread Start 1)"}},
      {"stored fraction read under a decimal comma, program written with points",
       "[Corvalin]\ntoolD=6.5\n[ExternalThread]\nF=200\n",
       {"external", "--decimal-separator", ","},
       {"(Tool Dia 6.5mm)", "(Set Feed Rate. Surface feed rate = 200.00mm/min)"}},
      {"stored medium fit and left hand",
       "[InternalThread]\nFit=2\nHand=1\n",
       {"internal"},
       {"(Left Hand Thread)", "(Thread Fit Specified: Medium Fit - 6H)"}},
      {"stored fit and hand, the options win",
       "[InternalThread]\nFit=2\nHand=1\n",
       {"internal", "--fit", "1", "--hand", "0"},
       {"(Internal Thread, 1 Start)", "(Thread Fit Specified: Close Fit - 5H)"}},
      {"stored fit out of range is the exact size",
       "[ExternalThread]\nFit=9\nHand=1\n",
       {"external"},
       {"(Left Hand Thread)", "(Thread Fit Specified: Machine to Size - default)"}},
      {"stored header and footer",
       "[GCode]\nHeader=G54\nFooter=M30\n",
       {"external"},
       {"(Header)", "G54", "(External Thread, 1 Start)", "(Footer)", "M30"}},
  };
}

class StoredSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StoredSettings, ShowAsTheWindowShowsThem) {
  const SettingsCase& c = GetParam();
  const TemporaryFolder folder;
  const fs::path settings = folder.Path() / "Data.ini";
  WriteWholeFile(settings, c.settings);
  // Needs at least one entry in args: front() and begin() + 1 are undefined on an empty list.
  std::vector<std::string> args{c.args.front(), "--settings", settings.string()};
  args.insert(args.end(), c.args.begin() + 1, c.args.end());
  const ProcessResult run = RunVane(args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, c.expected));
  // HasLinesInOrder looks for lines that are there, so this adds the check that the left-hand line
  // is absent where it should be. For the row with Hand=1 and "--hand 0" the stored part is true
  // but --hand is given, so no such line is expected. The rule assumes that --hand never asks for
  // a left hand; a row with "--hand 1" would need another condition.
  EXPECT_EQ(run.out.find("(Left Hand Thread)") != std::string::npos,
            c.settings.find("Hand=1") != std::string::npos &&
                std::find(c.args.begin(), c.args.end(), "--hand") == c.args.end())
      << "the hand stored, unless --hand is given";
  EXPECT_EQ(ReadWholeFile(settings), c.settings);
}

INSTANTIATE_TEST_SUITE_P(VaneSettings, StoredSettings, ::testing::ValuesIn(StoredSettingsCases()),
                         tests::ByRowName{});

// A re-cut is asked for on the command line only: a Data.ini of an earlier version that holds it
// on reads as off.
TEST(VaneSettings, AStoredFinishPassOnlyReadsAsOff) {
  const TemporaryFolder folder;
  const fs::path settings = folder.Path() / "Data.ini";
  WriteWholeFile(settings, "[InternalThread]\nFinishOnly=1\n");
  // The second run, with the option given, shows that the searched line does appear when the pass
  // is on; without it the first check could pass merely because the wording had changed.
  for (const auto& [extra, recut] :
       {std::pair{std::vector<std::string>{}, false},
        std::pair{std::vector<std::string>{"--finish-only", "1"}, true}}) {
    std::vector<std::string> args{"internal", "--settings", settings.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult run = RunVane(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("(FINISH PASS ONLY)\r\n") != std::string::npos, recut) << run.out;
  }
}

TEST(VaneSettings, WithoutASettingsFileTheInitialJobIsUsed) {
  const TemporaryFolder folder;
  // A Data.ini in the current folder or beside the binary is not read unless named.
  WriteWholeFile(folder.Path() / "Data.ini", "[Corvalin]\ntoolD=8\n");
  // The folder with the decoy is the current folder of this run. Reading it would give a tool of 8
  // mm instead of the initial 6.35.
  const ProcessResult run = RunVane({"external"}, folder.Path());
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("(Tool Dia 6.35mm)\r\n"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder.Path() / "Data.ini"), "[Corvalin]\ntoolD=8\n");
}

// --user-settings reads the Data.ini that the windows beside this vane use: beside it in a build
// folder or a portable copy, in the user's configuration folder when installed (a bin folder
// with share/vane beside it). Each row copies vane into such a layout.
struct UserSettingsCase {
  const char* name;
  // The first folder is the one vane is copied into, so the list may not be empty and its order
  // matters.
  std::vector<std::string> folders;  // made below the temporary root
  std::string settingsFile;          // where the stored stud job is written, below the root
  // Entries of the form NAME=value; the first @ in each stands for the temporary root.
  std::vector<std::string> environment;
};

// In the second row HOME points to a folder without settings, so only XDG_CONFIG_HOME can lead to
// the stored job. In the next two it is set but empty, which must count as not set and fall back
// to .config below HOME. The last row makes the user's folder as well, so that a Data.ini beside
// the binary has to win over the one there.
std::vector<UserSettingsCase> UserSettingsCases() {
  return {
      {"build folder", {"build/bin"}, "build/bin/Data.ini", {}},
      {"installed, XDG_CONFIG_HOME set",
       {"usr/bin", "usr/share/vane"},
       "cfg/vane/Data.ini",
       {"XDG_CONFIG_HOME=@/cfg", "HOME=@/nobody"}},
      {"installed, HOME only",
       {"usr/bin", "usr/share/vane"},
       "home/.config/vane/Data.ini",
       {"XDG_CONFIG_HOME=", "HOME=@/home"}},
      {"installed copy holding its own Data.ini",
       {"usr/bin", "usr/share/vane", "home/.config/vane"},
       "usr/bin/Data.ini",
       {"XDG_CONFIG_HOME=", "HOME=@/home"}},
  };
}

class UserSettingsLayout : public ::testing::TestWithParam<UserSettingsCase> {};

TEST_P(UserSettingsLayout, AreTheWindowsSettingsOfThisLayout) {
  const UserSettingsCase& c = GetParam();
  const TemporaryFolder root;
  for (const auto& folder : c.folders) fs::create_directories(root.Path() / folder);
  const fs::path vane = root.Path() / c.folders.front() / "vane";
  // The binary is copied, not run from its build folder, because the layout around the executable
  // decides which Data.ini is read.
  fs::copy_file(VANE_BINARY, vane);
  // The settings folder is not always among the folders of the row, as with cfg/vane; an existing
  // one is left as it is.
  fs::create_directories((root.Path() / c.settingsFile).parent_path());
  WriteWholeFile(root.Path() / c.settingsFile, kStudSettings);
  // A decoy where the other layout would look.
  if (c.settingsFile != "home/.config/vane/Data.ini" &&
      fs::exists(root.Path() / "home/.config/vane")) {
    // Reached only by the row whose own Data.ini lies in usr/bin. A tool of 8 mm read from here
    // would alter the program and fail the comparison below.
    WriteWholeFile(root.Path() / "home/.config/vane/Data.ini", "[Corvalin]\ntoolD=8\n");
  }
  std::vector<std::string> environment{"LC_ALL=C"};
  for (std::string entry : c.environment) {
    const auto at = entry.find('@');
    if (at != std::string::npos) entry.replace(at, 1, root.Path().string());
    environment.push_back(entry);
  }

  const ProcessResult run =
      RunProcess({{vane.string(), "external", "--user-settings"}, {}, environment});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, CrLf(kStudAbsolute));
  EXPECT_EQ(ReadWholeFile(root.Path() / c.settingsFile), kStudSettings) << "never written";
}

INSTANTIATE_TEST_SUITE_P(VaneSettings, UserSettingsLayout, ::testing::ValuesIn(UserSettingsCases()),
                         tests::ByRowName{});

// An installed layout whose configuration folder does not exist: the absent Data.ini is no error,
// and the run goes on with the initial values.
TEST(VaneSettings, UserSettingsNotYetWrittenGiveTheInitialJob) {
  const TemporaryFolder root;
  fs::create_directories(root.Path() / "usr/bin");
  fs::create_directories(root.Path() / "usr/share/vane");
  fs::copy_file(VANE_BINARY, root.Path() / "usr/bin/vane");
  const ProcessResult run =
      RunProcess({{(root.Path() / "usr/bin/vane").string(), "internal", "--user-settings"},
                  {},
                  {"LC_ALL=C", "XDG_CONFIG_HOME=" + (root.Path() / "cfg").string()}});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(HasLinesInOrder(run.out, {"(Tool Dia 6.35mm)", "(M12x1, 10 Long)"}));
  EXPECT_FALSE(fs::exists(root.Path() / "cfg")) << "reading creates nothing";
  // Nothing may appear beside the binary either, the other place where a Data.ini is looked for.
  EXPECT_EQ(FilesIn(root.Path() / "usr/bin"), std::set<std::string>{"vane"});
}

TEST(VaneSettings, UserSettingsAndASettingsFileExcludeEachOther) {
  const TemporaryFolder folder;
  WriteWholeFile(folder.Path() / "Data.ini", kStudSettings);
  const ProcessResult run =
      RunVane({"external", "--user-settings", "--settings", (folder.Path() / "Data.ini").string()});
  // Status 2 marks an error in the command line, against 1 for a job that fails. The settings file
  // exists and holds a valid job, so the refusal comes from the two options together.
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("excludes"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vane::testing
