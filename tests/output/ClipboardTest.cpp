// Select All and Copy of a listing, read back by another program through the X clipboard.
// Runs under xvfb-run: the clipboard needs a real display server to talk to xclip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextCursor>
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

// Another program receives the bytes Save writes, as text: CR LF after every line, the last
// one too, and "?" for a character beyond Latin-1. The copy comes from an edited listing (a
// document), by the Edit menu's route and by the standard menu's.
TEST(Clipboard, CopyHandsOtherProgramsTheBytesSaveWrites) {
  struct Row {
    const char* name;
    QString listing;
    QString pasted;
  };
  const Row rows[] = {
      {"generated listing",
       "(Internal Thread M10 x 1.5)\nG21 G17 G90\nG0 Z5\n"
       "G2 X104.50000 Y50.00000 Z-1.50000 I-4.50000 J0.00000\nM2",
       "(Internal Thread M10 x 1.5)\r\nG21 G17 G90\r\nG0 Z5\r\n"
       "G2 X104.50000 Y50.00000 Z-1.50000 I-4.50000 J0.00000\r\nM2\r\n"},
      {"text typed by hand, not Latin-1 either",
       QString::fromUtf8("(\xC3\x98 10 \xE2\x80\x94 typed)\n\n  G0 X1  "),
       QString::fromUtf8("(\xC3\x98 10 ? typed)\r\n\r\n  G0 X1  \r\n")},
  };
  vane::window::ListingEdit memo;
  for (const Row& row : rows) {
    for (const bool standardMenu : {false, true}) {
      memo.setPlainText(row.listing);
      ASSERT_FALSE(memo.ShowsBuffer());
      memo.selectAll();
      QGuiApplication::clipboard()->setText("old");
      if (standardMenu) {
        memo.copy();
      } else {
        memo.Copy();
      }
      EXPECT_EQ(QGuiApplication::clipboard()->text(), row.pasted) << row.name;
      EXPECT_EQ(ClipboardSeenByXclip(), row.pasted) << row.name;
      EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1(), memo.FileBytes()) << row.name;
      EXPECT_EQ(memo.SelectedText().size(), row.listing.size()) << "selection stays";
    }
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
  const QString expected = QString::fromLatin1(
      "(Internal Thread M10 x 1.5)\r\nG21 G17 G90\r\nG0 Z5\r\n"
      "G2 X104.50000 Y50.00000 Z-1.50000 I-4.50000 J0.00000\r\nM2\r\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  EXPECT_EQ(ClipboardSeenByXclip(), expected);
  EXPECT_EQ(memo.SelectedText(), QString::fromLatin1(listing.c_str())) << "the selection stays";
  EXPECT_TRUE(memo.ShowsBuffer()) << "copying is no edit";
}

// A copy pasted back into the listing inserts the selection as it was, without the CR LF that
// other programs receive: a word copied and pasted elsewhere does not bring a line break.
TEST(Clipboard, PastingACopyBackInsertsTheSelectionAsItWas) {
  vane::window::ListingEdit memo;
  memo.setPlainText("G0 X1\nM2");
  QTextCursor cursor = memo.textCursor();
  cursor.setPosition(0);
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  memo.setTextCursor(cursor);
  memo.Copy();
  cursor.setPosition(6);
  memo.setTextCursor(cursor);
  memo.paste();
  EXPECT_EQ(memo.Text(), "G0 X1\nG0 X1M2");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "G0 X1\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
