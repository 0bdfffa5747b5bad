#include "norvane/gps/scatter_file.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace gps {
namespace {

// A number in decimal or with "0x"; false when not a whole number or above
// 32 bits.
bool ParseNumber(const std::string& text, uint32_t* out) {
  if (text.empty()) return false;
  int base = 10;
  size_t i = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  }
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int digit;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      digit = std::tolower(c) - 'a' + 10;
    } else {
      return false;
    }
    if (digit >= base) return false;
    value = value * base + digit;
    if (value > UINT32_MAX) return false;
  }
  *out = static_cast<uint32_t>(value);
  return true;
}

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxRegionNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

int ParseScatter(const std::string& text, std::vector<ScatterRegion>* out, std::string* error) {
  std::vector<ScatterRegion> regions;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.empty()) continue;
    if (fields.size() != 3) {
      *error = where + "expected NAME ADDRESS LENGTH";
      return GPS_KOLM_SCATTER_SYNTAX_ERROR;
    }
    ScatterRegion region;
    region.name = fields[0];
    if (!ValidName(region.name)) {
      *error = where + "bad region name \"" + fields[0] + "\"";
      return GPS_KOLM_SCATTER_SYNTAX_ERROR;
    }
    if (!ParseNumber(fields[1], &region.begin)) {
      *error = where + "bad address \"" + fields[1] + "\"";
      return GPS_KOLM_SCATTER_SYNTAX_ERROR;
    }
    if (!ParseNumber(fields[2], &region.length)) {
      *error = where + "bad length \"" + fields[2] + "\"";
      return GPS_KOLM_SCATTER_SYNTAX_ERROR;
    }
    if (region.length == 0 || uint64_t{region.begin} + region.length > (uint64_t{1} << 32)) {
      *error = where + "region " + region.name + " is empty or ends beyond 4 GiB";
      return GPS_KOLM_SCATTER_REGION_ERROR;
    }
    for (const ScatterRegion& other : regions) {
      if (other.name == region.name) {
        *error = where + "region " + region.name + " named twice";
        return GPS_KOLM_SCATTER_SYNTAX_ERROR;
      }
      const uint64_t a0 = region.begin, a1 = a0 + region.length;
      const uint64_t b0 = other.begin, b1 = b0 + other.length;
      if (a0 < b1 && b0 < a1) {
        *error = where + "region " + region.name + " overlaps " + other.name;
        return GPS_KOLM_SCATTER_REGION_ERROR;
      }
    }
    if (regions.size() == kMaxScatterRegions) {
      *error = where + "more than 16 regions";
      return GPS_KOLM_SCATTER_SYNTAX_ERROR;
    }
    regions.push_back(region);
  }
  if (regions.empty()) {
    *error = "the file names no region";
    return GPS_KOLM_SCATTER_NO_IMAGE;
  }
  *out = std::move(regions);
  return GPS_KOLM_OK;
}

}  // namespace gps
