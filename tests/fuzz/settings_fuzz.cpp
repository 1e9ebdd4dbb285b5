// Arbitrary bytes as Data.ini: loading never fails, a save keeps every line that is not one of
// our keys, a load after a save gives back the saved job, and a second save changes nothing.
// The first byte picks the program and part of the header text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/ThreadJob.h"

namespace {

using vane::core::GeneralText;
using vane::core::ProgramTraits;
using vane::core::ThreadJob;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
  }
}

void RemoveFolder();

const std::filesystem::path& Folder() {
  // Never destroyed, so that the removal at exit can still name it.
  static const auto* folder = [] {
    // tmpfs where there is one: a flush to disk on every save would slow the run to a crawl.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "settings-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot create a folder");
    std::atexit(RemoveFolder);
    return new std::filesystem::path(pattern);
  }();
  return *folder;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  return lines;
}

/// A line without a CR at its end: a last line without line end may gain one.
std::string_view WithoutCr(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

/// Whether a save may have given this line a new value: a key=value line naming one of ours.
bool MayBeOurKey(std::string_view line) {
  static constexpr std::string_view kKeys[] = {
      "toolD", "toolD1", "toolL",      "toolL1",    "toolN",  "Use G90.1", "F",
      "CX",    "CY",     "CZ",         "SA",        "N",      "D",         "G",
      "L",     "P",      "CentreType", "ClimbMill", "Header", "Footer"};
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t equals = line.find('=');
  if (first == std::string_view::npos || equals == std::string_view::npos || first > equals) {
    return false;
  }
  std::string_view key = line.substr(first, equals - first);
  key = key.substr(0, key.find_last_not_of(" \t") + 1);
  for (const std::string_view ours : kKeys) {
    if (EqualNoCase(key, ours)) return true;
  }
  return false;
}

/// What a text key holds after a save and a load: its first line, at most 2047 characters.
std::string StoredText(const std::string& text) {
  return text.substr(0, text.find('\n')).substr(0, 2047);
}

void CheckSameStoredValues(const ThreadJob& a, const ThreadJob& b, const ProgramTraits& traits) {
  for (const auto member :
       {&ThreadJob::toolD, &ThreadJob::toolD1, &ThreadJob::toolL, &ThreadJob::toolL1, &ThreadJob::F,
        &ThreadJob::CX, &ThreadJob::CY, &ThreadJob::CZ, &ThreadJob::SA, &ThreadJob::D,
        &ThreadJob::G, &ThreadJob::L, &ThreadJob::P}) {
    Check(GeneralText(a.*member) == GeneralText(b.*member), "a real did not come back");
  }
  Check(a.toolN == b.toolN && a.N == b.N && a.CentreType == b.CentreType,
        "an integer did not come back");
  Check(a.UseG901 == b.UseG901, "Use G90.1 did not come back");
  Check(!traits.hasClimbMill || a.ClimbMill == b.ClimbMill, "ClimbMill did not come back");
  Check(StoredText(a.Header) == b.Header, "the header did not come back");
  Check(StoredText(a.Footer) == b.Footer, "the footer did not come back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ProgramTraits& traits = (data[0] & 1) != 0 ? vane::core::kStudvane : vane::core::kBorevane;
  const std::string original(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::filesystem::path path = Folder() / "Data.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << original;
  }

  ThreadJob job;
  LoadSettings(job, path, traits);
  Check(!(job.L > job.toolL), "L is longer than the tool");
  Check(job.Header.size() <= 2047 && job.Footer.size() <= 2047, "a text longer than 2047");

  // A header the file did not hold: blanks, quotes, line breaks and control bytes of the input.
  if ((data[0] & 2) != 0) job.Header = original.substr(0, 40);
  SaveSettings(job, path, traits);
  const std::string saved = ReadBytes(path);

  // A byte-order mark is no part of the first line: it stays first, whatever follows it.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const bool marked = original.starts_with(kMark);
  Check(saved.starts_with(kMark) == marked, "the byte-order mark was lost or added");
  const std::size_t skip = marked ? kMark.size() : 0;
  const std::vector<std::string_view> before = Lines(std::string_view(original).substr(skip));
  const std::vector<std::string_view> after = Lines(std::string_view(saved).substr(skip));
  std::size_t at = 0;
  for (const std::string_view line : before) {
    if (MayBeOurKey(line)) continue;
    while (at < after.size() && WithoutCr(after[at]) != WithoutCr(line)) ++at;
    Check(at < after.size(), "a line that is not ours was lost");
    ++at;
  }

  ThreadJob reloaded;
  LoadSettings(reloaded, path, traits);
  CheckSameStoredValues(job, reloaded, traits);
  SaveSettings(reloaded, path, traits);
  Check(ReadBytes(path) == saved, "a second save changed the file");

  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder()))
    ++entries;
  Check(entries == 1, "a temporary file was left behind");
  return 0;
}
