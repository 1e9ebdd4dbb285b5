#pragma once

// Names the rows of a parameterised test after their description, so a failing row says which
// case it is: "6.35 is 6.34999999999999996" runs as .../6_35_is_6_34999999999999996.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace vane::tests {

// Letters and digits kept; every other run of characters becomes one underscore.
inline std::string RowName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? std::string("blank") : name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: a row is named by its `name` member.
struct ByRowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return RowName(info.param.name);
  }
};

// For rows that are a text read: the row's place, then the start of its `text` ("" and "  "
// stay apart).
struct ByRowText {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::to_string(info.index) + "_" +
           RowName(std::string_view(info.param.text).substr(0, 40));
  }
};

}  // namespace vane::tests
