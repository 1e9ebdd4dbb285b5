#pragma once
// The motion lines of a listing and their mirror image in the plane Y = 0, for the tests of
// left-hand threads: a left-hand thread is the mirror image of a right-hand one.

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace vane::testing {

/// The G0, G1, G2 and G3 lines, in order.
inline std::vector<std::string> MotionLines(const std::vector<std::string>& lines) {
  std::vector<std::string> motion;
  for (const std::string& line : lines) {
    if (line.size() > 2 && line[0] == 'G' && line[1] >= '0' && line[1] <= '3' && line[2] == ' ')
      motion.push_back(line);
  }
  return motion;
}

/// The line mirrored in Y = 0: G2 and G3 trade places, every Y and J word changes its sign
/// (a zero stays as it is written).
inline std::string Mirrored(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  std::string mirrored;
  while (words >> word) {
    if (word == "G2") {
      word = "G3";
    } else if (word == "G3") {
      word = "G2";
    } else if ((word[0] == 'Y' || word[0] == 'J') && word.size() > 1) {
      bool nonZero = false;
      for (const char c : word) nonZero = nonZero || (c >= '1' && c <= '9');
      if (word[1] == '-') {
        word.erase(1, 1);
      } else if (nonZero) {
        word.insert(1, "-");
      }
    }
    mirrored += (mirrored.empty() ? "" : " ") + word;
  }
  return mirrored;
}

inline std::vector<std::string> Mirrored(const std::vector<std::string>& lines) {
  std::vector<std::string> mirrored;
  for (const std::string& line : lines) mirrored.push_back(Mirrored(line));
  return mirrored;
}

}  // namespace vane::testing
