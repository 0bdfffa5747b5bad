#pragma once
// Names of the cases of parameterised tests, so that a case's name in a
// listing or a failure says what it tries instead of its index or the bytes
// of its parameter.

#include <cstddef>
#include <string>
#include <string_view>

// The letters and digits of `text`, each run of other characters one '_'
// (none at either end), at most 60 characters; "empty" when none is left.
inline std::string CaseName(std::string_view text) {
  constexpr size_t kLongest = 60;
  std::string name;
  bool gap = false;
  for (const char c : text) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!word) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
    if (name.size() >= kLongest) break;
  }
  return name.empty() ? "empty" : name;
}

// CaseName(text) behind the case's index, for cases whose texts may differ
// only in the characters a name cannot hold ("ROOT/." and "ROOT/..").
inline std::string NumberedCaseName(size_t index, std::string_view text) {
  return std::to_string(index) + "_" + CaseName(text);
}
