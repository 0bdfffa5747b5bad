#pragma once
// The GPS scatter file ("scat.txt"): one line per firmware region of the
// GPS chip's flash, "NAME ADDRESS LENGTH". norvane/FORMATS.md gives the rules.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/norvane/gps_kolm.h"

namespace gps {

constexpr size_t kMaxScatterRegions = 16;
constexpr size_t kMaxRegionNameLength = 31;

struct ScatterRegion {
  std::string name;
  uint32_t begin = 0;
  uint32_t length = 0;  // the most the region's image may hold
};

// Parses the text of a scatter file. Answers GPS_KOLM_OK, or
// GPS_KOLM_SCATTER_SYNTAX_ERROR, _REGION_ERROR or _NO_IMAGE with the line
// and reason in `*error`.
int ParseScatter(const std::string& text, std::vector<ScatterRegion>* out, std::string* error);

}  // namespace gps
