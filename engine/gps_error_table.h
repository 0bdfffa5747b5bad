// The explanations of the GPS firmware wrapper's status codes.
#pragma once

#include <cstdint>
#include <span>

struct GpsErrorRow {
  int32_t status;
  const char* explanation;
};

// Every row, in ascending order of the code.
std::span<const GpsErrorRow> GpsErrorRows();

// The explanation of the status, or nullptr when the table has no row for it.
const char* FindGpsExplanation(int32_t status);
