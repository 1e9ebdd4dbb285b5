// The Edit menu's "Size Correction…" dialog and "Finish Pass Only": a measured pitch diameter,
// three wires over a stud and a go / no-go result on a hole each give target, measured and
// difference, and the difference adds to the correction, which the listing states, the form
// shows beside the diameter and Data.ini keeps; the finish pass alone is named in the job panel.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "WindowFixture.h"

namespace vane::window::test {
namespace {

using SizeCorrectionWindow = WindowTest;

// Sets an M12x1.75 medium fit (6H 10.863 .. 11.063, 6g 10.679 .. 10.829) by the fields and the
// fit's menu item.
void MakeM12Medium(const ThreadForm& form) {
  Retype(Child<QLineEdit>(form, "DEdit"), QStringLiteral("12"));
  Retype(Child<QLineEdit>(form, "PEdit"), QStringLiteral("1.75"));
  Retype(Child<QLineEdit>(form, "toolDEdit"), QStringLiteral("6"));
  Child<QAction>(form, "MediumFit1")->trigger();
}

// Opens the dialog from the Edit menu and hands it to `answer`, which must close it.
void AnswerSizeCorrection(const ThreadForm& form, const std::function<void(QWidget&)>& answer) {
  TriggerAnswering(Child<QAction>(form, "SizeCorrection1"),
                   [&](QWidget* dialog) { answer(*dialog); });
}

void ClickOk(QWidget& dialog) {
  auto* buttons = Child<QDialogButtonBox>(dialog, "Buttons");
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

TEST_F(SizeCorrectionWindow, AMeasuredHoleAddsItsDifferenceEverywhereItShows) {
  {
    auto form = OpenFresh(Program::Borevane);
    MakeM12Medium(*form);
    EXPECT_TRUE(Child<QPushButton>(*form, "SizeCorrectionButton")->isHidden());
    AnswerSizeCorrection(*form, [](QWidget& dialog) {
      auto* measured = Child<QDoubleSpinBox>(dialog, "MeasuredSpin");
      measured->setValue(10.940);
      const QString result = Child<QLabel>(dialog, "ResultLabel")->text();
      EXPECT_TRUE(result.contains(QStringLiteral("Target 10.963 mm"))) << result.toStdString();
      EXPECT_TRUE(result.contains(QStringLiteral("measured 10.940 mm")));
      EXPECT_TRUE(result.contains(QStringLiteral("difference +0.023 mm")));
      QTest::mouseClick(Child<QPushButton>(dialog, "AddButton"), Qt::LeftButton);
      EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "CorrectionSpin")->value(), 0.023);
      ClickOk(dialog);
    });
    EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, 0.023);
    EXPECT_TRUE(
        MemoLines(*form).contains(QStringLiteral("(Size corrected by +0.023mm on diameter)")));
    auto* button = Child<QPushButton>(*form, "SizeCorrectionButton");
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("Size +0.023 mm…"));

    // A second measurement adds to the first correction; Cancel changes nothing.
    AnswerSizeCorrection(*form, [](QWidget& dialog) {
      Child<QDoubleSpinBox>(dialog, "MeasuredSpin")->setValue(10.953);
      QTest::mouseClick(Child<QPushButton>(dialog, "AddButton"), Qt::LeftButton);
      ClickOk(dialog);
    });
    EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, 0.033);
    AnswerSizeCorrection(*form, [](QWidget& dialog) {
      Child<QDoubleSpinBox>(dialog, "CorrectionSpin")->setValue(0.5);
      QTest::mouseClick(
          Child<QDialogButtonBox>(dialog, "Buttons")->button(QDialogButtonBox::Cancel),
          Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, 0.033);
  }
  EXPECT_NE(ReadSettings().find("SizeCorrection=0.033\r\n"), std::string::npos);
  auto again = Open(Program::Borevane);
  EXPECT_DOUBLE_EQ(again->Job().SizeCorrection, 0.033);
  EXPECT_FALSE(Child<QPushButton>(*again, "SizeCorrectionButton")->isHidden());
}

TEST_F(SizeCorrectionWindow, ThreeWiresOverAStudGiveItsPitchDiameter) {
  auto form = OpenFresh(Program::Studvane);
  MakeM12Medium(*form);
  AnswerSizeCorrection(*form, [](QWidget& dialog) {
    auto* method = Child<QComboBox>(dialog, "MethodCombo");
    ASSERT_EQ(method->count(), 2);
    method->setCurrentIndex(1);  // three wires
    // Best wire 0.57735 × 1.75 = 1.010 mm; over it, M = 10.790 + 3 × 1.010 − 0.866025 × 1.75.
    auto* wire = Child<QDoubleSpinBox>(dialog, "WireSpin");
    EXPECT_NEAR(wire->value(), 1.010, 1e-9);
    Child<QDoubleSpinBox>(dialog, "OverWiresSpin")->setValue(12.305);
    const QString note = Child<QLabel>(dialog, "WireNote")->text();
    EXPECT_TRUE(note.contains(QStringLiteral("Best wire 1.010 mm"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("this wire does.")));
    EXPECT_TRUE(note.contains(QStringLiteral("lead-angle correction is left out")));
    // 12.305 − 3.030 + 1.51554 = 10.79054: 0.037 above the middle of 6g (10.754).
    const QString result = Child<QLabel>(dialog, "ResultLabel")->text();
    EXPECT_TRUE(result.contains(QStringLiteral("measured 10.791 mm"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("difference -0.036 mm")));
    wire->setValue(0.5);  // below 0.505 × 1.75
    EXPECT_TRUE(
        Child<QLabel>(dialog, "WireNote")->text().contains(QStringLiteral("this wire does not")));
    wire->setValue(1.010);
    QTest::mouseClick(Child<QPushButton>(dialog, "AddButton"), Qt::LeftButton);
    ClickOk(dialog);
  });
  EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, -0.036);
  EXPECT_TRUE(
      MemoLines(*form).contains(QStringLiteral("(Size corrected by -0.036mm on diameter)")));
}

TEST_F(SizeCorrectionWindow, AGoNoGoGaugeEnlargesASmallHoleAndScrapsALargeOne) {
  auto form = OpenFresh(Program::Borevane);
  MakeM12Medium(*form);
  AnswerSizeCorrection(*form, [](QWidget& dialog) {
    Child<QComboBox>(dialog, "MethodCombo")->setCurrentIndex(1);  // the gauge
    QTest::mouseClick(Child<QRadioButton>(dialog, "NoGoEnteringRadio"), Qt::LeftButton);
    EXPECT_TRUE(Child<QLabel>(dialog, "ResultLabel")->text().contains(QStringLiteral("scrapped")));
    EXPECT_FALSE(Child<QPushButton>(dialog, "AddButton")->isEnabled());
    QTest::mouseClick(Child<QRadioButton>(dialog, "GoNotEnteringRadio"), Qt::LeftButton);
    // A quarter of the 0.200 band of 6H.
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "StepSpin")->value(), 0.05);
    QTest::mouseClick(Child<QPushButton>(dialog, "AddButton"), Qt::LeftButton);
    ClickOk(dialog);
  });
  EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, 0.05);
}

// With wear compensation at the control the dialog offers the wear value only where it would
// add the correction too: a reading that would pass the bound offers neither, and says why. The
// method of measurement stays from one opening to the next.
TEST_F(SizeCorrectionWindow, AReadingBeyondTheBoundOffersNoWearValue) {
  WriteSettings(
      "[Corvalin]\r\ntoolN=3\r\n[ExternalThread]\r\nD=12.7\r\nP=13tpi\r\nFit=2\r\n"
      "Standard=1\r\n[GCode]\r\nWearCompensation=1\r\n");
  auto form = Open(Program::Studvane);
  ASSERT_TRUE(form->Job().WearCompensation);
  AnswerSizeCorrection(*form, [](QWidget& dialog) {
    Child<QComboBox>(dialog, "MethodCombo")->setCurrentIndex(1);  // three wires
    auto* overWires = Child<QDoubleSpinBox>(dialog, "OverWiresSpin");
    auto* wear = Child<QLabel>(dialog, "WearLabel");
    // The pitch diameter of a 1/2-13 2A stud is 11.33 to 11.39 mm; over the best wire
    // (0.57735 × 1.953846 = 1.128 mm) it measures 11.36 + 3 × 1.128 − 0.866025 × 1.953846 =
    // 13.05 mm, so 13.0 is 0.05 mm small.
    overWires->setValue(13.0);
    EXPECT_TRUE(Child<QPushButton>(dialog, "AddButton")->isEnabled());
    EXPECT_TRUE(wear->text().contains(QStringLiteral("in the wear of offset D3")))
        << wear->text().toStdString();
    overWires->setValue(15.5);  // 2.5 mm too large: a wrong reading, not a correction
    EXPECT_FALSE(Child<QPushButton>(dialog, "AddButton")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(dialog, "ResultLabel")
                    ->text()
                    .contains(QStringLiteral("it would pass 1.000 mm either way")));
    EXPECT_FALSE(wear->isHidden());
    EXPECT_FALSE(wear->text().contains(QStringLiteral("wear of offset")))
        << wear->text().toStdString();
    EXPECT_TRUE(wear->text().startsWith(QStringLiteral("No wear value is offered either")));
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  AnswerSizeCorrection(*form, [](QWidget& dialog) {
    EXPECT_EQ(Child<QComboBox>(dialog, "MethodCombo")->currentIndex(), 1) << "the wires stay";
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_DOUBLE_EQ(form->Job().SizeCorrection, 0);
}

TEST_F(SizeCorrectionWindow, FinishPassOnlyIsNamedInTheHeaderAndThePanel) {
  auto form = OpenFresh(Program::Studvane);
  auto* panel = Child<QToolButton>(*form, "JobMessages");
  EXPECT_FALSE(panel->text().contains(QStringLiteral("Finish pass only")));
  Child<QAction>(*form, "FinishOnly1")->trigger();
  EXPECT_TRUE(form->Job().FinishOnly);
  EXPECT_TRUE(MemoLines(*form).contains(QStringLiteral("(FINISH PASS ONLY)")));
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->text().startsWith(QStringLiteral("Finish pass only")))
      << panel->text().toStdString();
  Child<QAction>(*form, "FinishOnly1")->trigger();
  EXPECT_FALSE(MemoLines(*form).contains(QStringLiteral("(FINISH PASS ONLY)")));
}

// A re-cut belongs to the part in the machine: the next start cuts every pass, whether the
// re-cut was chosen in the menu or found on in a Data.ini of an earlier version, which the
// panel then notes until the re-cut is chosen again.
TEST_F(SizeCorrectionWindow, FinishPassOnlyDoesNotOutliveItsRun) {
  {
    auto form = OpenFresh(Program::Borevane);
    Child<QAction>(*form, "FinishOnly1")->trigger();
    EXPECT_TRUE(form->Job().FinishOnly);
  }
  EXPECT_EQ(ReadSettings().find("FinishOnly"), std::string::npos) << ReadSettings();
  {
    auto form = Open(Program::Borevane);
    EXPECT_FALSE(form->Job().FinishOnly);
    EXPECT_FALSE(MemoLines(*form).contains(QStringLiteral("(FINISH PASS ONLY)")));
    EXPECT_EQ(form->JobMessage(), "") << form->JobMessage().toStdString();
  }

  WriteSettings("[InternalThread]\r\nD=12\r\nP=1.75\r\nFinishOnly=1\r\n");
  {
    auto form = Open(Program::Borevane);
    EXPECT_FALSE(form->Job().FinishOnly);
    EXPECT_FALSE(MemoLines(*form).contains(QStringLiteral("(FINISH PASS ONLY)")));
    EXPECT_EQ(form->JobMessage(), "1 note");
    EXPECT_TRUE(form->JobLines().join(u'\n').contains(QStringLiteral("Finish Pass Only was on")));
    Retype(Child<QLineEdit>(*form, "LEdit"), QStringLiteral("10"));
    EXPECT_EQ(form->JobMessage(), "1 note") << "said until the re-cut is chosen again";
    Child<QAction>(*form, "FinishOnly1")->trigger();
    EXPECT_TRUE(form->JobMessage().startsWith(QStringLiteral("Finish pass only")));
    Child<QAction>(*form, "FinishOnly1")->trigger();
    EXPECT_EQ(form->JobMessage(), "");
  }
  EXPECT_EQ(ReadSettings().find("FinishOnly"), std::string::npos) << ReadSettings();
  auto again = Open(Program::Borevane);
  EXPECT_EQ(again->JobMessage(), "") << "said once";
}

}  // namespace
}  // namespace vane::window::test
