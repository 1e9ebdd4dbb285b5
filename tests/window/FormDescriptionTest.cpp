// Every control and menu item of both windows: kind, parent, place, caption, hint, tag, icon
// and menu order, one row per control with the values of both programs side by side.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "core/job/JobFields.h"
#include "window/options/OptionTable.h"

namespace vane::window::test {
namespace {

// The standard keys of the output and help items; every other item has none.
const char* ShortcutOf(const QByteArray& item) {
  if (item == "Save1") return "Ctrl+S";
  if (item == "Print1") return "Ctrl+P";
  if (item == "Exit1") return "Ctrl+Q";
  if (item == "SelectAll1") return "Ctrl+A";
  if (item == "Copy1") return "Ctrl+C";
  if (item == "Help2") return "F1";
  return "";
}

using FormDescription = WindowTest;

enum class Kind { GroupBox, Label, RightLabel, FixedRightLabel, LeftLabel, Edit, Image, Memo };

struct Place {
  int x, y, width, height;
};

struct ControlRow {
  const char* name;
  Kind kind;
  const char* parent;  // "centralwidget" is the window's client area
  Place borevane;
  Place studvane;
  const char* textBorevane;  // caption, or the hint of a control that has no caption
  const char* textStudvane;
};

// Labels are listed with their captions, every other control with its hint.
const ControlRow kControls[] = {
    {"GroupBox1",
     Kind::GroupBox,
     "centralwidget",
     {8, 8, 265, 281},
     {8, 8, 265, 281},
     " Tool/Cutter Data ",
     " Tool/Cutter Data "},
    {"GroupBox2",
     Kind::GroupBox,
     "centralwidget",
     {280, 8, 514, 337},
     {280, 8, 568, 337},
     " Thread Data  ",
     " Thread Data  "},
    {"Label17",
     Kind::FixedRightLabel,
     "centralwidget",
     {0, 300, 81, 13},
     {0, 300, 81, 13},
     "G Code Header",
     "G Code Header"},
    {"GCodeHeaderEdit",
     Kind::Edit,
     "centralwidget",
     {88, 296, 185, 21},
     {88, 296, 185, 21},
     "G Code Header for additional commands before starting.",
     "G Code Header for additional commands before starting."},
    {"Label18",
     Kind::FixedRightLabel,
     "centralwidget",
     {8, 324, 73, 13},
     {8, 324, 73, 13},
     "G Code Footer",
     "G Code Footer"},
    {"GCodeFooterEdit",
     Kind::Edit,
     "centralwidget",
     {88, 320, 185, 21},
     {88, 320, 185, 21},
     "G Code Footer for additional commands on finishing.",
     "G Code Footer for additional commands on finishing."},
    {"Memo1",
     Kind::Memo,
     "centralwidget",
     {0, 352, 803, 283},
     {0, 352, 849, 223},
     "G Code for thread. Copy or Save",
     "G Code for thread. Copy or Save."},
    // The tool box.
    {"Label1",
     Kind::RightLabel,
     "GroupBox1",
     {60, 20, 109, 13},
     {60, 20, 109, 13},
     "Tool Diamater TD (mm)",
     "Tool Diamater TD (mm)"},
    {"toolDEdit",
     Kind::Edit,
     "GroupBox1",
     {176, 16, 81, 21},
     {176, 16, 81, 21},
     "Diameter of Cutter Tips",
     "Diameter of cutter tips"},
    {"Label2",
     Kind::RightLabel,
     "GroupBox1",
     {25, 44, 144, 13},
     {25, 44, 144, 13},
     "Tool Neck Diameter TD1 (mm)",
     "Tool Neck Diameter TD1 (mm)"},
    {"toolD1Edit",
     Kind::Edit,
     "GroupBox1",
     {176, 40, 81, 21},
     {176, 40, 81, 21},
     "Diameter of cutter neck, it defines maximum thread depth, and hence pitch.",
     "Diameter of cutter neck, it defines maximum thread depth, and hence pitch."},
    {"Label3",
     Kind::RightLabel,
     "GroupBox1",
     {63, 68, 106, 13},
     {63, 68, 106, 13},
     "Length of tool TL (mm)",
     "Length of tool TL (mm)"},
    {"toolLEdit",
     Kind::Edit,
     "GroupBox1",
     {176, 64, 81, 21},
     {176, 64, 81, 21},
     "Length of tool, limiting thread length.",
     "Length of tool, limiting thread length."},
    {"Label4",
     Kind::RightLabel,
     "GroupBox1",
     {32, 92, 137, 13},
     {32, 92, 137, 13},
     "Length below point TL1 (mm)",
     "Length below point TL1 (mm)"},
    {"toolL1Edit",
     Kind::Edit,
     "GroupBox1",
     {176, 88, 81, 21},
     {176, 88, 81, 21},
     "Defines tool form & clearance.",
     "Defines tool form & clearance"},
    {"Label6",
     Kind::RightLabel,
     "GroupBox1",
     {108, 116, 61, 13},
     {108, 116, 61, 13},
     "Tool Number",
     "Tool Number"},
    {"Image1",
     Kind::Image,
     "GroupBox1",
     {8, 144, 249, 121},
     {8, 144, 249, 121},
     "Diagram showing tool on its side.",
     "Diagram showing tool on its side."},
    // The thread box.
    {"Label5",
     Kind::RightLabel,
     "GroupBox2",
     {40, 20, 105, 13},
     {40, 20, 105, 13},
     "Feed Rate F (mm/min)",
     "Feed Rate F (mm/min)"},
    {"FEdit",
     Kind::Edit,
     "GroupBox2",
     {152, 16, 97, 21},
     {152, 16, 97, 21},
     "Machine's surface feedrate.",
     "Machine's surface feedrate"},
    {"Label12",
     Kind::RightLabel,
     "GroupBox2",
     {57, 44, 88, 13},
     {86, 44, 59, 13},
     "Lead/Pitch P (mm)",
     "Pitch P (mm)"},
    {"PEdit",
     Kind::Edit,
     "GroupBox2",
     {152, 40, 97, 21},
     {152, 40, 97, 21},
     "Pitch of single helix in multi start threads.",
     "Pitch of single helix of thread in multi start threads."},
    {"Label13",
     Kind::RightLabel,
     "GroupBox2",
     {67, 68, 78, 13},
     {67, 68, 78, 13},
     "Diameter D (mm)",
     "Diameter D (mm)"},
    {"DEdit",
     Kind::Edit,
     "GroupBox2",
     {152, 64, 97, 21},
     {152, 64, 97, 21},
     "Diameter of thread.",
     "Diameter of thread."},
    {"Label14",
     Kind::FixedRightLabel,
     "GroupBox2",
     {264, 20, 137, 13},
     {264, 20, 137, 13},
     "Gap/Clearance G (mm)",
     "Gap/Clearance G (mm)"},
    {"GEdit",
     Kind::Edit,
     "GroupBox2",
     {408, 16, 89, 21},
     {408, 16, 89, 21},
     "Clearance between bottom of tool and top of work.",
     "Clearance between bottom  of tool and top of work."},
    {"Label15",
     Kind::FixedRightLabel,
     "GroupBox2",
     {264, 44, 137, 13},
     {264, 44, 137, 13},
     "Length of Thread L (mm)",
     "Length of Thread L (mm)"},
    {"LEdit",
     Kind::Edit,
     "GroupBox2",
     {408, 40, 89, 21},
     {408, 40, 89, 21},
     "Length of thread.",
     "Length of thread."},
    {"Label16",
     Kind::FixedRightLabel,
     "GroupBox2",
     {272, 68, 129, 13},
     {272, 68, 129, 13},
     "Number of Starts in thread",
     "Number of Starts in thread"},
    {"NEdit",
     Kind::Edit,
     "GroupBox2",
     {408, 64, 89, 21},
     {408, 64, 89, 21},
     "Number of starts in thread.",
     "Number of starts in thread."},
    {"Label11",
     Kind::LeftLabel,
     "GroupBox2",
     {280, 100, 115, 13},
     {280, 100, 115, 13},
     "Start Angle SA, Degrees",
     "Start Angle SA, Degrees"},
    {"SAEdit",
     Kind::Edit,
     "GroupBox2",
     {408, 96, 89, 21},
     {408, 96, 89, 21},
     "Start angle of first helix relative to X axis.",
     "Start angle of first helix relative to X axis."},
    {"Label8", Kind::LeftLabel, "GroupBox2", {352, 132, 14, 13}, {352, 132, 14, 13}, "CX", "CX"},
    {"CXEdit",
     Kind::Edit,
     "GroupBox2",
     {376, 128, 121, 21},
     {376, 128, 121, 21},
     "Centre of thread, X Co-ordinate.",
     "Centre of thread, X Co-ordinate"},
    {"Label9", Kind::LeftLabel, "GroupBox2", {352, 156, 14, 13}, {352, 156, 14, 13}, "CY", "CY"},
    {"CYEdit",
     Kind::Edit,
     "GroupBox2",
     {376, 152, 121, 21},
     {376, 152, 121, 21},
     "Centre of thread, Y Co-ordinate",
     "Centre of thread, Y Co-ordinate."},
    {"Label10", Kind::LeftLabel, "GroupBox2", {352, 180, 14, 13}, {352, 180, 14, 13}, "CZ", "CZ"},
    {"CZEdit",
     Kind::Edit,
     "GroupBox2",
     {376, 176, 121, 21},
     {376, 176, 121, 21},
     "Top of thread, Z Co-ordinate.",
     "Top of thread, Z Co-ordinate."},
    {"Label7",
     Kind::LeftLabel,
     "GroupBox2",
     {272, 156, 58, 13},
     {272, 156, 58, 13},
     "Centre Point",
     "Centre Point"},
    {"Image2",
     Kind::Image,
     "GroupBox2",
     {16, 104, 234, 228},
     {16, 104, 234, 228},
     "Thread definition, shows single thread.",
     "Thread definition, shows single thread"},
    {"Image3",
     Kind::Image,
     "GroupBox2",
     {256, 192, 205, 139},
     {256, 192, 205, 139},
     "Top view of thread",
     "Top view of thread."},
};

// A label sized to its text keeps the edge it is aligned to; every other control keeps its place.
void ExpectPlace(const QWidget& control, const ControlRow& row, const Place& p) {
  const QRect got = control.geometry();
  EXPECT_EQ(got.y(), p.y) << row.name;
  EXPECT_EQ(got.height(), p.height) << row.name;
  if (row.kind == Kind::RightLabel) {
    EXPECT_EQ(got.x() + got.width(), p.x + p.width) << row.name << " keeps its right edge";
  } else if (row.kind == Kind::LeftLabel) {
    EXPECT_EQ(got.x(), p.x) << row.name << " keeps its left edge";
  } else {
    EXPECT_EQ(got, QRect(p.x, p.y, p.width, p.height)) << row.name;
  }
}

void ExpectControl(const QWidget& form, const ControlRow& row, bool borevane) {
  const QWidget* control = Child<QWidget>(form, row.name);
  const QString text = QString::fromLatin1(borevane ? row.textBorevane : row.textStudvane);
  const Place& place = borevane ? row.borevane : row.studvane;
  ASSERT_NE(control->parentWidget(), nullptr) << row.name;
  EXPECT_EQ(control->parentWidget()->objectName(), row.parent) << row.name;
  ExpectPlace(*control, row, place);
  EXPECT_TRUE(control->toolTip().isEmpty()) << row.name << " shows no pop-up tip";
  switch (row.kind) {
    case Kind::GroupBox:
      EXPECT_EQ(qobject_cast<const QGroupBox*>(control)->title(), text) << row.name;
      EXPECT_TRUE(control->statusTip().isEmpty()) << row.name;
      break;
    case Kind::Label:
    case Kind::RightLabel:
    case Kind::FixedRightLabel:
    case Kind::LeftLabel: {
      const auto* label = qobject_cast<const QLabel*>(control);
      ASSERT_NE(label, nullptr) << row.name;
      EXPECT_EQ(label->text(), text) << row.name;
      EXPECT_TRUE(label->statusTip().isEmpty()) << row.name << ": labels have no hint";
      const bool right = (label->alignment() & Qt::AlignRight) != 0;
      EXPECT_EQ(right, row.kind != Kind::LeftLabel) << row.name;
      break;
    }
    case Kind::Edit: {
      const auto* edit = qobject_cast<const QLineEdit*>(control);
      ASSERT_NE(edit, nullptr) << row.name;
      EXPECT_EQ(edit->statusTip(), text) << row.name;
      break;
    }
    case Kind::Image: {
      const auto* image = qobject_cast<const QLabel*>(control);
      ASSERT_NE(image, nullptr) << row.name;
      EXPECT_EQ(image->statusTip(), text) << row.name;
      EXPECT_EQ(image->pixmap().size(), QSize(place.width, place.height))
          << row.name << " fills its place exactly";
      break;
    }
    case Kind::Memo: {
      const auto* memo = qobject_cast<const QPlainTextEdit*>(control);
      ASSERT_NE(memo, nullptr) << row.name;
      EXPECT_EQ(memo->statusTip(), text) << row.name;
      EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
      EXPECT_FALSE(memo->isReadOnly()) << "the user may edit the listing";
      EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      break;
    }
  }
}

TEST_F(FormDescription, EveryControlHasItsKindPlaceCaptionAndHint) {
  auto borevane = OpenFresh(Program::Borevane);
  auto studvane = OpenFresh(Program::Studvane);
  for (const ControlRow& row : kControls) {
    ExpectControl(*borevane, row, true);
    ExpectControl(*studvane, row, false);
  }
  // The tool number's hint is a short sentence, the same in both programs.
  const QString toolNumber = Child<QLineEdit>(*borevane, "toolNEdit")->statusTip();
  EXPECT_TRUE(toolNumber.endsWith(u'.')) << toolNumber.toStdString();
  EXPECT_EQ(Child<QLineEdit>(*studvane, "toolNEdit")->statusTip(), toolNumber);
  // Both windows hold exactly the seventeen fields, empty of any pop-up tip.
  EXPECT_EQ(borevane->findChildren<QLineEdit*>().size(), 17);
  EXPECT_EQ(studvane->findChildren<QLineEdit*>().size(), 17);
}

struct MenuRow {
  const char* menu;
  std::vector<const char*> borevane;  // items in order; separators by name
  std::vector<const char*> studvane;
};

// The presets' items, from the catalogue: one per controller.
const std::vector<const char*> kPresetItems{
    "LinuxCNC1", "Mach31", "Mach41", "GRBL1", "Fanuc1", "Haas1", "SiemensSinumerikISOdialect1",
    "Centroid1"};

// The menus of the form itself; the Edit menu's items below Copy and its submenus come from
// the option table (OptionRows), which a new option joins without a change here.
const MenuRow kMenus[] = {
    {"MainMenu1", {"File1", "Edit1", "View1", "Help1"}, {"File1", "Edit1", "View1", "Help1"}},
    {"File1", {"Save1", "N1", "Print1", "N5", "Exit1"}, {"Save1", "N1", "Print1", "N5", "Exit1"}},
    {"Edit1", {"SelectAll1", "N2", "Copy1"}, {"SelectAll1", "N2", "Copy1"}},
    {"View1", {"ToolpathPreview1"}, {"ToolpathPreview1"}},
    {"Help1", {"Help2"}, {"Help2"}},
};

// Whether the program has the option row: climb milling only where the program has it.
bool ProgramHas(const OptionRow& row, bool borevane) {
  if (borevane) return true;
  return std::none_of(row.sets.begin(), row.sets.end(), [](const MemberValue& s) {
    const core::JobFieldRow* field = FieldRowOf(s.member);
    return field != nullptr && field->climbMillOnly;
  });
}

// The items the option table puts into `menu`, in order, separators by name.
std::vector<std::string> TableItems(std::string_view menu, bool borevane) {
  std::vector<std::string> items;
  for (const OptionRow& row : OptionRows()) {
    if (row.menu != menu || !ProgramHas(row, borevane)) continue;
    if (!row.separatorBefore.empty()) items.emplace_back(row.separatorBefore);
    if (row.kind == ItemKind::Presets) {
      items.insert(items.end(), kPresetItems.begin(), kPresetItems.end());
    } else {
      items.emplace_back(row.name);
    }
  }
  return items;
}

// A submenu stands in its parent under its menu's name.
QString ItemName(const QAction* item) {
  return item->menu() != nullptr ? item->menu()->objectName() : item->objectName();
}

TEST_F(FormDescription, MenusHoldTheirItemsAndSeparatorsInOrder) {
  for (const Program program : {Program::Borevane, Program::Studvane}) {
    const bool borevane = program == Program::Borevane;
    auto form = OpenFresh(program);
    std::vector<std::pair<QString, QStringList>> menus;
    for (const MenuRow& row : kMenus) {
      QStringList expected;
      for (const char* name : borevane ? row.borevane : row.studvane) expected << name;
      menus.emplace_back(QString::fromLatin1(row.menu), expected);
    }
    // The Edit menu goes on with the table's items; each submenu of the table holds its rows.
    for (const std::string& name : TableItems(kOptionsMenu, borevane))
      menus[2].second << QString::fromStdString(name);
    for (const OptionRow& row : OptionRows()) {
      if (row.kind != ItemKind::Submenu || !ProgramHas(row, borevane)) continue;
      QStringList expected;
      for (const std::string& name : TableItems(row.name, borevane))
        expected << QString::fromStdString(name);
      menus.emplace_back(
          QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())), expected);
    }
    ASSERT_EQ(menus[2].first, "Edit1");
    for (const auto& [name, expected] : menus) {
      const QWidget* menu = Child<QWidget>(*form, name.toLatin1().constData());
      QStringList got;
      for (const QAction* item : menu->actions()) got << ItemName(item);
      EXPECT_EQ(got, expected) << name.toStdString();
      for (const QAction* item : menu->actions()) {
        EXPECT_EQ(item->isSeparator(),
                  ItemName(item).startsWith(u'N') && ItemName(item).size() == 2)
            << ItemName(item).toStdString();
      }
      if (const auto* popup = qobject_cast<const QMenu*>(menu))
        EXPECT_FALSE(popup->toolTipsVisible()) << name.toStdString();
    }
    EXPECT_EQ(form->menuBar()->objectName(), "MainMenu1");
  }
}

struct ItemRow {
  const char* name;
  const char* caption;
  int tag;
  int icon;  // index into the image list, -1 for none
  const char* hintBorevane;
  const char* hintStudvane;
};

// The form's own items and those of some presets (their hints from the catalogue); the items of
// the option table are checked against their rows below.
const ItemRow kItems[] = {
    {"File1", "&File", 0, -1, "", ""},
    {"Save1", "&Save Code", 0, 0, "Save G Code as Text File", "Save G Code as text file."},
    {"Print1", "&Print", 0, 4, "Print G Code.", "Print G Code"},
    {"Exit1", "E&xit", 0, 1, "Leave Program", "Leave Program."},
    {"Edit1", "&Edit", 0, -1, "", ""},
    {"SelectAll1", "Select &All", 0, -1, "Select All G Code", "Select All G Code"},
    {"Copy1", "&Copy", 0, 2, "Copy All G Code", "Copy Selected G Code"},
    {"LinuxCNC1", "LinuxCNC", 0, -1,
     "Absolute arc centres, with G90.1 and G91.1 codes. From: LinuxCNC G-Code reference "
     "(linuxcnc.org/docs/html/gcode/g-code.html)",
     "Absolute arc centres, with G90.1 and G91.1 codes. From: LinuxCNC G-Code reference "
     "(linuxcnc.org/docs/html/gcode/g-code.html)"},
    {"GRBL1", "GRBL", 3, -1,
     "C-P1 arc centres, without G90.1 and G91.1 codes. From: Grbl v1.1 Commands "
     "(github.com/gnea/grbl/wiki)",
     "C-P1 arc centres, without G90.1 and G91.1 codes. From: Grbl v1.1 Commands "
     "(github.com/gnea/grbl/wiki)"},
    {"SiemensSinumerikISOdialect1", "Siemens Sinumerik (ISO dialect)", 6, -1,
     "C-P1 arc centres, without G90.1 and G91.1 codes. From: SINUMERIK 840D sl ISO Dialects "
     "for Milling Programming Manual",
     "C-P1 arc centres, without G90.1 and G91.1 codes. From: SINUMERIK 840D sl ISO Dialects "
     "for Milling Programming Manual"},
    {"View1", "&View", 0, -1, "", ""},
    {"ToolpathPreview1", "&Toolpath Preview", 0, -1,
     "Show the tool path of the program in a window of its own, as it follows every change.",
     "Show the tool path of the program in a window of its own, as it follows every change."},
    {"Help1", "&Help", 0, -1, "", ""},
    {"Help2", "Help", 0, 3, "View 'Help' box. It won't help much, they never do.",
     "View 'Help' Box. It won't help much, they never do."},
};

// The item as the menu shows it: a submenu's entry in its parent, or the action itself.
const QAction* Item(const QWidget& form, const char* name) {
  if (const auto* menu = form.findChild<QMenu*>(QString::fromLatin1(name)))
    return menu->menuAction();
  return form.findChild<QAction*>(QString::fromLatin1(name));
}

QImage IconImage(const QIcon& icon) {
  return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// What every item shows besides its caption and hint: its standard shortcut or none, no radio
// group, visible.
void ExpectPlainItem(const QAction& item, const QByteArray& name) {
  EXPECT_EQ(item.shortcut(), QKeySequence(QString::fromLatin1(ShortcutOf(name))))
      << name.constData() << " has its standard shortcut key, or none";
  EXPECT_EQ(item.actionGroup(), nullptr) << name.constData() << " is no radio item";
  EXPECT_TRUE(item.isVisible()) << name.constData();
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST_F(FormDescription, MenuItemsHaveTheirCaptionTagIconAndHint) {
  for (const Program program : {Program::Borevane, Program::Studvane}) {
    auto form = OpenFresh(program);
    const bool borevane = program == Program::Borevane;
    for (const ItemRow& row : kItems) {
      const QAction* item = Item(*form, row.name);
      ASSERT_NE(item, nullptr) << row.name;
      EXPECT_EQ(item->text(), row.caption) << row.name;
      EXPECT_EQ(item->property("tag").toInt(), row.tag) << row.name;
      EXPECT_EQ(item->statusTip(), borevane ? row.hintBorevane : row.hintStudvane) << row.name;
      ExpectPlainItem(*item, row.name);
      if (row.icon < 0) {
        EXPECT_TRUE(item->icon().isNull()) << row.name;
      } else {
        const QIcon expected(QStringLiteral(":/art/icon%1.png").arg(row.icon));
        ASSERT_FALSE(expected.isNull()) << row.name;
        EXPECT_EQ(IconImage(item->icon()), IconImage(expected))
            << row.name << " shows icon " << row.icon;
      }
    }
    // Every item of the option table, in the program's words: a choice tagged with the value it
    // gives, no icon.
    for (const OptionRow& row : OptionRows()) {
      if (row.kind == ItemKind::Presets) continue;  // the catalogue's rows, above
      const QByteArray name(row.name.data(), static_cast<qsizetype>(row.name.size()));
      const QAction* item = Item(*form, name.constData());
      if (!ProgramHas(row, borevane)) {
        EXPECT_EQ(item, nullptr) << name.constData() << " is not in this program";
        continue;
      }
      ASSERT_NE(item, nullptr) << name.constData();
      EXPECT_EQ(item->text(), Text(row.caption.For(borevane))) << name.constData();
      EXPECT_EQ(item->statusTip(), Text(row.hint.For(borevane))) << name.constData();
      EXPECT_EQ(item->property("tag").toInt(),
                row.kind == ItemKind::Choice ? row.sets.front().value : 0)
          << name.constData();
      EXPECT_TRUE(item->icon().isNull()) << name.constData();
      ExpectPlainItem(*item, name);
    }
  }
}

}  // namespace
}  // namespace vane::window::test
