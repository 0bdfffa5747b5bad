// The explanations of the Kolm library's status codes, as the window's error
// message shows them under its header.
#pragma once

#include <cstdint>
#include <span>

struct KolmErrorRow {
  int32_t status;
  // The row's second code, or 0 for a row with one code.
  int32_t second_status;
  // The explanation shown under the header; "" for a row that has none. The
  // rows of S_COM_PORT_OPEN_FAIL, S_COM_PORT_SET_TIMEOUT_FAIL and
  // S_DA_CHANGE_BAUDRATE_FAIL hold one "%d" that the message builder fills.
  const char* explanation;
  // When not null, this text takes the place of the failed routine's own
  // text after "[HINT]:".
  const char* hint;
};

// Every row, in ascending order of its first code.
std::span<const KolmErrorRow> KolmErrorRows();

// The row whose codes hold the status, or nullptr.
const KolmErrorRow* FindKolmErrorRow(int32_t status);
