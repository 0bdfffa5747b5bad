#include "xml/variant.h"

#include <charconv>
#include <stdexcept>

#include "platform/win/text.h"
#include "platform/win/trim.h"

namespace {

bool EqualsIgnoringCase(const std::string& text, const char* word) {
  size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return i == text.size();
}

// Whole decimal integer text with an optional sign; false when it is not one.
bool ParseDecimal(const std::string& text, int64_t* value) {
  std::string t(win::TrimBlanks(text));
  const char* begin = t.data();
  const char* end = t.data() + t.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return false;
  auto [ptr, ec] = std::from_chars(begin, end, *value, 10);
  return ec == std::errc() && ptr == end;
}

[[noreturn]] void Mismatch(const Variant& v, const char* wanted) {
  std::string what = std::string("Cannot read ") + Variant::KindName(v.GetKind());
  if (v.GetKind() == Variant::Kind::Text) what += " \"" + v.ToText() + "\"";
  throw std::runtime_error(what + " as " + wanted);
}

}  // namespace

Variant::Variant(const std::string& text) : m_Kind(Kind::Text), m_Text(text) {}
Variant::Variant(std::string&& text) : m_Kind(Kind::Text), m_Text(std::move(text)) {}
Variant::Variant(const char* text) : m_Kind(Kind::Text), m_Text(text ? text : "") {}
Variant::Variant(const std::wstring& text) : m_Kind(Kind::Text), m_Text(win::WideToAnsi(text)) {}
Variant::Variant(const wchar_t* text)
    : m_Kind(Kind::Text), m_Text(text ? win::WideToAnsi(text) : std::string()) {}
Variant::Variant(int32_t value) : m_Kind(Kind::Integer), m_Integer(value) {}
Variant::Variant(uint8_t value) : m_Kind(Kind::UnsignedByte), m_Integer(value) {}
Variant::Variant(std::vector<Variant> items) : m_Kind(Kind::List), m_Items(std::move(items)) {}

const char* Variant::KindName(Kind kind) {
  switch (kind) {
    case Kind::Empty:
      return "an empty value";
    case Kind::Text:
      return "the text";
    case Kind::Integer:
      return "an integer";
    case Kind::UnsignedByte:
      return "a byte";
    case Kind::List:
      return "a list";
  }
  return "a value";
}

std::string Variant::ToText() const {
  switch (m_Kind) {
    case Kind::Empty:
      return std::string();
    case Kind::Text:
      return m_Text;
    case Kind::Integer:
    case Kind::UnsignedByte:
      return std::to_string(m_Integer);
    case Kind::List:
      break;
  }
  Mismatch(*this, "text");
}

bool Variant::ToBool() const {
  switch (m_Kind) {
    case Kind::Empty:
      return false;
    case Kind::Integer:
    case Kind::UnsignedByte:
      return m_Integer != 0;
    case Kind::Text: {
      const std::string t(win::TrimBlanks(m_Text));
      if (t.empty() || EqualsIgnoringCase(t, "false")) return false;
      if (EqualsIgnoringCase(t, "true")) return true;
      int64_t number = 0;
      if (ParseDecimal(t, &number)) return number != 0;
      break;
    }
    case Kind::List:
      break;
  }
  Mismatch(*this, "true or false");
}

int64_t Variant::ToInteger(int64_t low, int64_t high) const {
  int64_t value = 0;
  switch (m_Kind) {
    case Kind::Empty:
      value = 0;
      break;
    case Kind::Integer:
    case Kind::UnsignedByte:
      value = m_Integer;
      break;
    case Kind::Text:
      if (!ParseDecimal(m_Text, &value)) Mismatch(*this, "a whole number");
      break;
    case Kind::List:
      Mismatch(*this, "a whole number");
  }
  if (value < low || value > high) {
    throw std::runtime_error("The number " + std::to_string(value) + " is outside " +
                             std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

double Variant::ToDouble() const {
  switch (m_Kind) {
    case Kind::Empty:
      return 0.0;
    case Kind::Integer:
    case Kind::UnsignedByte:
      return m_Integer;
    case Kind::Text: {
      const std::string t(win::TrimBlanks(m_Text));
      double value = 0.0;
      auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (!t.empty() && ec == std::errc() && ptr == t.data() + t.size()) return value;
      break;
    }
    case Kind::List:
      break;
  }
  Mismatch(*this, "a number");
}

bool Variant::operator==(const Variant& other) const {
  return m_Kind == other.m_Kind && m_Text == other.m_Text && m_Integer == other.m_Integer &&
         m_Items == other.m_Items;
}
