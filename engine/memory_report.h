#pragma once
// The texts of the memory test: the memory detection report of a session's
// connect result, and the colours of the result text.

#include <cstdint>
#include <vector>

#include "platform/norvane/kolm.h"
#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"

namespace memory_colors {
constexpr vcl::TColor kBlack = 0x000000;
constexpr vcl::TColor kRed = 0x0000FF;
constexpr vcl::TColor kBlue = 0xFF0000;
constexpr vcl::TColor kPurple = 0x800080;
constexpr vcl::TColor kHotLight = static_cast<vcl::TColor>(0x8000001A);
}  // namespace memory_colors

struct MemoryTestLine {
  vcl::AnsiString text;
  vcl::TColor color = memory_colors::kBlack;
};

// "Size = 0x... (..MB/..Mb)" of a RAM or flash size: megabytes and megabits
// from 0x20000 bytes up, else kilobytes and kilobits.
vcl::AnsiString MemorySizeText(uint32_t bytes);

// The "Memory Detection Report" lines, in order. The flash names are those
// the library gives for the two device ids.
std::vector<MemoryTestLine> MemoryDetectionReport(const SessionConnectResult& result,
                                                  const char* nor_name, const char* nand_name);

// Where a failed test found the memory wrong: the value written there and
// the one read back when they differ, else the failure's status name (a
// test that failed before it compared anything, such as an alignment
// refusal).
vcl::AnsiString MemoryTestFailureText(int status, const MemoryTestResult& result);
