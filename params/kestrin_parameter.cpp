#include "params/kestrin_parameter.h"

#include <iostream>
#include <iterator>

#include "common/log_sink.h"
#include "platform/win/numbers.h"
#include "platform/win/text.h"

namespace {

[[noreturn]] void BadValue(const std::string& key, const Variant& value, const char* wanted) {
  std::string text;
  try {
    text = "\"" + value.ToText() + "\"";
  } catch (const std::runtime_error&) {
    text = "a list";
  }
  throw std::runtime_error("Invalid value of \"" + key + "\": " + text + " is not " + wanted);
}

}  // namespace

KestrinParameter::KestrinParameter() {
  KestrinParameter::Init();
}

KestrinParameter::KestrinParameter(const KestrinParameter& source) {
  Copy(source);
}

KestrinParameter& KestrinParameter::operator=(const KestrinParameter& source) {
  if (this != &source) Copy(source);
  return *this;
}

void KestrinParameter::Init() {
  LogLine(kTraceLevel) << "KestrinParameter::Init()";
}

int KestrinParameter::Clear() {
  m_Params.clear();
  return 0;
}

void KestrinParameter::Copy(const KestrinParameter& source) {
  LogLine(kTraceLevel) << "KestrinParameter::Copy elements";
  if (this == &source) return;
  Clear();
  for (const auto& [key, value] : source.m_Params) (*this)[key] = value;
}

std::string KestrinParameter::GetKeyAt(size_t position) const {
  KESTRIN_ASSERT(position < GetCount());
  return std::next(m_Params.begin(), static_cast<std::ptrdiff_t>(position))->first;
}

std::wstring KestrinParameter::GetWKeyAt(size_t position) const {
  const std::string key = GetKeyAt(position);
  // Widened byte by byte.
  std::wstring wide;
  for (char c : key) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

Variant KestrinParameter::GetVariantAt(size_t position) const {
  KESTRIN_ASSERT(position < GetCount());
  return std::next(m_Params.begin(), static_cast<std::ptrdiff_t>(position))->second;
}

void KestrinParameter::Set(const std::string& key, const Variant& value) {
  m_Params[key] = value;
}

void KestrinParameter::SetString(const std::string& key, const std::string& text) {
  m_Params[key] = Variant(text);
}

void KestrinParameter::SetString(const std::string& key, const std::wstring& text) {
  m_Params[key] = Variant(text);
}

Variant& KestrinParameter::operator[](const std::string& key) {
  return m_Params[key];
}

Variant& KestrinParameter::operator[](const std::wstring& key) {
  return m_Params[win::WideToAnsi(key)];
}

Variant KestrinParameter::MakeArray(const std::vector<std::wstring>& items) {
  std::vector<std::string> texts;
  for (const std::wstring& item : items) texts.push_back(win::WideToAnsi(item));
  return MakeArray(texts);
}

Variant KestrinParameter::MakeArray(const std::vector<std::string>& items) {
  std::vector<Variant> list;
  for (size_t i = 0; i < items.size(); ++i) {
    LogLine(kTraceLevel) << "VEC[" << i << "]: " << items[i];
    list.emplace_back(items[i]);
  }
  return Variant(std::move(list));
}

std::string KestrinParameter::BoolToString(bool flag) const {
  return flag ? "true" : "false";
}

Variant KestrinParameter::GetVariant(const std::string& key) const {
  auto it = m_Params.find(key);
  return it == m_Params.end() ? Variant("") : it->second;
}

Variant KestrinParameter::GetVariant(const std::wstring& key) const {
  return GetVariant(win::WideToAnsi(key));
}

bool KestrinParameter::IsAbsent(const std::string& key) const {
  return m_Params.find(key) == m_Params.end();
}

bool KestrinParameter::IsArray(const std::string& key) const {
  auto it = m_Params.find(key);
  return it != m_Params.end() && it->second.IsList();
}

bool KestrinParameter::IsArray(const std::wstring& key) const {
  return IsArray(win::WideToAnsi(key));
}

size_t KestrinParameter::GetArraySize(const std::string& key) const {
  auto it = m_Params.find(key);
  return it != m_Params.end() && it->second.IsList() ? it->second.GetItems().size() : 0;
}

size_t KestrinParameter::GetArraySize(const std::wstring& key) const {
  return GetArraySize(win::WideToAnsi(key));
}

Variant KestrinParameter::GetArrayElement(const std::string& key, size_t index) const {
  auto it = m_Params.find(key);
  if (it == m_Params.end()) return Variant("");
  if (!it->second.IsList()) return it->second;
  const std::vector<Variant>& items = it->second.GetItems();
  if (index >= items.size()) throw std::runtime_error("Out of array range");
  return items[index];
}

Variant KestrinParameter::GetArrayElement(const std::wstring& key, size_t index) const {
  return GetArrayElement(win::WideToAnsi(key), index);
}

std::string KestrinParameter::GetString(const std::string& key) const {
  const Variant value = GetVariant(key);
  if (value.IsList()) BadValue(key, value, "a single value");
  return value.ToText();
}

std::wstring KestrinParameter::GetWString(const std::string& key) const {
  return win::AnsiToWide(GetString(key));
}

std::string KestrinParameter::GetElementString(const std::string& key, size_t index) const {
  const Variant element = GetArrayElement(key, index);
  if (element.IsList()) BadValue(key, element, "a single value");
  return element.ToText();
}

std::wstring KestrinParameter::GetElementWString(const std::string& key, size_t index) const {
  return win::AnsiToWide(GetElementString(key, index));
}

int32_t KestrinParameter::GetInt(const std::string& key) const {
  return win::StrToL32(GetString(key).c_str(), nullptr, 0);
}

bool KestrinParameter::GetBool(const std::string& key) const {
  const Variant value = GetVariant(key);
  try {
    return value.ToBool();
  } catch (const std::runtime_error&) {
    BadValue(key, value, "true or false");
  }
}

uint32_t KestrinParameter::GetUInt32(const std::string& key) const {
  if (IsAbsent(key)) return 0;
  const Variant value = GetVariant(key);
  if (value.GetKind() == Variant::Kind::Integer || value.GetKind() == Variant::Kind::UnsignedByte) {
    // A stored word: its 32 bits as they are.
    return static_cast<uint32_t>(value.ToInteger(INT32_MIN, INT32_MAX));
  }
  uint32_t word = 0;
  int32_t negative = 0;
  if (value.IsList()) BadValue(key, value, "an unsigned 32-bit number");
  const std::string text = value.ToText();
  if (win::ParseUInt32(text, &word)) return word;
  // A word stored as a signed integer and written out as one.
  if (text.find('-') != std::string::npos && win::ParseInt32(text, &negative)) {
    return static_cast<uint32_t>(negative);
  }
  BadValue(key, value, "an unsigned 32-bit number");
}

uint32_t KestrinParameter::StringToEnum(const EnumTable& table, const std::string& key,
                                        size_t index) const {
  const std::string name = GetElementString(key, index);
  auto it = table.find(name);
  if (it == table.end()) {
    std::cout << "ERROR_ENUM_STRING: " << name << std::endl;
    throw std::runtime_error("Enum doesn't exist");
  }
  return it->second;
}

void KestrinParameter::LoadElement(const XML::Node& node, const std::string& name,
                                   const Variant& defaultValue) {
  XML::Node element = node.SelectNode(name, 0);
  if (!element.IsNull()) {
    (*this)[name] = element.GetValue(Variant::Kind::Text);
  } else if (!defaultValue.IsEmpty()) {
    (*this)[name] = defaultValue;
  }
}

void KestrinParameter::Dump(std::ostream& out) const {
  out << "##Parameter Settings##" << std::endl;
  for (const auto& entry : m_Params) {
    const std::string& key = entry.first;
    const size_t size = GetArraySize(key);
    if (size == 0) {
      std::string text;
      GetValue(text, key, 0);
      out << "* " << key << " : " << text << std::endl;
    } else {
      for (size_t i = 0; i < size; ++i) {
        std::string text;
        GetValue(text, key, i);
        out << "* " << key << "[" << i << "] : " << text << std::endl;
      }
    }
  }
  out << "##Total : " << m_Params.size() << std::endl;
}

int KestrinParameter::TypeCode(const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::Empty:
      return VALUE_EMPTY;
    case Variant::Kind::Text:
      return VALUE_TEXT;
    case Variant::Kind::Integer:
      return VALUE_I4;
    case Variant::Kind::UnsignedByte:
      return VALUE_UI1;
    case Variant::Kind::List:
      return VALUE_LIST;
  }
  return VALUE_EMPTY;
}
