#include "app/settings_values.h"

#include "platform/norvane/kolm_enums.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"

namespace {

bool HasHexPrefix(const std::string& text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Decimal with an optional "-", or hexadecimal after "0x" (up to 32 bits,
// taken as the int of the same bits).
bool ParseIntValue(const std::string& text, int* value, std::string* error) {
  if (HasHexPrefix(text)) {
    uint32_t bits = 0;
    if (!win::ParseUInt32(text, &bits, error)) return false;
    *value = static_cast<int32_t>(bits);
    return true;
  }
  int32_t number = 0;
  if (!win::ParseInt32(text, &number, error)) return false;
  *value = number;
  return true;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The digits of a hex value: behind an optional "0x", up to the first
// character that is not one. False for a sign or no digits at all.
bool HexDigitsOf(const std::string& trimmed, std::string* digits, std::string* error) {
  std::string rest = HasHexPrefix(trimmed) ? trimmed.substr(2) : trimmed;
  size_t n = 0;
  while (n < rest.size() && IsHexDigit(rest[n])) ++n;
  if (n == 0) {
    *error = "not a hexadecimal number";
    return false;
  }
  *digits = rest.substr(0, n);
  return true;
}

// Leading zeros do not count towards the width.
bool FitsBits(const std::string& digits, size_t bits) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return true;
  return digits.size() - first <= bits / 4;
}

}  // namespace

void SettingsReader::NoteProblem(const char* section, const AnsiString& key,
                                 const AnsiString& value, const AnsiString& reason) {
  problems_.push_back(AnsiString("[") + section + "] " + key + " = \"" + value + "\": " + reason);
}

AnsiString SettingsReader::Text(const char* section, const AnsiString& key,
                                const AnsiString& fallback) {
  return ini_.ReadString(section, key, fallback);
}

bool SettingsReader::Bool(const char* section, const AnsiString& key, bool fallback) {
  return Int(section, key, fallback ? 1 : 0) != 0;
}

int SettingsReader::Int(const char* section, const AnsiString& key, int fallback, int min,
                        int max) {
  const AnsiString text = ini_.ReadString(section, key, "");
  const std::string trimmed = text.Trim().str();
  if (trimmed.empty()) return fallback;
  int value = 0;
  std::string error;
  if (!ParseIntValue(trimmed, &value, &error)) {
    NoteProblem(section, key, text,
                AnsiString("not a number; ") + AnsiString(fallback) + " is used");
    return fallback;
  }
  if (value < min || value > max) {
    NoteProblem(section, key, text,
                AnsiString::Format("out of range (%d to %d); %d is used", min, max, fallback));
    return fallback;
  }
  return value;
}

uint32_t SettingsReader::Hex32(const char* section, const AnsiString& key, uint32_t fallback) {
  const AnsiString text = ini_.ReadString(section, key, "");
  const std::string trimmed = text.Trim().str();
  if (trimmed.empty()) return fallback;
  std::string digits;
  std::string error;
  if (!HexDigitsOf(trimmed, &digits, &error)) {
    NoteProblem(section, key, text, AnsiString(error) + "; " + Hex32Text(fallback) + " is used");
    return fallback;
  }
  if (!FitsBits(digits, 32)) {
    NoteProblem(section, key, text,
                "out of range (0x00000000 to 0xFFFFFFFF); " + Hex32Text(fallback) + " is used");
    return fallback;
  }
  return win::StrToUL32(digits, 16);
}

uint64_t SettingsReader::Hex64(const char* section, const AnsiString& key, uint64_t fallback) {
  const AnsiString text = ini_.ReadString(section, key, "");
  const std::string trimmed = text.Trim().str();
  if (trimmed.empty()) return fallback;
  std::string digits;
  std::string error;
  if (!HexDigitsOf(trimmed, &digits, &error)) {
    NoteProblem(section, key, text, AnsiString(error) + "; " + Hex64Text(fallback) + " is used");
    return fallback;
  }
  if (!FitsBits(digits, 64)) {
    NoteProblem(section, key, text, "wider than 64 bits; " + Hex64Text(fallback) + " is used");
    return fallback;
  }
  return win::StringToUInt64(digits, nullptr, 16);
}

AnsiString Hex32Text(uint32_t value) {
  return AnsiString(win::Hex32(value));
}

AnsiString Hex64Text(uint64_t value) {
  return AnsiString(win::Hex64(value));
}

namespace {
const int kBaudrates[8] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600};
}

int BaudrateIndexFromBps(int bps) {
  for (int i = 0; i < 8; ++i) {
    if (kBaudrates[i] == bps) return i + 1;
  }
  return 7;
}

int BpsFromBaudrateIndex(int index) {
  if (index < 1 || index > 8) return 19200;
  return kBaudrates[index - 1];
}

bool ReadDownloadSet(SettingsReader& reader, const AnsiString& section, DownloadSet* set) {
  const char* name = section.c_str();
  set->m_Scatter = reader.Text(name, "scatter_file", "");
  set->m_BinFiles.clear();
  if (set->m_Scatter.IsEmpty()) return false;
  if (set->m_Scatter == "0") return true;
  const int count = reader.Int(name, "file_count", 1, 0, KOLM_MAX_ROM_ENTRIES);
  for (int i = 0; i < count; ++i) {
    const AnsiString key = AnsiString::Format("file%d", i);
    set->m_BinFiles.push_back(
        {reader.Text(name, key, ""), reader.Bool(name, key + "_enable", true)});
  }
  return true;
}

void WriteDownloadSet(vcl::TIniFile& ini, const AnsiString& section, const DownloadSet& set) {
  ini.WriteString(section, "scatter_file", set.m_Scatter);
  ini.WriteInteger(section, "file_count", static_cast<int>(set.m_BinFiles.size()));
  for (size_t i = 0; i < set.m_BinFiles.size(); ++i) {
    const AnsiString key = AnsiString::Format("file%d", static_cast<int>(i));
    ini.WriteString(section, key, set.m_BinFiles[i].m_Filepath);
    ini.WriteBool(section, key + "_enable", set.m_BinFiles[i].m_Enable);
  }
}
