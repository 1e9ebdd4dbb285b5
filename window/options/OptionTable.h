#pragma once
// The Edit menu below "Copy", one row per item: every option of the job (what it sets, its
// caption and hint, the separator before it), the submenus that hold them and the items that
// open a dialog. OptionMenus builds the menus from these rows, in their order, and runs them.
// Adding an option is one row here plus its effect on the program; the member it sets names its
// Data.ini key and its `vane` option in core::kJobFields.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/job/JobFields.h"

namespace vane::window {

/// A text as each program shows it: Borevane's, then Studvane's where it differs.
struct ProgramText {
  std::string_view internal;
  std::string_view external = {};  // empty: as Borevane's

  [[nodiscard]] std::string_view For(bool internalThread) const {
    return internalThread || external.empty() ? internal : external;
  }
};

/// One member of the job given one value:   {&ThreadJob::CentreType, 3} is "C-P2".
/// A flag takes 0 or 1, an enumeration its number, a text member `text` ("" clears it).
struct MemberValue {
  core::JobMember member;
  std::int32_t value = 1;
  std::string_view text = {};
};

enum class ItemKind : std::uint8_t {
  Submenu,  // a submenu: the rows naming it as their menu stand in it
  Choice,   // gives the job `sets` and `alsoSets`; checked while the job holds all of `sets`
  Toggle,   // inverts the flag of `sets[0]`; checked while it is set
  Count,    // asks for the number of `sets[0]`, in its range of kJobFields; checked while the
            // number lies above every Choice of its menu, and then captioned `countCaption`
  Presets,  // one Choice per controller preset, in the catalogue's order: it gives the job the
            // preset by core::ApplyPreset (its key into `sets[0]`, the text member Controller,
            // its arc centre mode and G90.1 option), and is marked while `sets[0]` holds the key
  Command,  // opens a dialog of the form: `command`
};

/// The items that open one of the form's dialogs.
enum class MenuCommand : std::uint8_t {
  None,
  StandardSize,
  MachineSetUp,
  Positions,
  Cutters,
  SizeCorrection
};

struct OptionRow {
  std::string_view menu;  // the object name of the menu it stands in: "ArcCentreDefinition1"
  std::string_view name;  // its object name: "CP11"
  ItemKind kind;
  ProgramText caption = {};
  /// A class of the Thread Fit menu: captioned as the job's standard names the class of its value
  /// (core/catalogue/ThreadStandards.h), the caption above while the menu is built.
  bool captionOfClass = false;
  ProgramText hint = {};
  std::vector<MemberValue> sets = {};
  /// Given with `sets` (or the flag) but no part of the check mark: a choice that clears
  /// another one, as choosing by hand would clear a stored controller preset.
  std::vector<MemberValue> alsoSets = {};
  std::string_view separatorBefore = {};  // a separator's object name: "N4"
  MenuCommand command = MenuCommand::None;
  std::string_view countCaption = {};  // "%1" is the number: "More… (%1 Passes)"
  std::string_view countPrompt = {};   // "Number of passes", then " (1 to 10):"
};

/// The object name of the menu the rows are added to, after its own items.
inline constexpr std::string_view kOptionsMenu = "Edit1";

/// Every row, in menu order.
[[nodiscard]] std::span<const OptionRow> OptionRows();

/// The row of kJobFields that stores the member; null for a member Data.ini does not keep.
[[nodiscard]] const core::JobFieldRow* FieldRowOf(const core::JobMember& member);

/// The member's value as an integer: a flag 0 or 1, an enumeration its number.
[[nodiscard]] std::int32_t ValueOf(const core::ThreadJob& job, const core::JobMember& member);

/// Whether the job holds the setting: a text member its text, any other its value.
[[nodiscard]] bool Holds(const core::ThreadJob& job, const MemberValue& setting);

/// Gives the member the value (a flag: anything but 0 sets it).
void SetValue(core::ThreadJob& job, const MemberValue& setting);

}  // namespace vane::window
