// The text of the error box and the decimal separator taken from the regional settings.

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include "window/ErrorBox.h"
#include "window/ThreadForm.h"

namespace vane::window {
namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAboveIt) {
  struct Row {
    const char* name;
    const char16_t* message;
    const char16_t* shown;
  };
  const Row rows[] = {
      {"letter", u"Floating point division by zero", u"Floating point division by zero."},
      {"digit", u"Unable to write to /tmp/x/Data.ini2", u"Unable to write to /tmp/x/Data.ini2."},
      {"full stop", u"Cannot create file.", u"Cannot create file."},
      {"closing bracket", u"Bad value (P)", u"Bad value (P)"},
      {"slash sorts above", u"Cannot create file /tmp/", u"Cannot create file /tmp/."},
      {"minus sorts below", u"N = -", u"N = -"},
      {"trailing blank", u"Error ", u"Error "},
      {"letter beyond ASCII", u"Cannot create file /tmp/Gewinde\u00DF",
       u"Cannot create file /tmp/Gewinde\u00DF."},
      {"empty", u"", u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf16(row.message)), QString::fromUtf16(row.shown))
        << row.name;
  }
}

TEST(DecimalSeparatorOf, TakesTheLocalesSeparatorWhenItIsOneByte) {
  struct Row {
    const char* locale;
    char separator;
  };
  const Row rows[] = {
      {"en_US", '.'}, {"de_DE", ','}, {"fr_FR", ','},
      {"en_GB", '.'}, {"ar_EG", '.'},  // U+066B ARABIC DECIMAL SEPARATOR has no single-byte form
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QString::fromLatin1(row.locale))), row.separator)
        << row.locale;
  }
}

}  // namespace
}  // namespace vane::window
