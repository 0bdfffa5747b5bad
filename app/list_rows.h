#pragma once
// What the Download page's image list, the parameter list and the Read Back
// page's list show, built from the Kolm handles. The main window puts these
// rows into its list views; a check mark is the enable flag of the library
// entry behind the row.

#include <cstdint>
#include <vector>

#include "app/tool_records.h"
#include "platform/norvane/kolm.h"

// Row kind of a slot without an entry (also the kind of an unrecognised entry).
constexpr uint32_t ROM_ROW_NO_ENTRY = 0xFFFFFFFFu;

struct RomListRow {
  AnsiString caption;
  AnsiString region_addr;
  AnsiString begin_addr;
  AnsiString end_addr;
  AnsiString location;
  uint32_t kind = ROM_ROW_NO_ENTRY;
};

struct RomListContent {
  bool has_entries = false;  // the library answered with a count and the entries
  bool nvram_present = false;
  std::vector<RomListRow> rows;  // at most KOLM_MAX_ROM_ENTRIES
  // One "Item[%d] %s: %s.\r\n" (or "Unknown[...]") line per failed entry.
  AnsiString failed_lines;
};

// The image rows of a load. In USB mode the boot-loader images that the
// load cannot send over USB are disabled in the library on the way
// (`usb_flag1`, `usb_flag2` are the load's two USB-download flags).
RomListContent BuildRomListRows(DL_HANDLE handle, bool usb_mode, bool usb_flag1, bool usb_flag2);

// The check marks of the image rows: each entry's enable flag.
std::vector<bool> RomListChecks(DL_HANDLE handle, size_t rows);

// The kind of an item of the load's two parameter lists, kept as its data.
enum ParamItemKind : int {
  PARAM_KIND_OTP = 0,
  PARAM_KIND_SEC_SETTING = 1,
  PARAM_KIND_SEC_RO = 2,
  PARAM_KIND_CUST_PARA = 3,
  PARAM_KIND_GPS = 4,
};

// The data of a parameter-list item of `kind`, and the kind back from it
// (-1 for an item without one).
void* ParamItemKindData(int kind);
int ParamItemKindOf(const void* data);

struct ParamListRow {
  AnsiString name;
  AnsiString information;
  bool checked = false;
  int kind = PARAM_KIND_OTP;
};

// The parameter rows of a load. The enable flags of the areas that the
// load cannot take are cleared in its parameter block.
std::vector<ParamListRow> BuildParamListRows(MultiLoadNode& node);

// The rows of the read list: the areas of the load that can be read back
// (OTP, secure RO, customer parameters, GPS), with the read settings of
// `read`, whose enables of the areas the load lacks are cleared.
std::vector<ParamListRow> BuildReadParamListRows(const MultiLoadNode& node,
                                                 ParamReadbackConfig_T& read);

// "SecuritySetting(Lockdown), CODE(W/R/F), SEC_RO(W/R), FAT(W/R/F)" and so on.
AnsiString SecuritySettingSummary(uint32_t bits);

struct ReadbackListRow {
  bool checked = false;
  AnsiString method;  // "N/A" outside NAND
  AnsiString address;
  AnsiString length;
  AnsiString file;
};

// The rows of the readback list for an operation method (0 NOR, 1 NFB,
// 2 eMMC; any other is a broken invariant).
std::vector<ReadbackListRow> BuildReadbackRows(RB_HANDLE handle, int operation_method);

// The name of a NAND read method.
const char* NandReadMethodName(uint32_t flag);

// The tip of an image row: the bin header of a header image (kind 257),
// every header of the load (258), or, for the main image "ROM", its file,
// size, project id and load label. Empty for other rows.
AnsiString RomInfoTip(DL_HANDLE handle, uint16_t row);
