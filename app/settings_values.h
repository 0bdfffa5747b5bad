#pragma once
// The value forms of the settings file and the reading of them: bool ("1"
// or "0", read as any integer), int (decimal, or hexadecimal after "0x"),
// hex32 ("0x" and eight upper-case digits) and hex64 ("0x" and sixteen).
// A missing or empty key gives its default. A value that cannot be used
// also gives the default, and the reader notes what was wrong with it so
// that start-up can tell the user once.

#include <cstdint>
#include <limits>
#include <vector>

#include "app/tool_records.h"
#include "platform/vcl/ansi_string.h"
#include "platform/vcl/ini_file.h"

using vcl::AnsiString;

class SettingsReader {
 public:
  explicit SettingsReader(vcl::TIniFile& ini) : ini_(ini) {}

  AnsiString Text(const char* section, const AnsiString& key, const AnsiString& fallback);
  bool Bool(const char* section, const AnsiString& key, bool fallback);
  // A number outside [min, max] gives the default.
  int Int(const char* section, const AnsiString& key, int fallback,
          int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
  // Read as far as the value has hexadecimal digits ("0x" allowed in
  // front); a value without digits, with a sign or wider than the form's
  // bits gives the default.
  uint32_t Hex32(const char* section, const AnsiString& key, uint32_t fallback);
  uint64_t Hex64(const char* section, const AnsiString& key, uint64_t fallback);

  // One line per value that could not be used: "[FORM] com = "x": ...".
  const std::vector<AnsiString>& Problems() const { return problems_; }
  // Adds a line of the same kind for a check made by the caller.
  void NoteProblem(const char* section, const AnsiString& key, const AnsiString& value,
                   const AnsiString& reason);

  vcl::TIniFile& ini() { return ini_; }

 private:
  vcl::TIniFile& ini_;
  std::vector<AnsiString> problems_;
};

AnsiString Hex32Text(uint32_t value);
AnsiString Hex64Text(uint64_t value);

// The "baudrate" key in bit/s and g_BaudrateIndex: 921600 1 ... 9600 8;
// a rate without an index of its own is 7 (19200). An index outside 1 to 8
// writes 19200 likewise.
int BaudrateIndexFromBps(int bps);
int BpsFromBaudrateIndex(int index);

// The history section `section` (DL_HISTORY_n, MULTILOAD_HISTORY_n) into
// `set`; false for an empty scatter file (the end of the list). A scatter
// file of "0" (a skipped section) gives a set without images.
bool ReadDownloadSet(SettingsReader& reader, const AnsiString& section, DownloadSet* set);
void WriteDownloadSet(vcl::TIniFile& ini, const AnsiString& section, const DownloadSet& set);
