// Select All and Copy of a listing, read back by another program through the X clipboard.
// Runs under xvfb-run: the clipboard needs a real display server to talk to xclip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <string>
#include <vector>

#include "window/listing/ListingEdit.h"

namespace {

// Reads the clipboard with xclip while this process keeps serving it: the X clipboard is held
// by the owning program, which must answer xclip's request from its event loop.
QString ClipboardSeenByXclip() {
  QProcess xclip;
  xclip.start("xclip", {"-o", "-selection", "clipboard"});
  // Served from this event loop until xclip has its answer; a clipboard that never answers
  // fails here, named, rather than hanging the run.
  QElapsedTimer waited;
  waited.start();
  while (!xclip.waitForFinished(10) && waited.elapsed() < 30000) {
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip got no answer within 30 s";
  EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

TEST(Clipboard, SelectAllAndCopyHandTheWholeListingToOtherPrograms) {
  struct Row {
    const char* name;
    QString listing;
  };
  const Row rows[] = {
      {"generated listing",
       "(Internal Thread M10 x 1.5)\nG21 G17 G90\nG0 Z5\n"
       "G2 X104.50000 Y50.00000 Z-1.50000 I-4.50000 J0.00000\nM2"},
      {"text typed by hand, not Latin-1 either",
       QString::fromUtf8("(\xC3\x98 10 \xE2\x80\x94 typed)\n\n  G0 X1  ")},
  };
  QPlainTextEdit memo;
  for (const Row& row : rows) {
    memo.setPlainText(row.listing);
    memo.selectAll();
    memo.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), row.listing) << row.name;
    EXPECT_EQ(ClipboardSeenByXclip(), row.listing) << row.name;
    EXPECT_EQ(memo.textCursor().selectedText().size(), row.listing.size()) << "selection stays";
  }
}

// Memo1 showing a generated listing copies from the listing's own buffer, not from a document.
TEST(Clipboard, SelectAllAndCopyOfAShownListingHandItsBytesToOtherPrograms) {
  const std::string listing =
      "(Internal Thread M10 x 1.5)\nG21 G17 G90\nG0 Z5\n"
      "G2 X104.50000 Y50.00000 Z-1.50000 I-4.50000 J0.00000\nM2\n";
  const std::vector<std::size_t> starts = {0, 28, 40, 46, 99};
  vane::window::ListingEdit memo;
  memo.ShowListing(listing, starts);
  ASSERT_TRUE(memo.ShowsBuffer());
  memo.SelectAll();
  memo.Copy();
  const QString expected = QString::fromLatin1(listing.c_str());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  EXPECT_EQ(ClipboardSeenByXclip(), expected);
  EXPECT_EQ(memo.SelectedText(), expected) << "the selection stays";
  EXPECT_TRUE(memo.ShowsBuffer()) << "copying is no edit";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
