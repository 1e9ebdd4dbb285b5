#include "window/output/OutputActions.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QStringList>
#include <QTextDocument>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/listing/ProgramListing.h"
#include "core/settings/FileReplacement.h"

// Q_INIT_RESOURCE declares a function and must stand outside any namespace.
static void InitArtResources() { Q_INIT_RESOURCE(art); }

namespace vane::window {

namespace {

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// Where a print job goes, for the error messages: the output file if there is one.
std::string PrinterName(const QPrinter& printer) {
  return Quoted(printer.outputFileName().isEmpty() ? printer.printerName()
                                                   : printer.outputFileName());
}

// The printer lays text out at its own resolution, so a font sized in pixels would shrink to
// nothing on paper; such a font is taken at the screen's 96 pixels per inch.
QFont PrintFont(const QFont& font) {
  QFont result = font;
  if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
    result.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
  }
  return result;
}

}  // namespace

void InitOutputResources() { InitArtResources(); }

QByteArray ListingFileBytes(const QString& text) {
  // One byte per character first; the lines then become file bytes by the rule vane uses.
  std::string latin1;
  latin1.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() <= 0xFF) {
      latin1 += static_cast<char>(c.unicode());
      continue;
    }
    latin1 += '?';
    // A character beyond the 16-bit range is two code units but one character: one "?".
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return ListingFileBytes(std::string_view(latin1));
}

QByteArray ListingFileBytes(std::string_view text) {
  QByteArray bytes;
  const std::size_t room = text.size() + text.size() / 16 + 2;  // a CR for each short line
  bytes.reserve(static_cast<qsizetype>(room));
  core::AppendFileLines(text, [&bytes](std::string_view piece) {
    bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
  });
  return bytes;
}

QString ClipboardText(const QByteArray& fileBytes) { return QString::fromLatin1(fileBytes); }

void SaveListingFile(const QString& path, const QString& text) {
  SaveListingBytes(path, ListingFileBytes(text));
}

void SaveListingBytes(const QString& path, const QByteArray& bytes) {
  const std::string name = path.toStdString();
  const std::filesystem::path file = QFile::encodeName(path).toStdString();
  // The one file replacement every whole-file writer uses (vane -o too): a link's target is
  // saved and the link stays; a FIFO or a device is written as it stands; a replaced file is
  // renamed over the old one only once every byte is on disk, so a full disk never leaves half
  // a program behind for the machine to run.
  const core::WriteTarget target = core::ResolveWriteTarget(file);
  if (target.method == core::WriteMethod::Refuse) {
    throw std::runtime_error("Cannot create file " + name);
  }
  std::optional<core::FileWriter> writer;
  try {
    writer.emplace(file);
  } catch (const std::runtime_error&) {
    // A folder that admits no new name leaves no way to replace the old file whole; writing
    // it in place could leave half a program behind, so the save is refused and says why.
    if (target.method == core::WriteMethod::Replace &&
        QFileInfo(QFile::decodeName(target.path.c_str())).isFile() &&
        !core::FolderAdmitsNewFile(target.path)) {
      throw std::runtime_error("Cannot replace file " + name +
                               ": the folder does not allow a new file, and the old file is "
                               "unchanged");
    }
    throw std::runtime_error("Cannot create file " + name);
  }
  try {
    writer->Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    writer->Commit();
  } catch (const std::runtime_error&) {
    throw std::runtime_error("Cannot write file " + name);
  }
}

void PrintListing(QPrinter& printer, const QString& text, const QFont& font,
                  const QString& jobName) {
  printer.setDocName(jobName);

  // A hidden copy of the text laid out for the printer's pages. Drawing it page by page here
  // (rather than QTextDocument::print) keeps page numbers and extra margins off the paper.
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&printer);
  document.setDocumentMargin(0);
  document.setDefaultFont(PrintFont(font));
  document.setPlainText(text);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  document.setPageSize(page.size());

  QPainter painter;
  if (!painter.begin(&printer)) {
    throw std::runtime_error("Cannot start the print job " + Quoted(jobName) + " on " +
                             PrinterName(printer));
  }
  const int pages = document.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !printer.newPage()) {
      throw std::runtime_error("Cannot start a new page on " + PrinterName(printer));
    }
    // In the painter's coordinates (0, 0) is the top-left corner of the printable area. The
    // layout moved every line that would cross a page edge onto the next page, so a line of
    // the neighbouring page at most touches this one: the half-pixel inset leaves it out
    // (merely clipping it would still put its text into a PDF).
    const qreal top = i * page.height();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, top + 0.5, page.width(), page.height() - 1);
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), page.size()));
    painter.translate(0, -top);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    throw std::runtime_error("Printing on " + PrinterName(printer) + " failed");
  }
}

QString HelpText(bool borevane) {
  // Where the program's tool zero lies: the cutting point, or with a tool call the point the
  // machine's length offsets are measured to.
  static const QStringList kToolZero = {
      "The tool zero in the program is the point of the cutter.",
      "If zeroing the tool to the work by resting the tool on top",
      "of the work, then the cutter Z must be set to TL1.",
      "",
      "With a tool call (Edit, Machine Set-up) Z is instead the end",
      "of the tool, to which the machine's length offsets are measured,",
      "unless Machine Set-up says they are measured to the cutting point;",
      "a line at the head of the program says which point Z is.",
  };
  static const QStringList kBorevane =
      QStringList{
          "Fill in all the requested data.",
          "Start top Left column, work down",
          "then next column etc.",
          "Then save the g code file.",
          "",
          "The 'Lead/Pitch' is the advance per turn of each helical cut.",
          "",
      } +
      kToolZero +
      QStringList{
          "",
          "A single point cutter or tap may be used to create the threads.",
          "",
          "Use Climb Milling with a single point cutter and/or a light machine.",
          "DO NOT use climb milling on RH threads when using a RH tap",
          "as the milling cutter.",
      };
  static const QStringList kStudvane =
      QStringList{"Fill in all the requested data, ", "then save the g code file", ""} + kToolZero;
  return (borevane ? kBorevane : kStudvane).join(QLatin1Char('\n'));
}

}  // namespace vane::window
