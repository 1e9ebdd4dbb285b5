// A window test that hangs in a dialog nobody answers ends within its limit, naming the test and
// the dialog, instead of waiting for CTest's limit of the whole binary.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>

#include "WindowFixture.h"

namespace vane::window::test {
namespace {

using Watchdog = WindowTest;

// Run only by the test below, in a child process: a real modal loop that nothing closes.
TEST_F(Watchdog, DISABLED_LeavesAQuestionOpen) {
  QMessageBox question(QMessageBox::Question, "Left open", "Nobody answers this.",
                       QMessageBox::Yes | QMessageBox::No);
  question.exec();
}

TEST(WatchdogOfAHungTest, NamesTheTestAndTheOpenDialogAndEndsTheBinary) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VANE_TEST_CASE_SECONDS", "2");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(environment);
  child.start(
      QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
      {"--gtest_filter=Watchdog.DISABLED_LeavesAQuestionOpen", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(child.waitForFinished(60000)) << "the hung test was not ended";
  const std::string said = child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << said;
  EXPECT_NE(said.find("Watchdog.DISABLED_LeavesAQuestionOpen ran longer than 2 s"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("QMessageBox \"Left open\" (the active modal one)"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace vane::window::test
