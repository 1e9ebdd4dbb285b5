#include "window/options/OptionMenus.h"

#include <QInputDialog>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/catalogue/ControllerPresets.h"
#include "core/catalogue/ThreadStandards.h"
#include "window/ErrorBox.h"
#include "window/ModalRun.h"

namespace vane::window {

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// An item's name as the form names menu items: the letters and digits of its caption and 1.
///   "Siemens Sinumerik (ISO dialect)" -> "SiemensSinumerikISOdialect1"
QString ItemNameOf(std::string_view caption) {
  QString name;
  for (char c : caption) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += QLatin1Char(c);
  }
  return name + u'1';
}

/// The status-bar hint of a preset: what it sets, and the manual that says so.
///   "Absolute arc centres, with G90.1 and G91.1 codes. From: LinuxCNC G-Code reference (...)"
QString PresetHint(const core::ControllerPreset& preset) {
  const core::CentreModeName* mode =
      core::CentreModeNamed(static_cast<std::int8_t>(preset.centreMode));
  const std::string hint = std::string(mode != nullptr ? mode->caption : "Unknown") +
                           " arc centres, " + (preset.useG901 ? "with" : "without") +
                           " G90.1 and G91.1 codes. From: " + std::string(preset.manual);
  return QString::fromStdString(hint);
}

}  // namespace

void ShowCheck(QAction* item, bool checked) {
  item->setCheckable(checked);
  item->setChecked(checked);
}

OptionMenus::OptionMenus(QWidget& form, QMenu& edit, const core::ProgramTraits& traits,
                         bool internalThread, core::ThreadJob& job)
    : QObject(&form), form_(form), traits_(traits), internalThread_(internalThread), job_(job) {
  menus_[kOptionsMenu] = &edit;
  connect(&edit, &QMenu::aboutToShow, this, [this, &edit] { ShowChecks(&edit); });
  for (const OptionRow& row : OptionRows()) {
    if (ProgramHas(row)) AddRow(row);
  }
}

// A row whose member only a program with climb milling stores is not in the other program.
bool OptionMenus::ProgramHas(const OptionRow& row) const {
  return traits_.hasClimbMill || std::none_of(row.sets.begin(), row.sets.end(), [](auto& s) {
           const core::JobFieldRow* field = FieldRowOf(s.member);
           return field != nullptr && field->climbMillOnly;
         });
}

void OptionMenus::AddRow(const OptionRow& row) {
  const auto parent = menus_.find(row.menu);
  if (parent == menus_.end())
    throw std::logic_error("An option row names a menu made after it: " + std::string(row.menu));
  QMenu& menu = *parent->second;
  if (!row.separatorBefore.empty()) {
    auto* separator = new QAction(&form_);
    separator->setObjectName(Text(row.separatorBefore));
    separator->setSeparator(true);
    menu.addAction(separator);
  }
  switch (row.kind) {
    case ItemKind::Submenu:
      AddSubmenu(menu, row);
      break;
    case ItemKind::Presets:
      AddPresets(menu, row);
      break;
    case ItemKind::Choice:
    case ItemKind::Toggle:
    case ItemKind::Count:
    case ItemKind::Command:
      AddItem(menu, row, row.kind, Text(row.name), Text(row.caption.For(internalThread_)),
              Text(row.hint.For(internalThread_)), row.sets, row.alsoSets);
      break;
  }
}

void OptionMenus::AddSubmenu(QMenu& parent, const OptionRow& row) {
  auto* submenu = new QMenu(&parent);
  submenu->setObjectName(Text(row.name));
  submenu->setTitle(Text(row.caption.For(internalThread_)));
  // Qt shows the hint of the submenu's item in its parent.
  submenu->menuAction()->setStatusTip(Text(row.hint.For(internalThread_)));
  parent.addAction(submenu->menuAction());
  menus_[row.name] = submenu;
  submenus_.push_back(submenu);
  connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { ShowChecks(submenu); });
}

// Each preset is one choice, given to the job by core::ApplyPreset (its key, arc centre mode and
// G90.1 option); it is marked while the row's member holds the preset's key.
void OptionMenus::AddPresets(QMenu& menu, const OptionRow& row) {
  const auto presets = core::ControllerPresets();
  for (std::size_t index = 0; index < presets.size(); ++index) {
    const core::ControllerPreset& preset = presets[index];
    QAction* item =
        AddItem(menu, row, ItemKind::Choice, ItemNameOf(preset.caption), Text(preset.caption),
                PresetHint(preset),
                {{row.sets.front().member, static_cast<std::int32_t>(index) + 1, preset.key}},
                row.alsoSets);
    item->setProperty("tag", static_cast<int>(index));
    items_.back().preset = &preset;
  }
}

QAction* OptionMenus::AddItem(QMenu& menu, const OptionRow& row, ItemKind kind, const QString& name,
                              const QString& caption, const QString& hint,
                              std::vector<MemberValue> sets, std::vector<MemberValue> alsoSets) {
  auto* item = new QAction(caption, &form_);
  item->setObjectName(name);
  item->setStatusTip(hint);
  if (row.kind == ItemKind::Choice) item->setProperty("tag", sets.front().value);
  menu.addAction(item);
  const std::size_t index = items_.size();
  items_.push_back({item, &row, kind, std::move(sets), std::move(alsoSets)});
  connect(item, &QAction::triggered, this, [this, index] { RunGuarded([&] { Choose(index); }); });
  return item;
}

// --- Check marks ---------------------------------------------------------------------------------

void OptionMenus::ShowChecks(const QMenu* menu) {
  RunGuarded([&] {
    for (const Item& item : items_) {
      if (!menu->actions().contains(item.action)) continue;
      switch (item.kind) {
        case ItemKind::Choice:
          ShowCheck(item.action, Holds(item));
          // The fits are the classes of the job's standard.
          if (item.row->captionOfClass) {
            const auto index = static_cast<std::size_t>(item.sets.front().value);
            item.action->setText(
                Text(core::StandardOf(job_).classes.at(index).menu.For(internalThread_)));
          }
          break;
        case ItemKind::Toggle:
          ShowCheck(item.action, ValueOf(job_, item.sets.front().member) != 0);
          break;
        case ItemKind::Count: {
          const bool above = CountAboveChoices(item);
          ShowCheck(item.action, above);
          const std::int32_t count = ValueOf(job_, item.sets.front().member);
          item.action->setText(above ? Text(item.row->countCaption).arg(count)
                                     : Text(item.row->caption.For(internalThread_)));
          break;
        }
        case ItemKind::Submenu:
        case ItemKind::Presets:
        case ItemKind::Command:
          break;
      }
    }
  });
}

bool OptionMenus::Holds(const Item& item) const {
  return std::all_of(item.sets.begin(), item.sets.end(),
                     [&](const MemberValue& setting) { return window::Holds(job_, setting); });
}

bool OptionMenus::CountAboveChoices(const Item& count) const {
  const core::JobMember& member = count.sets.front().member;
  const std::int32_t value = ValueOf(job_, member);
  return std::all_of(items_.begin(), items_.end(), [&](const Item& item) {
    return item.kind != ItemKind::Choice || item.row->menu != count.row->menu ||
           item.sets.front().member != member || value > item.sets.front().value;
  });
}

// --- Choices -------------------------------------------------------------------------------------

void OptionMenus::Choose(std::size_t index) {
  const Item& item = items_[index];
  // Qt flips a checkable item as it is clicked; here a check mark only shows the job, set when
  // its menu opens.
  if (item.action->isCheckable()) item.action->setChecked(!item.action->isChecked());
  switch (item.kind) {
    case ItemKind::Choice:
      if (item.preset != nullptr) {
        core::ApplyPreset(job_, *item.preset);
      } else {
        for (const MemberValue& setting : item.sets) SetValue(job_, setting);
      }
      for (const MemberValue& setting : item.alsoSets) SetValue(job_, setting);
      break;
    case ItemKind::Toggle: {
      const core::JobMember& flag = item.sets.front().member;
      SetValue(job_, {flag, ValueOf(job_, flag) == 0 ? 1 : 0});
      for (const MemberValue& setting : item.alsoSets) SetValue(job_, setting);
      break;
    }
    case ItemKind::Count:
      AskCount(item);
      return;
    case ItemKind::Command:
      Q_EMIT CommandChosen(item.row->command);
      return;
    case ItemKind::Submenu:
    case ItemKind::Presets:
      return;
  }
  Q_EMIT OptionChosen();
}

// The range is the member's in kJobFields: "Number of passes (1 to 10):".
void OptionMenus::AskCount(const Item& item) {
  const core::JobMember& member = item.sets.front().member;
  const core::JobFieldRow* field = FieldRowOf(member);
  if (field == nullptr) throw std::logic_error("A count without a range");
  const QString prompt =
      QString::fromStdString(std::string(item.row->countPrompt) + " (" +
                             core::RangeText(field->optionMinimum, field->optionMaximum) + "):");
  QInputDialog ask(&form_);
  ask.setWindowTitle(menus_.at(item.row->menu)->title());
  ask.setLabelText(prompt);
  ask.setInputMode(QInputDialog::IntInput);
  ask.setIntRange(field->optionMinimum, field->optionMaximum);
  ask.setIntValue(ValueOf(job_, member));
  ask.setIntStep(1);
  if (RunModal(ask) != QDialog::Accepted) return;
  SetValue(job_, {member, ask.intValue()});
  Q_EMIT OptionChosen();
}

}  // namespace vane::window
