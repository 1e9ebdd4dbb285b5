#include "window/options/OptionTable.h"

#include <cstddef>
#include <string>
#include <type_traits>

#include "core/catalogue/ThreadStandards.h"
#include "core/settings/IniFile.h"

namespace vane::window {

namespace {

using core::kCentreModes;
using core::ThreadJob;

/// An arc centre mode's item, named and captioned as core::kCentreModes has it.
OptionRow CentreModeRow(std::size_t mode, ProgramText hint, std::string_view separatorBefore = {}) {
  const core::CentreModeName& name = kCentreModes.at(mode);
  return {.menu = "ArcCentreDefinition1",
          .name = name.objectName,
          .kind = ItemKind::Choice,
          .caption = {name.caption},
          .hint = hint,
          .sets = {{&ThreadJob::CentreType, static_cast<std::int32_t>(name.mode)}},
          .separatorBefore = separatorBefore};
}

/// A class's item of the Thread Fit menu, captioned as the job's standard names the class (at
/// first ISO metric's).
OptionRow FitRow(std::string_view name, std::size_t fit) {
  const core::ThreadClassRow& row =
      core::StandardRow(core::ThreadStandardId::IsoMetric).classes.at(fit);
  return {.menu = "ThreadFit1",
          .name = name,
          .kind = ItemKind::Choice,
          .caption = {row.menu.internal, row.menu.external},
          .captionOfClass = true,
          .sets = {{&ThreadJob::Fit, static_cast<std::int32_t>(fit)}}};
}

// clang-format off
const std::vector<OptionRow> kRows{
  {.menu = "Edit1", .name = "ShowG9011", .kind = ItemKind::Toggle,
   .caption = {"Use G90.1 and G91.1 Codes"},
   .hint = {"Only for modern controllers. Older controllers may be confused by these codes."},
   .sets = {{&ThreadJob::UseG901}}, .separatorBefore = "N3"},

  {.menu = "Edit1", .name = "ArcCentreDefinition1", .kind = ItemKind::Submenu,
   .caption = {"Arc Centre Definition"},
   .hint = {"Define How Arc Centres are specified in program.",
            "Define how Arc Centres are specified in program."}},
  CentreModeRow(0, {"Absolute Arc Definition.", "Absolute Arc Definition"}),
  CentreModeRow(1, {"Centre defined relative to Arc Start"}, "N4"),
  CentreModeRow(2, {"Arc Start defined relative to Arc Centre",
                    "Arc Start defined relative to Centre"}),
  CentreModeRow(3, {"Centre defined relative to Arc End"}),
  CentreModeRow(4, {"Arc End defined relative to Arc Centre",
                    "Arc End defined relative to Centre"}),

  {.menu = "Edit1", .name = "ThreadFit1", .kind = ItemKind::Submenu, .caption = {"Thread Fit"}},
  // The listing says "Machine to Size - default" where the menu offers the exact size.
  FitRow("ExactSize1", 0),
  FitRow("CloseFit1", 1),
  FitRow("MediumFit1", 2),
  FitRow("FreeFit1", 3),

  {.menu = "Edit1", .name = "ThreadDirection1", .kind = ItemKind::Submenu,
   .caption = {"Thread Direction"}},
  {.menu = "ThreadDirection1", .name = "RightHand1", .kind = ItemKind::Choice,
   .caption = {"Right Hand"}, .sets = {{&ThreadJob::Hand, 0}}},
  {.menu = "ThreadDirection1", .name = "LeftHand1", .kind = ItemKind::Choice,
   .caption = {"Left Hand"}, .sets = {{&ThreadJob::Hand, 1}}},

  // Only where the program has climb milling (its kJobFields row says so), separator and all.
  {.menu = "Edit1", .name = "ClimbMill1", .kind = ItemKind::Toggle, .caption = {"Climb Mill"},
   .sets = {{&ThreadJob::ClimbMill}}, .separatorBefore = "N6"},

  {.menu = "Edit1", .name = "StandardSize1", .kind = ItemKind::Command,
   .caption = {"Standard Size…"},
   .hint = {"Choose an ISO metric or Unified thread: sets its diameter and pitch, and one start."},
   .separatorBefore = "N7", .command = MenuCommand::StandardSize},

  // From the first part's measurement: the correction, and the re-cut of its last pass alone.
  {.menu = "Edit1", .name = "SizeCorrection1", .kind = ItemKind::Command,
   .caption = {"Size Correction…"},
   .hint = {"Work out from the first part's pitch diameter how much larger or smaller to cut: "
            "every pass's path moves by half the correction."},
   .command = MenuCommand::SizeCorrection},
  {.menu = "Edit1", .name = "FinishOnly1", .kind = ItemKind::Toggle,
   .caption = {"Finish Pass Only"},
   .hint = {"Write only the final pass (and the spring pass), to re-cut a gauged part after a "
            "size correction."},
   .sets = {{&ThreadJob::FinishOnly}}},

  {.menu = "Edit1", .name = "MachineSetUp1", .kind = ItemKind::Command,
   .caption = {"Machine Set-up…"},
   .hint = {"Tool call, spindle, coolant, safe start, end retract, O-number, least increment "
            "and wear compensation of the program"},
   .command = MenuCommand::MachineSetUp},

  // A preset is one choice, kept with the job: its dialect and its arc pair. Choosing the arc
  // pair by hand keeps the dialect (a warning says when the pair differs from the preset's).
  // "No preset" takes the tag -1, that of no row of the catalogue.
  {.menu = "Edit1", .name = "Controller1", .kind = ItemKind::Submenu, .caption = {"Controller"},
   .hint = {"Write the program in a controller's dialect: its arc centre mode, numbers, framing "
            "and words."}},
  {.menu = "Controller1", .name = "", .kind = ItemKind::Presets,
   .sets = {{&ThreadJob::Controller}}},
  {.menu = "Controller1", .name = "NoPreset1", .kind = ItemKind::Choice, .caption = {"No preset"},
   .hint = {"The program as the options above set it, in no controller's dialect"},
   .sets = {{&ThreadJob::Controller, -1, ""}}, .separatorBefore = "NA"},

  {.menu = "Edit1", .name = "RadialPasses1", .kind = ItemKind::Submenu,
   .caption = {"Radial Passes"},
   .hint = {"Cut the thread in several passes, each one deeper, and choose how the cutter "
            "enters it."},
   .separatorBefore = "N8"},
  {.menu = "RadialPasses1", .name = "OnePass1", .kind = ItemKind::Choice, .caption = {"1 Pass"},
   .hint = {"Cut the whole depth of the thread in one pass."},
   .sets = {{&ThreadJob::Passes, 1}}},
  {.menu = "RadialPasses1", .name = "TwoPasses1", .kind = ItemKind::Choice,
   .caption = {"2 Passes"},
   .hint = {"Cut the depth of the thread in two passes, every start at each depth."},
   .sets = {{&ThreadJob::Passes, 2}}},
  {.menu = "RadialPasses1", .name = "ThreePasses1", .kind = ItemKind::Choice,
   .caption = {"3 Passes"},
   .hint = {"Cut the depth of the thread in three passes, every start at each depth."},
   .sets = {{&ThreadJob::Passes, 3}}},
  {.menu = "RadialPasses1", .name = "FourPasses1", .kind = ItemKind::Choice,
   .caption = {"4 Passes"},
   .hint = {"Cut the depth of the thread in four passes, every start at each depth."},
   .sets = {{&ThreadJob::Passes, 4}}},
  {.menu = "RadialPasses1", .name = "MorePasses1", .kind = ItemKind::Count,
   .caption = {"More…"}, .hint = {"Cut the depth of the thread in up to 10 passes."},
   .sets = {{&ThreadJob::Passes}}, .countCaption = "More… (%1 Passes)",
   .countPrompt = "Number of passes"},
  {.menu = "RadialPasses1", .name = "EqualChipArea1", .kind = ItemKind::Toggle,
   .caption = {"Equal Chip Area"},
   .hint = {"Later passes take less depth, so that every pass removes the same area "
            "(depth × √(k/K)); off: equal depths."},
   .sets = {{&ThreadJob::EqualChipArea}}, .separatorBefore = "N9"},
  {.menu = "RadialPasses1", .name = "SpringPass1", .kind = ItemKind::Toggle,
   .caption = {"Spring Pass"},
   .hint = {"Cut the last pass once more at the same depth, to take out the deflection of the "
            "cutter."},
   .sets = {{&ThreadJob::SpringPass}}},
  {.menu = "RadialPasses1", .name = "ArcLeadIn1", .kind = ItemKind::Toggle,
   .caption = {"Arc Lead-in"},
   .hint = {"Enter and leave the thread along tangential quarter circles instead of straight "
            "radial moves."},
   .sets = {{&ThreadJob::ArcLeadIn}}, .separatorBefore = "N0"},

  {.menu = "Edit1", .name = "Positions1", .kind = ItemKind::Command, .caption = {"Positions…"},
   .hint = {"Thread the same job at several centres: a list of X and Y after CX, CY, with a "
            "bolt-circle helper."},
   .command = MenuCommand::Positions},
  {.menu = "Edit1", .name = "Cutters1", .kind = ItemKind::Command, .caption = {"Cutters…"},
   .hint = {"The shop's thread mills by name: choose one to fill TD, TD1, TL, TL1, the tool "
            "number and its rows of teeth."},
   .command = MenuCommand::Cutters},
};
// clang-format on

}  // namespace

std::span<const OptionRow> OptionRows() { return kRows; }

const core::JobFieldRow* FieldRowOf(const core::JobMember& member) {
  for (const core::JobFieldRow& row : core::kJobFields) {
    if (row.value == member) return &row;
  }
  return nullptr;
}

std::int32_t ValueOf(const core::ThreadJob& job, const core::JobMember& member) {
  return std::visit(
      [&](auto pointer) -> std::int32_t {
        using Value = std::remove_cvref_t<decltype(job.*pointer)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return 0;  // no option holds a text
        } else {
          return static_cast<std::int32_t>(job.*pointer);
        }
      },
      member);
}

bool Holds(const core::ThreadJob& job, const MemberValue& setting) {
  return std::visit(
      [&](auto pointer) -> bool {
        using Value = std::remove_cvref_t<decltype(job.*pointer)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return core::EqualNoCase(job.*pointer, setting.text);
        } else {
          return ValueOf(job, setting.member) == setting.value;
        }
      },
      setting.member);
}

void SetValue(core::ThreadJob& job, const MemberValue& setting) {
  std::visit(
      [&](auto pointer) {
        using Value = std::remove_cvref_t<decltype(job.*pointer)>;
        if constexpr (std::is_same_v<Value, bool>) {
          job.*pointer = setting.value != 0;
        } else if constexpr (std::is_same_v<Value, std::string>) {
          job.*pointer = std::string(setting.text);
        } else {
          job.*pointer = static_cast<Value>(setting.value);
        }
      },
      setting.member);
}

}  // namespace vane::window
