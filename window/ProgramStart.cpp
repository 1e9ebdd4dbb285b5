#include "window/ProgramStart.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <cstring>

#include "core/BuildConfig.h"
#include "window/ErrorBox.h"
#include "window/output/OutputActions.h"

namespace vane::window {

void InitApplication(std::string_view title) {
  QCoreApplication::setApplicationName(
      QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
  const QString family = QStringLiteral("MS Sans Serif");
  QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("DejaVu Sans")});
  QFont font(family);
  font.setPixelSize(11);
  QApplication::setFont(font);
  InitOutputResources();
}

const char* ProgramVersion() { return VANE_VERSION; }

QString HelpCaption() {
  return QStringLiteral("Help - ") + QCoreApplication::applicationName() + u' ' +
         QString::fromLatin1(ProgramVersion());
}

int RunProgram(int argc, char** argv, std::string_view title,
               const std::function<std::unique_ptr<QMainWindow>()>& createWindow) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%.*s %s\n", static_cast<int>(title.size()), title.data(), ProgramVersion());
      return 0;
    }
  }
  QApplication application(argc, argv);
  std::unique_ptr<QMainWindow> window;
  RunGuarded([&] {
    InitApplication(title);
    window = createWindow();
    const QScreen* screen = window->screen();
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
    window->show();
  });
  if (window != nullptr) QApplication::exec();
  window.reset();  // the window's destruction saves the settings
  return 0;
}

}  // namespace vane::window
