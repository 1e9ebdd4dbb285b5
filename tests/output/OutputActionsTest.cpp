// Toolpath file bytes, saving with its failures, printing to PDF (read back with poppler's
// pdftotext and pdfinfo), the help texts and the compiled-in artwork.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/FileKinds.h"
#include "window/output/OutputActions.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace vane::window {
namespace {

class OutputActionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "output_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the other static objects at exit is not safe.
    static QApplication* application =
        QCoreApplication::instance() == nullptr ? new QApplication(argc, argv) : nullptr;
    Q_UNUSED(application);
    InitOutputResources();
  }

  // Runs a command-line tool to its end and returns what it wrote on its standard output.
  static QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // The error text of SaveListingFile, or "" when it succeeded.
  static std::string SaveError(const QString& path, const QString& text) {
    try {
      SaveListingFile(path, text);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }

  QTemporaryDir dir_;
};

// A listing in the generators' form: header comments, blocks, a user footer.
const QString kListing =
    "(Borevane: M10 x 1.5 internal thread)\n"
    "(Tool Diameter 8.00000)\n"
    "G21 G17 G90\n"
    "G0 Z5\n"
    "G0 X100.00000 Y50.00000\n"
    "G2 X104.50000 Y50.00000 Z-1.50000 I2.25000 J0.00000\n"
    "M2";
const QByteArray kListingBytes =
    "(Borevane: M10 x 1.5 internal thread)\r\n"
    "(Tool Diameter 8.00000)\r\n"
    "G21 G17 G90\r\n"
    "G0 Z5\r\n"
    "G0 X100.00000 Y50.00000\r\n"
    "G2 X104.50000 Y50.00000 Z-1.50000 I2.25000 J0.00000\r\n"
    "M2\r\n";

TEST_F(OutputActionsTest, FileBytesEndEveryLineWithCrLfAndTakeOneBytePerCharacter) {
  struct Row {
    const char* name;
    QString text;
    QByteArray bytes;
  };
  const std::vector<Row> rows = {
      {"empty text has no lines", "", ""},
      {"last line ended too", "G0 Z5\nM2", "G0 Z5\r\nM2\r\n"},
      {"final line break starts no line", "G0 Z5\nM2\n", "G0 Z5\r\nM2\r\n"},
      {"one empty line", "\n", "\r\n"},
      {"empty lines and blanks kept", "  G1  \n\n\nM2", "  G1  \r\n\r\n\r\nM2\r\n"},
      {"Latin-1 characters one byte each",
       QString::fromUtf8("\xC3\x98"
                         "10 90\xC2\xB0"),
       QByteArray("\xD8"
                  "10 90\xB0\r\n")},
      {"beyond Latin-1 becomes ?", QString::fromUtf8("\xE2\x82\xAC 5 \xCE\xA9"), "? 5 ?\r\n"},
      {"surrogate pair is one character", QString::fromUtf8("(\xF0\x9F\x94\xA9)\nM2"),
       "(?)\r\nM2\r\n"},
      {"generated listing", kListing, kListingBytes},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ListingFileBytes(row.text), row.bytes) << row.name;
    // A listing's own buffer holds single bytes: the same file from them.
    const bool singleBytes =
        std::all_of(row.text.begin(), row.text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (singleBytes) {
      const QByteArray latin1 = row.text.toLatin1();
      EXPECT_EQ(ListingFileBytes(
                    std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size()))),
                row.bytes)
          << row.name << " (from bytes)";
    }
  }
}

TEST_F(OutputActionsTest, SaveWritesTheListingAndReplacesAnOldFileWithoutLeftovers) {
  ASSERT_TRUE(dir_.isValid());
  const QString path = dir_.filePath("part.nc");
  Write(path, QByteArray(4000, 'x'));  // longer than the listing: no tail may survive

  SaveListingFile(path, kListing);

  EXPECT_EQ(Read(path), kListingBytes);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"part.nc"});
}

TEST_F(OutputActionsTest, FailedSaveNamesTheFileAndLeavesTheOldOneAsItWas) {
  ASSERT_TRUE(dir_.isValid());
  const QString old = dir_.filePath("old.nc");
  const QByteArray oldBytes = "G0 Z5\r\nM2\r\n";
  const QString notAFolder = dir_.filePath("plain");
  Write(notAFolder, "just a file");
  const QString folder = dir_.filePath("folder.nc");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.nc"));

  // Root ignores permission bits, so the failures here are ones root meets too.
  struct Row {
    const char* name;
    QString path;
    std::function<void()> before, after;  // run around the save
    std::string message;
  };
  const std::vector<Row> rows = {
      {"parent is a regular file", notAFolder + "/part.nc", [] {}, [] {},
       "Cannot create file " + (notAFolder + "/part.nc").toStdString()},
      {"a folder stands where the file should be", folder, [] {}, [] {},
       "Cannot create file " + folder.toStdString()},
      {"disk full halfway through the file", old,
       [] {
         // A file size limit makes the write fail after the temporary file was created.
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit small{1000, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [] {
         const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &none);
       },
       "Cannot write file " + old.toStdString()},
  };
  const QString longText = QString(300, 'G') + "\n" + QString(3000, '1');
  for (const Row& row : rows) {
    Write(old, oldBytes);
    row.before();
    const std::string message = SaveError(row.path, longText);
    row.after();
    EXPECT_EQ(message, row.message) << row.name;
    EXPECT_EQ(Read(old), oldBytes) << row.name;
    EXPECT_TRUE(QFileInfo(folder).isDir()) << row.name;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"folder.nc", "old.nc", "plain"}))
        << row.name;
  }
}

TEST_F(OutputActionsTest, FailedSaveIntoAnUnchangeableFolderOrOverAnUnchangeableFile) {
  ASSERT_TRUE(dir_.isValid());
  const QString old = dir_.filePath("old.nc");
  const QByteArray oldBytes = "G0 Z5\r\nM2\r\n";
  Write(old, oldBytes);
  // chattr +i binds root too; without it (another file system, no capability) skip.
  if (QProcess::execute("chattr", {"+i", old}) != 0) GTEST_SKIP() << "chattr +i is refused here";

  const std::string fileMessage = SaveError(old, kListing);
  QProcess::execute("chattr", {"-i", old});
  ASSERT_EQ(QProcess::execute("chattr", {"+i", dir_.path()}), 0);
  const QString fresh = dir_.filePath("new.nc");
  const std::string folderMessage = SaveError(fresh, kListing);
  QProcess::execute("chattr", {"-i", dir_.path()});

  EXPECT_EQ(fileMessage, "Cannot create file " + old.toStdString());
  EXPECT_EQ(folderMessage, "Cannot create file " + fresh.toStdString());
  EXPECT_EQ(Read(old), oldBytes);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"old.nc"});
}

// The rules every whole-file writer follows: a link's target is replaced and the link stays; a
// FIFO (as /dev/null would be) is written as it stands, never replaced by a regular file; a file
// the user may not write is refused and kept whole.
TEST_F(OutputActionsTest, SaveFollowsALinkWritesAFifoAsItStandsAndRefusesAReadOnlyFile) {
  ASSERT_TRUE(dir_.isValid());
  const std::filesystem::path folder = dir_.path().toStdString();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
  Write(dir_.filePath("real/part.nc"), "old");
  std::filesystem::create_symlink("real/part.nc", folder / "linked.nc");
  SaveListingFile(dir_.filePath("linked.nc"), kListing);
  EXPECT_TRUE(QFileInfo(dir_.filePath("linked.nc")).isSymLink());
  EXPECT_EQ(Read(dir_.filePath("real/part.nc")), kListingBytes);

  testing::FifoReader fifo(folder / "fifo.nc");
  ASSERT_TRUE(fifo.Made());
  SaveListingFile(dir_.filePath("fifo.nc"), kListing);
  EXPECT_EQ(QByteArray::fromStdString(fifo.Take()), kListingBytes);
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.nc"));

  const QString kept = dir_.filePath("kept.nc");
  Write(kept, "old");
  const testing::ReadOnlyFile readOnly(kept.toStdString());
  if (!readOnly.Made()) GTEST_SKIP() << "the file cannot be made read-only here";
  EXPECT_EQ(SaveError(kept, kListing), "Cannot create file " + kept.toStdString());
  EXPECT_EQ(Read(kept), "old");
  // QDir::System lists the FIFO.
  EXPECT_EQ(QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"fifo.nc", "kept.nc", "linked.nc", "real"}));
  EXPECT_EQ(QDir(dir_.filePath("real")).entryList(QDir::Files | QDir::Hidden),
            QStringList{"part.nc"});
}

// Positions (in points) of the first word on each page of a PDF, from pdftotext -bbox.
struct WordPlace {
  double x;
  double y;
};

class PrintTest : public OutputActionsTest {
 protected:
  // Prints `text` to a PDF with 20 mm side and 30 mm top and bottom margins.
  QString PrintToPdf(const QString& text, const QString& jobName,
                     const QFont& font = QFont("Liberation Sans", 8),
                     QPrinter::PrinterMode mode = QPrinter::ScreenResolution) {
    QString pdf = dir_.filePath("listing.pdf");
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(20, 30, 20, 30), QPageLayout::Millimeter);
    PrintListing(printer, text, font, jobName);
    return pdf;
  }

  static std::vector<WordPlace> FirstWords(const QString& pdf) {
    const QString xhtml = Run("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression page(
        "<page[^>]*>\\s*(<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\")?");
    std::vector<WordPlace> places;
    for (auto it = page.globalMatch(xhtml); it.hasNext();) {
      const auto match = it.next();
      places.push_back({match.captured(2).toDouble(), match.captured(3).toDouble()});
    }
    return places;
  }

  // Height in points of the first word's box in a PDF.
  static double FirstWordHeight(const QString& pdf) {
    static const QRegularExpression word("<word [^>]*yMin=\"([\\d.]+)\" [^>]*yMax=\"([\\d.]+)\"");
    const auto match = word.match(Run("pdftotext", {"-bbox", pdf, "-"}));
    EXPECT_TRUE(match.hasMatch());
    return match.captured(2).toDouble() - match.captured(1).toDouble();
  }
};

TEST_F(PrintTest, EveryLineIsPrintedInOrderWithNothingAddedAcrossPages) {
  ASSERT_TRUE(dir_.isValid());
  QStringList lines = {"(External Thread M24 x 3)", "G21 G17 G90"};
  for (int i = 1; i <= 240; ++i) lines << QString("G1 X%1.50000 Y-2.25000 Z-%1.00000").arg(i);
  lines << "M30";

  const QString pdf = PrintToPdf(lines.join('\n'), "External Thread G Code");

  QStringList printed;
  for (const QString& line : Run("pdftotext", {"-layout", pdf, "-"}).split('\n')) {
    const QString kept = line.trimmed().remove('\f');
    if (!kept.isEmpty()) printed << kept;
  }
  EXPECT_EQ(printed, lines);  // no page number, header or footer in between
  EXPECT_TRUE(Run("pdfinfo", {pdf})
                  .contains(QRegularExpression("^Title: +External Thread G Code$",
                                               QRegularExpression::MultilineOption)));

  // 8-point lines (about 9 pt apart) on 237 mm = 672 pt of page height: 70 to 75 lines a
  // page, so the 243 lines fill three pages and start a fourth.
  const std::vector<WordPlace> firstWords = FirstWords(pdf);
  ASSERT_EQ(firstWords.size(), 4U);
  for (const WordPlace& place : firstWords) {
    // Every page starts at the top-left corner of the printable area: 20 mm = 56.7 pt from
    // the left, 30 mm = 85.0 pt from the top (the word box starts at the font's ascent).
    EXPECT_NEAR(place.x, 56.7, 1.5);
    EXPECT_NEAR(place.y, 85.0, 2.5);
  }
}

TEST_F(PrintTest, AnEmptyListingPrintsOneEmptyPage) {
  ASSERT_TRUE(dir_.isValid());
  const QString pdf = PrintToPdf("", "Internal Thread G Code");

  const QString info = Run("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)))
      << info.toStdString();
  EXPECT_TRUE(info.contains(
      QRegularExpression("^Title: +Internal Thread G Code$", QRegularExpression::MultilineOption)));
  EXPECT_EQ(Run("pdftotext", {pdf, "-"}).trimmed().remove('\f'), "");
}

TEST_F(PrintTest, TheFontKeepsItsSizeOnPaperAtAnyPrinterResolution) {
  ASSERT_TRUE(dir_.isValid());
  QFont pixels("Liberation Sans");
  pixels.setPixelSize(11);  // the window's font: 11 pixels at 96 per inch = 8.25 pt
  struct Row {
    const char* name;
    QFont font;
    QPrinter::PrinterMode mode;
  };
  const std::vector<Row> rows = {
      {"points, screen resolution", QFont("Liberation Sans", 8), QPrinter::ScreenResolution},
      {"points, 1200 dpi", QFont("Liberation Sans", 8), QPrinter::HighResolution},
      {"pixels, screen resolution", pixels, QPrinter::ScreenResolution},
      {"pixels, 1200 dpi", pixels, QPrinter::HighResolution},
  };
  for (const Row& row : rows) {
    const QString pdf = PrintToPdf("G0 Z5", "Internal Thread G Code", row.font, row.mode);
    // An 8 or 8.25 pt line of text stands some 8 to 10 points tall from ascent to descent.
    const double height = FirstWordHeight(pdf);
    EXPECT_GT(height, 8.0) << row.name;
    EXPECT_LT(height, 10.5) << row.name;
    const std::vector<WordPlace> firstWords = FirstWords(pdf);
    ASSERT_EQ(firstWords.size(), 1U) << row.name;
    EXPECT_NEAR(firstWords[0].x, 56.7, 1.5) << row.name;
    EXPECT_NEAR(firstWords[0].y, 85.0, 2.5) << row.name;
  }
}

TEST_F(PrintTest, APrinterThatCannotStartIsAnError) {
  ASSERT_TRUE(dir_.isValid());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir_.filePath("no such folder/listing.pdf");
  printer.setOutputFileName(pdf);
  try {
    PrintListing(printer, kListing, QFont("Liberation Sans", 8), "Internal Thread G Code");
    ADD_FAILURE() << "printing into a missing folder succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(
        std::string(error.what()),
        "Cannot start the print job \"Internal Thread G Code\" on \"" + pdf.toStdString() + "\"");
  }
}

TEST_F(OutputActionsTest, HelpTextsAreExact) {
  struct Row {
    bool borevane;
    QStringList lines;
  };
  const std::vector<Row> rows = {
      {true,
       {"Fill in all the requested data.",
        "Start top Left column, work down",
        "then next column etc.",
        "Then save the g code file.",
        "",
        "The 'Lead/Pitch' is the advance per turn of each helical cut.",
        "",
        "The tool zero in the program is the point of the cutter.",
        "If zeroing the tool to the work by resting the tool on top",
        "of the work, then the cutter Z must be set to TL1.",
        "",
        "With a tool call (Edit, Machine Set-up) Z is instead the end",
        "of the tool, to which the machine's length offsets are measured,",
        "unless Machine Set-up says they are measured to the cutting point;",
        "a line at the head of the program says which point Z is.",
        "",
        "A single point cutter or tap may be used to create the threads.",
        "",
        "Use Climb Milling with a single point cutter and/or a light machine.",
        "DO NOT use climb milling on RH threads when using a RH tap",
        "as the milling cutter."}},
      {false,
       {"Fill in all the requested data, ", "then save the g code file", "",
        "The tool zero in the program is the point of the cutter.",
        "If zeroing the tool to the work by resting the tool on top",
        "of the work, then the cutter Z must be set to TL1.", "",
        "With a tool call (Edit, Machine Set-up) Z is instead the end",
        "of the tool, to which the machine's length offsets are measured,",
        "unless Machine Set-up says they are measured to the cutting point;",
        "a line at the head of the program says which point Z is."}},
  };
  for (const Row& row : rows) {
    const QString text = HelpText(row.borevane);
    EXPECT_EQ(text.split('\n'), row.lines) << row.borevane;
    EXPECT_EQ(text.split('\n').size(), row.borevane ? 21 : 11);
    EXPECT_FALSE(text.endsWith('\n'));
  }
}

TEST_F(OutputActionsTest, ArtworkIsCompiledInAtItsSizes) {
  struct Row {
    const char* path;
    int width;
    int height;
    bool twoColour;  // the diagrams: every pixel transparent or opaque black
  };
  const std::vector<Row> rows = {
      {":/art/Image1.png", 249, 121, true}, {":/art/Image2.png", 234, 228, true},
      {":/art/Image3.png", 205, 139, true}, {":/art/icon0.png", 16, 16, false},
      {":/art/icon1.png", 16, 16, false},   {":/art/icon2.png", 16, 16, false},
      {":/art/icon3.png", 16, 16, false},   {":/art/icon4.png", 16, 16, false},
      {":/art/app.png", 32, 32, false},
  };
  for (const Row& row : rows) {
    const QImage image = QImage(row.path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << row.path;
    EXPECT_EQ(image.size(), QSize(row.width, row.height)) << row.path;
    int opaque = 0;
    int neitherBlackNorClear = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 255) ++opaque;
        if (qAlpha(pixel) != 0 && pixel != qRgba(0, 0, 0, 255)) ++neitherBlackNorClear;
      }
    }
    EXPECT_GT(opaque, 0) << row.path;  // something is drawn
    if (row.twoColour) EXPECT_EQ(neitherBlackNorClear, 0) << row.path;
  }
}

}  // namespace
}  // namespace vane::window
