// The toolpath preview: opened and closed from the View menu with keys, drawing the helix where
// the thread's geometry puts it, turned and zoomed by the pointer, following the job, and its
// state kept in Data.ini only once the user changed it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "WindowFixture.h"
#include "tests/RowName.h"
#include "window/preview/ToolpathPreview.h"
#include "window/preview/ToolpathView.h"

namespace vane::window::test {
namespace {

using ToolpathPreviewWindow = WindowTest;
using ToolpathPreviewInEachProgram = EachProgramTest;

// Opens the View menu with Alt+V and picks its item with T, as a user at the keyboard would.
void ToggleByKeys(ThreadForm& form) {
  const bool wasOpen = form.Preview() != nullptr;
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
  auto* menu = Child<QMenu>(form, "View1");
  if (!QTest::qWaitFor([&] { return menu->isVisible(); })) {
    ADD_FAILURE() << "Alt+V did not open the View menu";
    return;
  }
  QTest::keyClick(menu, Qt::Key_T);
  if (!QTest::qWaitFor([&] { return (form.Preview() != nullptr) != wasOpen; })) {
    ADD_FAILURE() << "T in the View menu did not " << (wasOpen ? "close" : "open")
                  << " the preview";
  }
}

bool IsChecked(ThreadForm& form) {
  auto* menu = Child<QMenu>(form, "View1");
  Q_EMIT menu->aboutToShow();
  return Child<QAction>(form, "ToolpathPreview1")->isChecked();
}

TEST_P(ToolpathPreviewInEachProgram, ViewMenuOpensAndClosesItWithKeys) {
  const Program program = GetParam();
  auto form = OpenFresh(program);
  EXPECT_EQ(form->Preview(), nullptr);
  EXPECT_FALSE(IsChecked(*form));
  ToggleByKeys(*form);
  ToolpathPreview* preview = form->Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_TRUE(preview->isWindow());
  EXPECT_FALSE(preview->isModal());
  EXPECT_EQ(preview->windowTitle(), "Toolpath Preview");
  EXPECT_TRUE(IsChecked(*form));
  // Beside the window where the screen has room for it (else where it hides the fewest fields,
  // as the PreviewPlacement rows show); whole on the screen either way.
  const QRect available = form->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(preview->frameGeometry()));
  if (available.right() - form->frameGeometry().right() > preview->frameGeometry().width())
    EXPECT_GE(preview->geometry().left(), form->frameGeometry().right());
  ToggleByKeys(*form);
  EXPECT_EQ(form->Preview(), nullptr);
  EXPECT_FALSE(IsChecked(*form));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ToolpathPreviewInEachProgram, kBothPrograms, ProgramName);

// A stored place off every screen, or larger than the screen, opens whole inside the screen's
// available area, as near the stored place as it fits.
struct StoredPlaceRow {
  const char* name;
  const char* place;
  bool keepsSize;
};

const StoredPlaceRow kStoredPlaceRows[] = {
    {"right of and below the screen", "Left=5000\nTop=5000\nWidth=560\nHeight=420\n", true},
    {"left of and above the screen", "Left=-3000\nTop=-2000\nWidth=560\nHeight=420\n", true},
    {"larger than the screen", "Left=10\nTop=10\nWidth=20000\nHeight=15000\n", false},
};

class StoredPreviewPlace : public WindowTest,
                           public ::testing::WithParamInterface<StoredPlaceRow> {};

TEST_P(StoredPreviewPlace, OpensInsideTheScreen) {
  const StoredPlaceRow& row = GetParam();
  WriteSettings(std::string("[ToolpathPreview]\nOpen=1\n") + row.place);
  auto form = Open(Program::Borevane);
  ToolpathPreview* preview = form->Preview();
  ASSERT_NE(preview, nullptr);
  const QRect available = form->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(preview->frameGeometry()));
  if (row.keepsSize) EXPECT_EQ(preview->geometry().size(), QSize(560, 420));
}

INSTANTIATE_TEST_SUITE_P(ToolpathPreviewWindow, StoredPreviewPlace,
                         ::testing::ValuesIn(kStoredPlaceRows), tests::ByRowName{});

struct WantedPlaceRow {
  const char* name;
  QRect wanted;
  QRect expected;  // on a screen of 1920 x 1040 at the origin
};

const WantedPlaceRow kWantedPlaceRows[] = {
    {"inside already", {100, 50, 480, 420}, {100, 50, 480, 420}},
    {"off to the right and below", {5000, 5000, 480, 420}, {1440, 620, 480, 420}},
    {"wider than the area", {-100, 20, 3000, 500}, {0, 20, 1920, 500}},
    {"partly above", {300, -50, 480, 420}, {300, 0, 480, 420}},
};

class WantedPreviewPlace : public ::testing::TestWithParam<WantedPlaceRow> {};

TEST_P(WantedPreviewPlace, IsTheNearestPlaceInsideTheArea) {
  EXPECT_EQ(PlaceInside(GetParam().wanted, QRect(0, 0, 1920, 1040)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PreviewPlace, WantedPreviewPlace, ::testing::ValuesIn(kWantedPlaceRows),
                         tests::ByRowName{});

TEST(PreviewPlace, IsInsideAnAreaAwayFromTheOrigin) {
  // An area that does not start at the origin: a second screen, or a panel on the left.
  EXPECT_EQ(PlaceInside({0, 0, 480, 420}, {1920, 40, 1280, 984}), QRect(1920, 40, 480, 420));
}

// The cutter centre's radius, worked out by hand from the thread: for a hole, D/2 - TD/2 plus
// 1/8 of the form's height (√3/2 P) per start; for a stud, D/2 + TD/2 less 7/8 of it.
struct HelixRow {
  const char* name;
  Program program;
  const char* starts;
  const char* centreX;
  const char* centreY;
  double radius;
  double centreXValue, centreYValue, topZ;
};

// Some pixel within two of `at` is of the colour `wanted` tells.
template <class Wanted>
bool PixelNear(const QImage& image, QPointF at, Wanted wanted) {
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) {
      const QPoint p(static_cast<int>(std::lround(at.x())) + dx,
                     static_cast<int>(std::lround(at.y())) + dy);
      if (image.rect().contains(p) && wanted(image.pixelColor(p))) return true;
    }
  }
  return false;
}

// A start's colour: blue or red well above grey.
bool Coloured(const QImage& image, QPointF at) {
  return PixelNear(image, at,
                   [](QColor c) { return c.blue() - c.red() > 40 || c.red() - c.green() > 60; });
}

class HelixPixels : public WindowTest, public ::testing::WithParamInterface<HelixRow> {};

TEST_P(HelixPixels, LieWhereTheGeometryPutsThem) {
  const HelixRow& row = GetParam();
  auto form = OpenFresh(row.program);
  Retype(Child<QLineEdit>(*form, "NEdit"), QString::fromLatin1(row.starts));
  Retype(Child<QLineEdit>(*form, "CXEdit"), QString::fromLatin1(row.centreX));
  Retype(Child<QLineEdit>(*form, "CYEdit"), QString::fromLatin1(row.centreY));
  ToggleByKeys(*form);
  ASSERT_NE(form->Preview(), nullptr);
  ToolpathView* view = form->Preview()->View();

  view->ShowTop();
  QImage image = view->grab().toImage();
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * std::numbers::pi * i / 12;
    const QPointF at = view->Projection().Map({row.centreXValue + row.radius * std::cos(a),
                                               row.centreYValue + row.radius * std::sin(a), 0});
    EXPECT_TRUE(Coloured(image, at)) << "top view, angle " << i * 30;
  }
  // Nothing of the path half way between the helix and a circle twice its size.
  const QPointF outside = view->Projection().Map(
      {row.centreXValue + row.radius * 1.5, row.centreYValue + row.radius * 0.9, 0});
  EXPECT_FALSE(Coloured(image, outside));

  view->ShowSide();
  image = view->grab().toImage();
  // The first start passes the start angle (0) at the top of the thread and at every pitch
  // (1) below, and the opposite side half a pitch lower; seen from the side those are the
  // points where the helix touches its outline.
  for (int m = 1; m < 9; ++m) {
    const QPointF right =
        view->Projection().Map({row.centreXValue + row.radius, row.centreYValue, row.topZ - m});
    EXPECT_TRUE(Coloured(image, right)) << "side view, right, " << m << " pitches down";
    const QPointF left = view->Projection().Map(
        {row.centreXValue - row.radius, row.centreYValue, row.topZ - m - 0.5});
    EXPECT_TRUE(Coloured(image, left)) << "side view, left, " << m + 0.5 << " pitches down";
  }
  EXPECT_FALSE(Coloured(image, view->Projection().Map({row.centreXValue + 1.6 * row.radius,
                                                       row.centreYValue, row.topZ - 5})));
}

const double kHeight = std::sqrt(3.0) / 2;  // of the thread form, per unit pitch
const HelixRow kHelices[] = {
    // Borevane's initial job: M12x1, TD 6.35, 10 long, top at 0, start angle 0, climb milling.
    {"hole", Program::Borevane, "1", "0", "0", 6 - 3.175 + kHeight / 8, 0, 0, 0},
    // Studvane's initial job, two starts about (10, -5).
    {"stud_two_starts", Program::Studvane, "2", "10", "-5", 6 + 3.175 - 7 * kHeight / 16, 10, -5,
     0},
};

INSTANTIATE_TEST_SUITE_P(Jobs, HelixPixels, ::testing::ValuesIn(kHelices),
                         [](const auto& info) { return std::string(info.param.name); });

// The brown of the cutter; grey, white and the starts' colours are not.
bool CutterPixel(const QImage& image, QPointF at) {
  return PixelNear(image, at, [](QColor c) {
    return c.red() - c.blue() > 50 && c.green() - c.blue() > 20 && c.red() < 230;
  });
}

// Borevane's initial job (M12x1, TD 6.35, TD1 4, TL1 1.5) cuts first at X 2.93325, Z -10. Seen
// from the side, a cutter of four rows shows a tooth of TD at every pitch above that point,
// and between them only its core; a single-profile cutter has its neck there, narrower.
struct TeethRow {
  const char* name;
  int teethRows;
  bool teethAbove;
};

class CutterWithRowsOfTeeth : public WindowTest, public ::testing::WithParamInterface<TeethRow> {};

TEST_P(CutterWithRowsOfTeeth, IsDrawnWithThem) {
  const TeethRow& row = GetParam();
  auto form = OpenFresh(Program::Borevane);
  TriggerAnswering(Child<QAction>(*form, "Cutters1"), [&](QWidget* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* rows = Child<QSpinBox>(*dialog, "JobRowsSpin");
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, QString::number(row.teethRows));
    QTest::keyClick(rows, Qt::Key_Return);
  });
  ASSERT_EQ(form->Job().TeethRows, row.teethRows);
  ToggleByKeys(*form);
  ASSERT_NE(form->Preview(), nullptr);
  ToolpathView* view = form->Preview()->View();
  view->ShowSide();
  const QImage image = view->grab().toImage();
  const double toothX = 2.93325 + 3.175 - 0.3;  // inside the tips, outside core and neck
  for (const int above : {2, 3}) {
    EXPECT_EQ(CutterPixel(image, view->Projection().Map({toothX, 0, -10.0 + above})),
              row.teethAbove)
        << "a tooth " << above << " pitches above the cutting point";
  }
  EXPECT_FALSE(CutterPixel(image, view->Projection().Map({toothX, 0, -10 + 2.5})))
      << "between two rows";
}

INSTANTIATE_TEST_SUITE_P(ToolpathPreviewWindow, CutterWithRowsOfTeeth,
                         ::testing::Values(TeethRow{"four rows of teeth", 4, true},
                                           TeethRow{"a single profile", 1, false}),
                         tests::ByRowName{});

TEST_F(ToolpathPreviewWindow, OrbitAndZoomChangeTheImage) {
  auto form = OpenFresh(Program::Borevane);
  ToggleByKeys(*form);
  ASSERT_NE(form->Preview(), nullptr);
  ToolpathView* view = form->Preview()->View();
  const QImage before = view->grab().toImage();

  const QPoint middle = view->rect().center();
  QTest::mousePress(view, Qt::LeftButton, {}, middle);
  QTest::mouseMove(view, middle + QPoint(60, 20));
  QTest::mouseRelease(view, Qt::LeftButton, {}, middle + QPoint(60, 20));
  const QImage orbited = view->grab().toImage();
  EXPECT_NE(orbited, before);
  EXPECT_NE(view->Projection().yaw, -30);

  // The wheel zooms about the pointer: the model point under it stays there.
  const QPointF pointer(middle.x() - 40, middle.y() + 30);
  const core::Point3 under = view->Projection().Unmap(pointer);
  const double scale = view->Projection().scale;
  QWheelEvent wheel(pointer, view->mapToGlobal(pointer), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_NEAR(view->Projection().scale, scale * 1.5625, 1e-9);
  const QPointF again = view->Projection().Map(under);
  EXPECT_NEAR(again.x(), pointer.x(), 1e-6);
  EXPECT_NEAR(again.y(), pointer.y(), 1e-6);
  const QImage zoomed = view->grab().toImage();
  EXPECT_NE(zoomed, orbited);

  // Shift-drag pans; Home fits again.
  const QPointF origin = view->Projection().origin;
  QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, middle);
  QTest::mouseMove(view, middle + QPoint(25, -10));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, middle + QPoint(25, -10));
  EXPECT_EQ(view->Projection().origin, origin + QPointF(25, -10));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_NEAR(view->Projection().scale, scale, scale * 0.3);
}

TEST_F(ToolpathPreviewWindow, FollowsTheJobAndSaysWhenMemoWasEditedByHand) {
  auto form = OpenFresh(Program::Borevane);
  ToggleByKeys(*form);
  ASSERT_NE(form->Preview(), nullptr);
  auto* note = Child<QLabel>(*form->Preview(), "HandEditedNote");
  EXPECT_FALSE(note->isVisible());
  EXPECT_FALSE(form->Preview()->LegendText().contains("start 2"));
  Retype(Child<QLineEdit>(*form, "NEdit"), QStringLiteral("2"));
  EXPECT_TRUE(form->Preview()->LegendText().contains("start 2"));

  const int points = form->Preview()->View()->DrawnPoints();
  auto* memo = Child<QPlainTextEdit>(*form, "Memo1");
  memo->setFocus();
  QTest::keyClicks(memo, "G0 X99");
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(form->Preview()->View()->DrawnPoints(), points);
  EXPECT_TRUE(form->Preview()->LegendText().contains("start 2"));

  Retype(Child<QLineEdit>(*form, "NEdit"), QStringLiteral("1"));
  EXPECT_FALSE(note->isVisible());
  EXPECT_FALSE(form->Preview()->LegendText().contains("start 2"));

  // The job's warnings have their place under the figures.
  auto* warnings = Child<QLabel>(*form->Preview(), "Warnings");
  EXPECT_FALSE(warnings->isVisible());
  form->Preview()->SetWarnings({QStringLiteral("first"), QStringLiteral("second")});
  EXPECT_TRUE(warnings->isVisible());
  EXPECT_EQ(warnings->text(), "first\nsecond");
  form->Preview()->SetWarnings({});
  EXPECT_FALSE(warnings->isVisible());
}

TEST_F(ToolpathPreviewWindow, StateIsStoredOnlyOnceTheUserChangedIt) {
  const std::string stored = "; kept as written\r\n[InternalThread]\r\nD=16\r\n";
  WriteSettings(stored);
  { auto form = Open(Program::Borevane); }
  const std::string untouched = ReadSettings();
  EXPECT_EQ(untouched.find("ToolpathPreview"), std::string::npos);

  QRect place;
  {
    auto form = Open(Program::Borevane);
    ToggleByKeys(*form);
    ASSERT_NE(form->Preview(), nullptr);
    form->Preview()->SetRapidRate(2500);
    form->Preview()->setGeometry(150, 120, 560, 420);  // on the offscreen screen
    place = form->Preview()->geometry();
  }
  const std::string written = ReadSettings();
  EXPECT_EQ(written.substr(0, untouched.size()), untouched) << "every other byte stays";
  EXPECT_NE(written.find("[ToolpathPreview]\r\nOpen=1\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("RapidRate=2500\r\n"), std::string::npos) << written;

  auto form = Open(Program::Borevane);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Preview() != nullptr; }))
      << "left open, opened again";
  EXPECT_EQ(form->Preview()->geometry(), place);
  EXPECT_EQ(form->Preview()->RapidRate(), 2500);
}

}  // namespace
}  // namespace vane::window::test
