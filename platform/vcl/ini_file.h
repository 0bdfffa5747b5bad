#pragma once
// TIniFile: a settings file of [sections] with key=value lines, names
// compared without regard to case. Every write goes to the file at once and
// is saved atomically (win::AtomicFileWriter), keeping every section and key the
// program does not touch; the file is UTF-8 without a byte-order mark.
// Reads see what other writers saved since: the file is read again when it
// changed on disk.
//
// A missing file reads as empty and is created by the first write. A file
// that exists but cannot be read, or holds bytes that are not text (NUL),
// reads as empty and refuses writes with EIniFileException naming the file,
// so that it is never overwritten by a partial copy.

#include <memory>

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/strings.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

class TIniFile {
 public:
  explicit TIniFile(const AnsiString& file_name);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const AnsiString& FileName() const { return file_name_; }
  // Why the file cannot be used (empty when it can).
  AnsiString LoadError();

  AnsiString ReadString(const AnsiString& section, const AnsiString& ident,
                        const AnsiString& default_value);
  void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
  // Decimal, or hexadecimal after "0x"; anything else gives the default.
  int ReadInteger(const AnsiString& section, const AnsiString& ident, int default_value);
  void WriteInteger(const AnsiString& section, const AnsiString& ident, int value);
  // Any integer: non-zero is true. Written as "1" or "0".
  bool ReadBool(const AnsiString& section, const AnsiString& ident, bool default_value);
  void WriteBool(const AnsiString& section, const AnsiString& ident, bool value);

  bool SectionExists(const AnsiString& section);
  bool ValueExists(const AnsiString& section, const AnsiString& ident);
  // Keys of a section, in file order.
  void ReadSection(const AnsiString& section, TStrings* keys);
  // Sections, in file order.
  void ReadSections(TStrings* sections);
  // "key=value" lines of a section.
  void ReadSectionValues(const AnsiString& section, TStrings* lines);
  void EraseSection(const AnsiString& section);
  void DeleteKey(const AnsiString& section, const AnsiString& ident);

 private:
  struct Impl;
  void Refresh();
  void PrepareWrite();
  void Save();

  AnsiString file_name_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
