#pragma once
// How a listing leaves the window: the toolpath file, the printed pages and the help texts.
// Every function acts on the text it is given and touches no job or window state.

#include <QByteArray>
#include <QString>
#include <string_view>

class QFont;
class QPrinter;

namespace vane::window {

/// Registers the diagrams and icons (":/art/Image1.png", ":/art/icon0.png", ":/art/app.png", ...)
/// that live in this static library. Call once before the first QPixmap or QIcon uses them.
void InitOutputResources();

/// The bytes of a toolpath file holding `text`: its lines, split at "\n", each ended by CR LF,
/// the last one too. An empty text has no lines; a final "\n" starts no further line. One byte
/// per character: a character above U+00FF (a surrogate pair counts as one) becomes "?".
///   ""            -> ""
///   "G0 X1\nM2"   -> "G0 X1\r\nM2\r\n"
///   "G0 X1\nM2\n" -> "G0 X1\r\nM2\r\n"
///   "\n"          -> "\r\n"
///   "Ø10 €"       -> "\xD8" "10 ?\r\n"
[[nodiscard]] QByteArray ListingFileBytes(const QString& text);
/// The same for a text of single-byte (Latin-1) characters, read as it stands: byte for byte
/// ListingFileBytes(QString::fromLatin1(text)).
///   "G0 X1\nM2\n" -> "G0 X1\r\nM2\r\n"
[[nodiscard]] QByteArray ListingFileBytes(std::string_view text);

/// The clipboard text of a copied listing: the bytes Save writes (ListingFileBytes), each byte
/// one Latin-1 character. A program that pastes it sees the lines exactly as the saved file
/// holds them: every line, the last one too, ended by CR LF (which Windows programs and the
/// controllers' own editors read as one line break, and most Linux editors too), and "?" for
/// each character beyond Latin-1.   "G0 X1\r\nM2\r\n" -> u"G0 X1\r\nM2\r\n"
[[nodiscard]] QString ClipboardText(const QByteArray& fileBytes);

/// Writes ListingFileBytes(text) to `path`, replacing any file there without a question, by
/// core::FileWriter, as `vane -o` does. The file is written to a temporary beside it and
/// renamed over the old one only when every byte is on disk, so a failure leaves the old file as it
/// was and no partial file behind. A symbolic link is followed (its target is replaced, the link
/// stays); a FIFO or a device is written as it stands, never replaced. Throws std::runtime_error
/// "Cannot create file <path>" when the file cannot be started, "Cannot replace file <path>: the
/// folder does not allow a new file, and the old file is unchanged" when a file already there
/// cannot be replaced whole, and "Cannot write file <path>" when writing or replacing fails after
/// that.
void SaveListingFile(const QString& path, const QString& text);
/// Writes `bytes`, the bytes of a toolpath file (see ListingFileBytes), as SaveListingFile does.
void SaveListingBytes(const QString& path, const QByteArray& bytes);

/// Prints `text` as plain text in `font`, as one print job named `jobName`: from the top-left
/// corner of the printable area, a new page whenever the next line no longer fits, no header,
/// footer or page number; a line wider than the page wraps. An empty text still prints one
/// empty page. A font sized in pixels is taken at 96 pixels per inch.
/// Throws std::runtime_error when the print system refuses the job or fails during it.
void PrintListing(QPrinter& printer, const QString& text, const QFont& font,
                  const QString& jobName);

/// The text of the Help box: Borevane's 16 lines or Studvane's 6, joined by "\n", with no
/// final line feed.
[[nodiscard]] QString HelpText(bool borevane);

}  // namespace vane::window
