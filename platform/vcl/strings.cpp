/*
 * Keeps lists of texts with an attached pointer. The base class builds its shared operations
 * (adding, searching, splitting, copying) from a few virtual ones, so a derived list gets them by
 * supplying storage. TStringList stores pairs in a vector and reports edits to its texts through
 * OnChange.
 */
#include "platform/vcl/strings.h"

#include "platform/vcl/sysutils.h"

namespace vcl {

void* TStrings::Objects(int index) const {
  CheckIndex(index, Count());
  return nullptr;
}

void TStrings::PutObject(int index, void*) {
  CheckIndex(index, Count());
}

int TStrings::Add(const AnsiString& text) {
  Insert(Count(), text);
  return Count() - 1;
}

int TStrings::AddObject(const AnsiString& text, void* object) {
  int index = Add(text);
  PutObject(index, object);
  return index;
}

// Scans from the front, so among duplicates the lowest index wins.
int TStrings::IndexOf(const AnsiString& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(Strings(i), text)) return i;
  }
  return -1;
}

AnsiString TStrings::Text() const {
  AnsiString out;
  for (int i = 0; i < Count(); ++i) out += Strings(i) + "\n";
  return out;
}

// The loop stops once nothing is left, so a final line break adds no empty line: "a\r\nb\n" gives
// "a" and "b", while "a\n\nb" gives "a", an empty line and "b".
void TStrings::SetText(const AnsiString& text) {
  Clear();
  std::string rest = text.str();
  while (!rest.empty()) {
    std::size_t at = rest.find('\n');
    std::string line = rest.substr(0, at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Add(AnsiString(line));
    if (at == std::string::npos) break;
    rest = rest.substr(at + 1);
  }
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  Clear();
  AddStrings(other);
}

void TStrings::AddStrings(const TStrings& other) {
  // The count is taken before adding, so a list added to itself doubles once instead of growing
  // without end.
  int n = other.Count();
  for (int i = 0; i < n; ++i) AddObject(other.Strings(i), other.Objects(i));
}

void TStrings::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) {
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  }
}

AnsiString TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<std::size_t>(index)].first;
}

void TStringList::Put(int index, const AnsiString& text) {
  CheckIndex(index, Count());
  items_[static_cast<std::size_t>(index)].first = text;
  Changed();
}

void TStringList::Insert(int index, const AnsiString& text) {
  // The limit is one higher than elsewhere because Add() inserts at Count(): with 3 lines, index 3
  // appends and 4 throws.
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, {text, nullptr});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void* TStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<std::size_t>(index)].second;
}

void TStringList::PutObject(int index, void* object) {
  CheckIndex(index, Count());
  items_[static_cast<std::size_t>(index)].second = object;
}

}  // namespace vcl
