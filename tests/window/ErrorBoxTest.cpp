// The text of the error box and the decimal separator taken from the regional settings.

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include "tests/RowName.h"
#include "window/ErrorBox.h"
#include "window/ThreadForm.h"

namespace vane::window {
namespace {

struct MessageRow {
  const char* name;
  const char16_t* message;
  const char16_t* shown;
};

const MessageRow kMessageRows[] = {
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

class ErrorBoxMessage : public ::testing::TestWithParam<MessageRow> {};

TEST_P(ErrorBoxMessage, GetsAFullStopOnlyAfterACharacterThatSortsAboveIt) {
  const MessageRow& row = GetParam();
  EXPECT_EQ(ErrorBoxText(QString::fromUtf16(row.message)), QString::fromUtf16(row.shown));
}

INSTANTIATE_TEST_SUITE_P(ErrorBoxText, ErrorBoxMessage, ::testing::ValuesIn(kMessageRows),
                         tests::ByRowName{});

struct LocaleRow {
  const char* name;  // of the locale
  char separator;
};

const LocaleRow kLocaleRows[] = {
    {"en_US", '.'}, {"de_DE", ','}, {"fr_FR", ','},
    {"en_GB", '.'}, {"ar_EG", '.'},  // U+066B ARABIC DECIMAL SEPARATOR has no single-byte form
};

class LocaleSeparator : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(LocaleSeparator, IsTakenWhenItIsOneByte) {
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QString::fromLatin1(GetParam().name))),
            GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparatorOf, LocaleSeparator, ::testing::ValuesIn(kLocaleRows),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::window
