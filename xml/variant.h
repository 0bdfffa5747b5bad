#pragma once
// The value type of the XML layer and of the parameter sets: empty, text
// (UTF-8), a 32-bit signed integer, an unsigned byte, or a list of values.
// It stands where the platform's automation variant stands elsewhere, with
// the conversions the callers rely on: integers to decimal text, the texts
// "true"/"false" (any letter case) and numbers to booleans.

#include <cstdint>
#include <string>
#include <vector>

class Variant {
 public:
  enum class Kind { Empty, Text, Integer, UnsignedByte, List };

  Variant() = default;
  Variant(const std::string& text);
  Variant(std::string&& text);
  Variant(const char* text);
  Variant(const std::wstring& text);
  Variant(const wchar_t* text);
  Variant(int32_t value);
  Variant(uint8_t value);
  Variant(std::vector<Variant> items);
  // A flag is stored as its text; assign "true"/"false" on purpose instead.
  Variant(bool) = delete;

  Kind GetKind() const { return m_Kind; }
  bool IsEmpty() const { return m_Kind == Kind::Empty; }
  bool IsList() const { return m_Kind == Kind::List; }

  // The items of a list; empty for every other kind.
  const std::vector<Variant>& GetItems() const { return m_Items; }

  // Conversions. Each throws std::runtime_error when the value has no such
  // form (a list as text, a word as a flag).
  std::string ToText() const;
  bool ToBool() const;
  // Whole decimal text, or an integer kind, within [low, high].
  int64_t ToInteger(int64_t low, int64_t high) const;
  double ToDouble() const;

  // A short name of the kind, for messages ("text", "integer", ...).
  static const char* KindName(Kind kind);

  bool operator==(const Variant& other) const;

 private:
  Kind m_Kind = Kind::Empty;
  std::string m_Text;
  int32_t m_Integer = 0;
  std::vector<Variant> m_Items;
};
