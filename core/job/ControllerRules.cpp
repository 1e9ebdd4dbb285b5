#include "core/job/ControllerRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalogue/ControllerPresets.h"
#include "core/job/JobFields.h"
#include "core/job/ListingLimits.h"
#include "core/model/JobErrors.h"
#include "core/text/NumberText.h"

namespace vane::core {
namespace {

std::string ModeName(std::int8_t centreType) {
  const CentreModeName* name = CentreModeNamed(centreType);
  return name != nullptr ? std::string(name->caption)
                         : "arc centre mode " + IntegerText(centreType);
}

void CheckCentreMode(const ThreadJob& job, const ControllerPreset& preset) {
  const ControllerDialect& control = preset.dialect;
  const std::string caption(preset.caption);
  if (job.UseG901 && !control.arcDistanceWords) {
    throw JobRefused(JobErrorMessage(JobError::ArcWordsUnread, {caption}));
  }
  const bool incremental = job.CentreType == static_cast<std::int8_t>(CentreMode::CentreMinusStart);
  const bool absolute = job.CentreType == static_cast<std::int8_t>(CentreMode::Absolute);
  // Absolute centres without G90.1 are read as such only where the mode is a setting.
  const bool readable = incremental || (absolute && control.arcDistanceWords &&
                                        (job.UseG901 || control.arcModeIsSetting));
  if (readable) return;
  const bool withG901 = control.arcDistanceWords;
  throw JobRefused(JobErrorMessage(
      JobError::CentreModeUnread,
      {caption,
       withG901 ? "as incremental from the start point (C-P1), or as the centre after G90.1"
                : "only as incremental from the start point (C-P1)",
       ModeName(job.CentreType), absolute && withG901 ? " without G90.1" : "",
       withG901 ? "C-P1, Absolute with Use G90.1 and G91.1 Codes," : "C-P1"}));
}

// The first character of `text` the control acts on wherever it stands, or "".
std::string ForbiddenIn(std::string_view text, const ControllerDialect& control) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (control.highBytesForbidden && code > 127) {
      return "a byte above 127 (" + IntegerText(static_cast<std::int32_t>(code)) + ")";
    }
    if (control.programForbidden.find(c) != std::string_view::npos) {
      return "\"" + std::string(1, c) + "\"";
    }
  }
  return {};
}

void CheckText(std::string_view text, Field field, const ControllerPreset& preset) {
  const std::string found = ForbiddenIn(text, preset.dialect);
  if (found.empty()) return;
  throw JobRefused(
      JobErrorMessage(JobError::ForbiddenCharacter,
                      {std::string(RowOf(field).title), found, std::string(preset.caption)}));
}

// A character of the header or footer that no program may hold, and what is done with it.
struct ActedOn {
  std::string character;
  std::string_view effect;
};

// The first such character of `text`. A tab is a blank to every control.
std::optional<ActedOn> ActedOnIn(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '%') {
      return ActedOn{"\"%\"",
                     "a control takes as the start or the end of the program (GRBL answers it "
                     "with an error, LinuxCNC stops on it after the first line)"};
    }
    if ((code < 0x20 && c != '\t') || code == 0x7F) {
      const std::string key = code == 0x7F ? std::string("Delete")
                                           : "Ctrl-" + std::string(1, static_cast<char>(code + 64));
      return ActedOn{"the control character " + IntegerText(static_cast<std::int32_t>(code)) +
                         " (" + key + ")",
                     "a sender or a control acts on (Ctrl-X resets GRBL)"};
    }
  }
  return std::nullopt;
}

void CheckAnyControl(std::string_view text, Field field) {
  const std::optional<ActedOn> found = ActedOnIn(text);
  if (!found) return;
  throw JobRefused(JobErrorMessage(
      JobError::ByteNoControlTakes,
      {std::string(RowOf(field).title), found->character, std::string(found->effect)}));
}

const ControllerPreset* PresetOf(const ThreadJob& job) {
  return job.Controller.empty() ? nullptr : FindControllerPreset(job.Controller);
}

void CheckPresetChoices(const ThreadJob& job, const ControllerPreset& preset) {
  CheckCentreMode(job, preset);
  const bool retracts = job.EndRetract || job.ToolCall;
  if (preset.dialect.optionalHoming && job.MachineHomes && retracts && !(job.MachineRetractZ < 0)) {
    throw JobRefused(
        JobErrorMessage(JobError::MachineRetractAtSwitch,
                        {GeneralText(job.MachineRetractZ), std::string(preset.caption)}));
  }
  CheckText(job.Header, Field::Header, preset);
  CheckText(job.Footer, Field::Footer, preset);
}

}  // namespace

void CheckCompensationSupported(const ThreadJob& job) {
  const ControllerPreset* preset = PresetOf(job);
  if (job.WearCompensation && preset != nullptr &&
      preset->dialect.compensation == WearReading::None) {
    throw JobRefused(
        JobErrorMessage(JobError::CompensationUnsupported, {std::string(preset->caption)}));
  }
}

void CheckControllerChoices(const ThreadJob& job) {
  if (const ControllerPreset* preset = PresetOf(job)) CheckPresetChoices(job, *preset);
  CheckAnyControl(job.Header, Field::Header);
  CheckAnyControl(job.Footer, Field::Footer);
}

}  // namespace vane::core
