#pragma once
// The controls the shared window behaviour works with, taken from either program's form.

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <array>

#include "core/job/JobFields.h"
#include "window/listing/ListingEdit.h"

namespace vane::window {

struct FormControls {
  std::array<QLineEdit*, core::kFieldCount> edits{};  // in the order of core::Field
  ListingEdit* Memo1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  std::array<QMenu*, 8> menus{};  // every menu and submenu, for their hints
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* ArcCentreDefinition1 = nullptr;
  QMenu* ThreadFit1 = nullptr;
  QMenu* ThreadDirection1 = nullptr;
  QMenu* Controller1 = nullptr;  // its items come from the controller table
  QMenu* RadialPasses1 = nullptr;
  std::array<QAction*, 4> passItems{};  // tags 1..4
  QAction* MorePasses1 = nullptr;
  QAction* EqualChipArea1 = nullptr;
  QAction* SpringPass1 = nullptr;
  QAction* ArcLeadIn1 = nullptr;
  QAction* Positions1 = nullptr;
  QAction* Cutters1 = nullptr;
  QMenu* View1 = nullptr;
  QAction* ToolpathPreview1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* ShowG9011 = nullptr;
  QAction* ClimbMill1 = nullptr;  // Borevane only
  QAction* StandardSize1 = nullptr;
  QAction* Help2 = nullptr;
  std::array<QAction*, 5> centreItems{};  // tags 0..4
  std::array<QAction*, 4> fitItems{};     // tags 0..3
  std::array<QAction*, 2> handItems{};    // tags 0..1
};

/// Collects the controls of a form generated from a .ui file with the shared control names.
template <class Ui>
FormControls ControlsOf(const Ui& ui) {
  FormControls c;
  c.edits = {ui.toolDEdit,       ui.toolD1Edit,     ui.toolLEdit, ui.toolL1Edit, ui.toolNEdit,
             ui.CXEdit,          ui.CYEdit,         ui.CZEdit,    ui.SAEdit,     ui.DEdit,
             ui.FEdit,           ui.GEdit,          ui.LEdit,     ui.NEdit,      ui.PEdit,
             ui.GCodeHeaderEdit, ui.GCodeFooterEdit};
  c.Memo1 = ui.Memo1;
  c.StatusBar1 = ui.StatusBar1;
  c.GroupBox2 = ui.GroupBox2;
  c.menus = {ui.File1,       ui.Edit1,
             ui.Help1,       ui.ArcCentreDefinition1,
             ui.ThreadFit1,  ui.ThreadDirection1,
             ui.Controller1, ui.RadialPasses1};
  c.File1 = ui.File1;
  c.Edit1 = ui.Edit1;
  c.ArcCentreDefinition1 = ui.ArcCentreDefinition1;
  c.ThreadFit1 = ui.ThreadFit1;
  c.ThreadDirection1 = ui.ThreadDirection1;
  c.Controller1 = ui.Controller1;
  c.RadialPasses1 = ui.RadialPasses1;
  c.passItems = {ui.OnePass1, ui.TwoPasses1, ui.ThreePasses1, ui.FourPasses1};
  c.MorePasses1 = ui.MorePasses1;
  c.EqualChipArea1 = ui.EqualChipArea1;
  c.SpringPass1 = ui.SpringPass1;
  c.ArcLeadIn1 = ui.ArcLeadIn1;
  c.Positions1 = ui.Positions1;
  c.Cutters1 = ui.Cutters1;
  c.View1 = ui.View1;
  c.ToolpathPreview1 = ui.ToolpathPreview1;
  c.Save1 = ui.Save1;
  c.Print1 = ui.Print1;
  c.Exit1 = ui.Exit1;
  c.SelectAll1 = ui.SelectAll1;
  c.Copy1 = ui.Copy1;
  c.ShowG9011 = ui.ShowG9011;
  c.StandardSize1 = ui.StandardSize1;
  if constexpr (requires { ui.ClimbMill1; }) c.ClimbMill1 = ui.ClimbMill1;
  c.Help2 = ui.Help2;
  c.centreItems = {ui.Absolute1, ui.CP11, ui.P1C1, ui.CP21, ui.P2C1};
  c.fitItems = {ui.ExactSize1, ui.CloseFit1, ui.MediumFit1, ui.FreeFit1};
  c.handItems = {ui.RightHand1, ui.LeftHand1};
  return c;
}

}  // namespace vane::window
