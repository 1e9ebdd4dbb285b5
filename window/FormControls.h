#pragma once
// The controls of a program's form (its .ui file) that the shared window behaviour works with.
// The option items of the Edit menu are not among them: OptionMenus makes them from its table.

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
  ListingEdit* listingView = nullptr;                 // Memo1
  QStatusBar* statusBar = nullptr;                    // StatusBar1
  QGroupBox* toolBox = nullptr;                       // GroupBox1
  QGroupBox* threadBox = nullptr;                     // GroupBox2
  QMenu* fileMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* viewMenu = nullptr;
  QMenu* helpMenu = nullptr;
  QAction* save = nullptr;
  QAction* print = nullptr;
  QAction* exit = nullptr;
  QAction* selectAll = nullptr;
  QAction* copy = nullptr;
  QAction* toolpathPreview = nullptr;
  QAction* help = nullptr;
};

/// Collects the controls of a form generated from a .ui file with the shared control names.
template <class Ui>
FormControls ControlsOf(const Ui& ui) {
  FormControls c;
  c.edits = {ui.toolDEdit,       ui.toolD1Edit,     ui.toolLEdit, ui.toolL1Edit, ui.toolNEdit,
             ui.CXEdit,          ui.CYEdit,         ui.CZEdit,    ui.SAEdit,     ui.DEdit,
             ui.FEdit,           ui.GEdit,          ui.LEdit,     ui.NEdit,      ui.PEdit,
             ui.GCodeHeaderEdit, ui.GCodeFooterEdit};
  c.listingView = ui.Memo1;
  c.statusBar = ui.StatusBar1;
  c.toolBox = ui.GroupBox1;
  c.threadBox = ui.GroupBox2;
  c.fileMenu = ui.File1;
  c.editMenu = ui.Edit1;
  c.viewMenu = ui.View1;
  c.helpMenu = ui.Help1;
  c.save = ui.Save1;
  c.print = ui.Print1;
  c.exit = ui.Exit1;
  c.selectAll = ui.SelectAll1;
  c.copy = ui.Copy1;
  c.toolpathPreview = ui.ToolpathPreview1;
  c.help = ui.Help2;
  return c;
}

}  // namespace vane::window
