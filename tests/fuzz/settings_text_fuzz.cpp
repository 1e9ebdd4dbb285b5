// Arbitrary bytes as the text of Data.ini, read and updated in memory, as fast as the checks
// allow: loading never fails, storing keeps every line that is not one of our keys, a load after
// a store gives back the stored job, and a second store changes nothing. Then one key of a name
// made from the input is set: it reads back as set, and no line but one of that key changes.
// The first byte picks the program and part of the header text, as for settings_fuzz, whose
// inputs this target shares.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "SettingsChecks.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/ThreadJob.h"

namespace {

using vane::core::IniFile;
using vane::core::ProgramTraits;
using vane::core::ThreadJob;
using vane::fuzz::Check;

/// A section or key name from the input's bytes that the reader takes back as it stands: no
/// blank at either end, none of the characters that end a name or start a comment.
std::string NameFrom(std::string_view bytes) {
  static constexpr std::string_view kLetters = "aBcD1 ._";
  std::string name;
  for (const char c : bytes.substr(0, 6)) name += kLetters[static_cast<unsigned char>(c) % 8];
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "k";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

/// Whether `line` is a key=value line of this key (or might be read as one).
bool IsKeyLine(std::string_view line, std::string_view key) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t equals = line.find('=');
  if (first == std::string_view::npos || equals == std::string_view::npos || first > equals) {
    return false;
  }
  std::string_view name = line.substr(first, equals - first);
  name = name.substr(0, name.find_last_not_of(" \t") + 1);
  return vane::fuzz::EqualNoCase(name, key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ProgramTraits& traits = (data[0] & 1) != 0 ? vane::core::kStudvane : vane::core::kBorevane;
  const std::string original(reinterpret_cast<const char*>(data + 1), size - 1);

  ThreadJob job;
  vane::core::LoadSettings(job, IniFile(original), traits);
  Check(!(job.L > job.toolL), "L is longer than the tool");
  Check(job.Header.size() <= 2047 && job.Footer.size() <= 2047, "a text longer than 2047");

  // A header the file did not hold: blanks, quotes, line breaks and control bytes of the input.
  if ((data[0] & 2) != 0) job.Header = original.substr(0, 40);
  IniFile ini(original);
  vane::core::StoreSettings(job, ini, traits);
  const std::string saved = ini.Text();
  vane::fuzz::CheckOtherLinesKept(original, saved);

  ThreadJob reloaded;
  vane::core::LoadSettings(reloaded, ini, traits);
  vane::fuzz::CheckSameStoredValues(job, reloaded, traits);
  vane::core::StoreSettings(reloaded, ini, traits);
  Check(ini.Text() == saved, "a second store changed the text");

  // One more key, its section, name and value taken from the input: it reads back as set, and
  // every line but one of that key stays, in its order.
  const std::string section = NameFrom(original);
  const std::string key = NameFrom(std::string_view(original).substr(original.size() / 2));
  const std::string value = original.substr(original.size() / 3, 60);
  ini.SetValue(section, key, value);
  Check(ini.Value(section, key) == vane::fuzz::StoredText(value), "a set value did not read back");
  vane::fuzz::CheckLinesKept(saved, ini.Text(),
                             [&](std::string_view line) { return IsKeyLine(line, key); });
  return 0;
}
