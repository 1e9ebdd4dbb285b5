// File, Print: the print dialog, then one print job named after the program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "WindowFixture.h"
#include "tests/RowName.h"

namespace vane::window::test {
namespace {

struct PrintRow {
  const char* name;  // of the program
  Program program;
  const char* jobName;
  Loop loop;  // one row runs the real dialog's modal loop
};

class PrintInEachProgram : public WindowTest, public ::testing::WithParamInterface<PrintRow> {};

TEST_P(PrintInEachProgram, PrintsOneJobNamedAfterTheProgram) {
  const PrintRow& row = GetParam();
  auto form = OpenFresh(row.program);
  const std::filesystem::path pdf = folder_ / "listing.pdf";
  QPrinter* printer = nullptr;
  const bool opened = AnswerIn(
      row.loop, [&] { Child<QAction>(*form, "Print1")->trigger(); }, "QPrintDialog",
      [&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        printer = dialog->printer();
        // Print to a PDF file: the dialog's own file field decides where its printer writes.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
          if (field->objectName() == "filename") {
            field->setText(QString::fromStdString(pdf.string()));
          }
        }
        static_cast<QDialog*>(dialog)->accept();
      });
  EXPECT_TRUE(opened) << "no print dialog came up";
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->docName(), row.jobName);
  EXPECT_TRUE(std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0);
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(PrintAction, PrintInEachProgram,
                         ::testing::Values(PrintRow{"Borevane", Program::Borevane,
                                                    "Internal Thread G Code", Loop::Real},
                                           PrintRow{"Studvane", Program::Studvane,
                                                    "External Thread G Code", Loop::AtOnce}),
                         tests::ByRowName{});

}  // namespace
}  // namespace vane::window::test
