#include "engine/memory_report.h"

#include "engine/status_text.h"
#include "platform/win/format.h"

using namespace memory_colors;

namespace {

void Add(std::vector<MemoryTestLine>& lines, const vcl::AnsiString& text,
         vcl::TColor color = kBlack) {
  lines.push_back({text, color});
}

// The error lines of an internal or external RAM status.
void AddRamError(std::vector<MemoryTestLine>& lines, int32_t status, const char* what) {
  const char* kind = status == 3005   ? "data is floating!"
                     : status == 3006 ? "data is un-accessable!"
                                      : "was not detected!";
  Add(lines, win::Format("\tERROR: %s %s\r\n", what, kind), kRed);
}

void AddFlash(std::vector<MemoryTestLine>& lines, const char* heading, int32_t status,
              const char* name, uint16_t id, uint32_t size, const char* missing) {
  Add(lines, heading);
  if (status != 0) {
    Add(lines, missing, kRed);
    return;
  }
  Add(lines, win::Format("\tDevice ID = \"%s\" (%u)\r\n", name != nullptr ? name : "",
                         static_cast<unsigned>(id)) +
                 "\t" + MemorySizeText(size) + "\r\n");
}

}  // namespace

vcl::AnsiString MemorySizeText(uint32_t n) {
  if (n >= 0x20000) return win::Format("Size = 0x%08X (%uMB/%uMb)", n, n >> 20, n >> 17);
  const uint32_t k = n >> 10;
  return win::Format("Size = 0x%08X (%uKB/%uKb)", n, k, k * 8);
}

std::vector<MemoryTestLine> MemoryDetectionReport(const SessionConnectResult& r,
                                                  const char* nor_name, const char* nand_name) {
  std::vector<MemoryTestLine> lines;
  Add(lines, "===============    Memory Detection Report     ===============\r\n", kHotLight);

  Add(lines, "Internal RAM:\r");
  if (r.m_int_sram_status == 0) {
    Add(lines,
        win::Format("\tSize = 0x%08X (%uKB)\r\n", r.m_int_sram_size, r.m_int_sram_size / 1024));
  } else {
    AddRamError(lines, r.m_int_sram_status, "Internal SRAM");
  }

  Add(lines, "External RAM:\r");
  if (r.m_ext_ram.m_status == 0) {
    Add(lines, r.m_ext_ram.m_type == RAM_TYPE_DRAM ? "\tType = DRAM\r\n" : "\tType = SRAM\r\n");
    Add(lines, "\t" + MemorySizeText(r.m_ext_ram.m_size) + "\r\n");
  } else {
    AddRamError(lines, r.m_ext_ram.m_status, "External RAM");
  }

  AddFlash(lines, "NOR Flash:\r", r.m_nor_status, nor_name, r.m_nor_device_id, r.m_nor_size,
           "\tERROR: NOR Flash was not detected!\r\n");
  AddFlash(lines, "NAND Flash:\r", r.m_nand_status, nand_name, r.m_nand_device_id, r.m_nand_size,
           "\tERROR: NAND Flash was not detected!\r\n");
  return lines;
}

vcl::AnsiString MemoryTestFailureText(int status, const MemoryTestResult& result) {
  if (result.m_expected != result.m_actual) {
    return win::Format("\tat 0x%08X: wrote 0x%08X, read 0x%08X\r\n", result.m_fail_addr,
                       result.m_expected, result.m_actual);
  }
  return win::Format("\tat 0x%08X: %s (%d)\r\n", result.m_fail_addr, KolmStatusTextOf(status),
                     status);
}
