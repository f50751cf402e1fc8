#pragma once
// Parameterised test names from the cases' labels.

#include <cctype>
#include <string>

// Letters and digits stay; everything else becomes "_".
inline std::string TestNameFromLabel(const char* label) {
  std::string name;
  for (const char* p = label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// For INSTANTIATE_TEST_SUITE_P with cases that carry a `label`.
struct LabelName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return TestNameFromLabel(info.param.label);
  }
};
