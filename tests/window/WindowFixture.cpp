#include "WindowFixture.h"

#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "core/job/ThreadJob.h"
#include "window/ExternalForm.h"
#include "window/InternalForm.h"
#include "window/ProgramStart.h"

namespace vane::window::test {

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: tearing Qt down among the other static objects at exit is not safe.
  static auto* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace

void WindowTest::SetUp() {
  Application();
  static int serial = 0;
  folder_ = std::filesystem::temp_directory_path() /
            ("window_tests_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  std::filesystem::create_directories(folder_);
  SetMessageBoxHook([this](const MessageBoxRequest& request) { boxes_.push_back(request); });
}

void WindowTest::TearDown() {
  SetMessageBoxHook(nullptr);
  std::filesystem::remove_all(folder_);
}

std::unique_ptr<ThreadForm> WindowTest::Open(Program program) {
  const QString folder = QString::fromStdString(folder_.string());
  std::unique_ptr<ThreadForm> form;
  if (program == Program::Borevane) {
    InitApplication(core::kBorevane.name);
    form = std::make_unique<InternalForm>(folder);
  } else {
    InitApplication(core::kStudvane.name);
    form = std::make_unique<ExternalForm>(folder);
  }
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) ADD_FAILURE() << "the window was not shown";
  return form;
}

std::unique_ptr<ThreadForm> WindowTest::OpenFresh(Program program) {
  std::filesystem::remove(folder_ / "Data.ini");
  return Open(program);
}

void WindowTest::WriteSettings(const std::string& text) const {
  std::ofstream(folder_ / "Data.ini", std::ios::binary) << text;
}

std::string WindowTest::ReadSettings() const {
  std::ifstream in(folder_ / "Data.ini", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Retype(QLineEdit* edit, const QString& text) {
  if (!edit->text().isEmpty()) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
  }
  QTest::keyClicks(edit, text);
}

void TriggerAnswering(QAction* item, const std::function<void(QWidget* dialog)>& answer) {
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout,
                   [&answer] { answer(QApplication::activeModalWidget()); });
  timer.start(0);
  item->trigger();
}

bool AnswerModal(const std::function<void()>& open,
                 const std::function<void(QWidget& dialog)>& answer) {
  QTimer watch;
  bool answered = false;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || answered) return;
    answered = true;
    watch.stop();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    answer(*dialog);
  });
  watch.start(10);
  open();
  return answered;
}

QStringList MemoLines(const QWidget& form) {
  QString text = Child<ListingEdit>(form, "Memo1")->Text();
  if (text.endsWith(u'\n')) text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

}  // namespace vane::window::test
