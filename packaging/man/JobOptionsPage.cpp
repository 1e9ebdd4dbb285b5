// Writes a window's manual page with its list of job options taken from core::kJobFields, the
// rows `vane --help` reads, so the page names every option the Edit menu and vane set:
//   vane_man_page internal|external TEMPLATE OUTPUT
// copies TEMPLATE to OUTPUT with its line "@JOB_OPTIONS@" replaced by one tagged paragraph per
// option of the program: the option's title in bold, vane's option, then its help line.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/job/JobFields.h"

namespace {

// Text as roff reads it: a backslash doubled, every minus sign a real minus, and a line that
// would begin with a control character ('.' or "'") protected.
std::string Roff(std::string_view text) {
  std::string out;
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string JobOptions(bool internal) {
  std::string roff;
  for (const vane::core::JobFieldRow& row : vane::core::kJobFields) {
    if (row.field || row.option.empty() || (row.climbMillOnly && !internal)) continue;
    roff += ".TP\n\\fB" + Roff(row.title) + "\\fR (\\fB" + Roff(row.option) + "\\fR)\n";
    std::string meaning = vane::core::OptionMeaning(row);
    if (!meaning.empty()) meaning[0] = static_cast<char>(std::toupper(meaning[0]));
    roff += Roff(meaning) + ".\n";
  }
  return roff;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 ||
      (std::string_view(argv[1]) != "internal" && std::string_view(argv[1]) != "external")) {
    std::cerr << "usage: vane_man_page internal|external TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[2]);
  std::ostringstream page;
  std::string line;
  bool replaced = false;
  while (std::getline(in, line)) {
    if (line == "@JOB_OPTIONS@") {
      page << JobOptions(std::string_view(argv[1]) == "internal");
      replaced = true;
    } else {
      page << line << '\n';
    }
  }
  std::ofstream out(argv[3]);
  out << page.str();
  if (!in.eof() || !replaced || !out) {
    std::cerr << "vane_man_page: cannot write " << argv[3] << " from " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
