/*
 * Keeps a parsed copy of a settings file in memory and checks it against the disk at each access.
 * Reads call Refresh, which parses the file again only when its stat data differ from those of the
 * last load. Writes go through PrepareWrite, which also refuses a file that failed to load, then
 * change the copy and call Save, which rewrites the whole file. Impl holds the copy, the
 * remembered stat data and the load error that these steps share.
 */
#include "platform/vcl/ini_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/win/files.h"
#include "platform/win/simple_ini.h"

namespace vcl {

namespace {

// A settings file is a few kilobytes; a larger one is no settings file.
constexpr uint64_t kMaxSettingsBytes = 16 << 20;

}  // namespace

struct TIniFile::Impl {
  // UTF-8 text, one value per key and no multi-line values; a key repeated in a section keeps its
  // last value.
  CSimpleIniA ini{true, false, false};
  bool loaded = false;
  // What the last load saw on disk; a change makes the next access reload.
  bool existed = false;
  // Inode, size and both times are compared together, so a file replaced by another of equal size
  // and modification time is still noticed.
  ino_t inode = 0;
  off_t size = 0;
  struct timespec mtime {};
  struct timespec ctime {};
  AnsiString error;
};

TIniFile::TIniFile(const AnsiString& file_name) : file_name_(file_name), impl_(new Impl) {
  // Writes "key=value" without spaces around the equals sign.
  impl_->ini.SetSpaces(false);
  Refresh();
}

TIniFile::~TIniFile() = default;

AnsiString TIniFile::LoadError() {
  Refresh();
  return impl_->error;
}

// Brings the copy and the error up to date. The stat data are stored before the content is read,
// so a file that fails to load keeps its error and is not read again until it changes on disk.
void TIniFile::Refresh() {
  Impl& d = *impl_;
  struct stat st;
  bool exists = ::stat(file_name_.c_str(), &st) == 0;
  if (d.loaded && exists == d.existed &&
      (!exists || (st.st_ino == d.inode && st.st_size == d.size &&
                   st.st_mtim.tv_sec == d.mtime.tv_sec && st.st_mtim.tv_nsec == d.mtime.tv_nsec &&
                   st.st_ctim.tv_sec == d.ctime.tv_sec && st.st_ctim.tv_nsec == d.ctime.tv_nsec))) {
    return;
  }
  // The old content goes first, so each early return below leaves an empty copy.
  d.ini.Reset();
  d.error = AnsiString();
  d.loaded = true;
  d.existed = exists;
  if (!exists) return;
  d.inode = st.st_ino;
  d.size = st.st_size;
  d.mtime = st.st_mtim;
  d.ctime = st.st_ctim;
  if (S_ISDIR(st.st_mode)) {
    d.error = "the settings file " + file_name_ + " is a folder";
    return;
  }
  std::string data;
  std::string why;
  if (!win::ReadRegularFile(file_name_.str(), kMaxSettingsBytes, &data, &why)) {
    d.error = "the settings file " + file_name_ + " cannot be read: " + AnsiString(why);
    return;
  }
  if (data.find('\0') != std::string::npos) {
    d.error = "the settings file " + file_name_ + " is not a text file";
    return;
  }
  if (d.ini.LoadData(data) < 0) {
    // A failed parse may leave some entries behind; dropping them keeps reads empty.
    d.ini.Reset();
    d.error = "the settings file " + file_name_ + " cannot be parsed";
  }
}

// Must run before the copy is changed: Refresh may reload it and would discard a change made
// earlier.
void TIniFile::PrepareWrite() {
  Refresh();
  if (!impl_->error.IsEmpty()) {
    throw EIniFileException("Cannot write to " + file_name_ + ": " + impl_->error);
  }
}

void TIniFile::Save() {
  std::string out;
  if (impl_->ini.Save(out, false) < 0) {
    throw EIniFileException("Cannot write to " + file_name_ + ": the settings cannot be formatted");
  }
  // One blank line between sections, not SimpleIni's two.
  for (std::size_t at; (at = out.find("\n\n\n")) != std::string::npos;) out.erase(at, 1);
  std::string error;
  const std::string target = win::SaveTargetOf(file_name_.str(), &error);
  if (target.empty() || !win::WriteWholeFileAtomic(target, out, &error)) {
    // The copy holds a change that did not reach the disk; clearing the flag makes the next
    // Refresh drop it.
    impl_->loaded = false;  // what is on disk is what counts
    throw EIniFileException("Cannot write the file " + file_name_ + ": " + AnsiString(error));
  }
  // The file now holds what is in memory: remember it as loaded.
  Impl& d = *impl_;
  struct stat st;
  // Takes the stat data of the new file, so that this object's own write does not cause a reload
  // at the next access.
  if (::stat(file_name_.c_str(), &st) == 0) {
    d.existed = true;
    d.inode = st.st_ino;
    d.size = st.st_size;
    d.mtime = st.st_mtim;
    d.ctime = st.st_ctim;
  } else {
    d.loaded = false;
  }
}

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident,
                                const AnsiString& default_value) {
  Refresh();
  // The null default tells a missing key from one with an empty value: the latter returns an empty
  // string, not default_value.
  const char* value = impl_->ini.GetValue(section.c_str(), ident.c_str(), nullptr);
  return value ? AnsiString(value) : default_value;
}

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident,
                           const AnsiString& value) {
  PrepareWrite();
  const char* current = impl_->ini.GetValue(section.c_str(), ident.c_str(), nullptr);
  // An equal value leaves the file and its times untouched.
  if (current && value == current) return;  // already in the file
  impl_->ini.SetValue(section.c_str(), ident.c_str(), value.c_str());
  Save();
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int default_value) {
  // A missing key becomes an empty string, which is no number, so it ends in default_value just
  // like malformed text.
  return ReadString(section, ident, AnsiString()).ToIntDef(default_value);
}

void TIniFile::WriteInteger(const AnsiString& section, const AnsiString& ident, int value) {
  WriteString(section, ident, AnsiString(value));
}

bool TIniFile::ReadBool(const AnsiString& section, const AnsiString& ident, bool default_value) {
  // The default travels as 1 or 0: with a default of true, a missing key or the text "yes" gives 1
  // and so true, while a stored "0" gives false.
  return ReadInteger(section, ident, default_value ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const AnsiString& section, const AnsiString& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(const AnsiString& section) {
  Refresh();
  return impl_->ini.GetSection(section.c_str()) != nullptr;
}

bool TIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) {
  Refresh();
  return impl_->ini.GetValue(section.c_str(), ident.c_str(), nullptr) != nullptr;
}

void TIniFile::ReadSection(const AnsiString& section, TStrings* keys) {
  Refresh();
  keys->Clear();
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllKeys(section.c_str(), names);
  // SimpleIni does not hand the names over in file order, so they are sorted by load position.
  names.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& entry : names) keys->Add(entry.pItem);
}

void TIniFile::ReadSections(TStrings* sections) {
  Refresh();
  sections->Clear();
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllSections(names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& entry : names) sections->Add(entry.pItem);
}

void TIniFile::ReadSectionValues(const AnsiString& section, TStrings* lines) {
  Refresh();
  lines->Clear();
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllKeys(section.c_str(), names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& entry : names) {
    const char* value = impl_->ini.GetValue(section.c_str(), entry.pItem, "");
    lines->Add(AnsiString(entry.pItem) + "=" + value);
  }
}

void TIniFile::EraseSection(const AnsiString& section) {
  PrepareWrite();
  // A null key removes the section with all its keys. Nothing is saved when there was nothing to
  // delete.
  if (impl_->ini.Delete(section.c_str(), nullptr)) Save();
}

void TIniFile::DeleteKey(const AnsiString& section, const AnsiString& ident) {
  PrepareWrite();
  if (impl_->ini.Delete(section.c_str(), ident.c_str())) Save();
}

}  // namespace vcl
