#pragma once
// A named, typed parameter set: an ordered map from a text key to a value.
// A key is the path of an element of the console configuration, nested
// element names joined by "$" ("emi-setting$bank0-auto"). Keys are ordered
// byte-wise and every walk (dump, copy, access by position) goes in that
// order. An absent key reads as empty text.
//
// The parameter sets of the console derive from it: they enter their keys
// with defaults in Init and their enumeration name tables in InitEnum.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/assertion.h"
#include "platform/win/text.h"
#include "xml/node.h"
#include "xml/variant.h"

// An enumeration's names and values, ordered by name.
using EnumTable = std::map<std::string, uint32_t>;

// Type codes that KestrinParameter::GetValue answers with.
enum ParameterValueType : int {
  VALUE_EMPTY = 0,
  VALUE_I4 = 3,
  VALUE_R4 = 4,
  VALUE_R8 = 5,
  VALUE_TEXT = 8,
  VALUE_BOOL = 11,
  VALUE_I1 = 16,
  VALUE_UI1 = 17,
  VALUE_INT = 22,
  VALUE_UINT = 23,
  VALUE_LIST = 0x200C,
};

class KestrinParameter {
 public:
  KestrinParameter();
  KestrinParameter(const KestrinParameter& source);
  KestrinParameter& operator=(const KestrinParameter& source);
  virtual ~KestrinParameter() = default;

  // Writes the trace line only; the derived sets enter their keys here.
  virtual void Init();
  // Erases every key; 0.
  virtual int Clear();
  // "##Parameter Settings##", one line per key (per list item), then
  // "##Total : " and the number of keys.
  virtual void Dump(std::ostream& out) const;
  // The key `name` takes the text of the element `name` below `node`, or
  // `defaultValue` when there is no such element and it holds a value.
  virtual void LoadElement(const XML::Node& node, const std::string& name,
                           const Variant& defaultValue);
  virtual std::string BoolToString(bool flag) const;

  // Replaces every key by the source's (name tables and other members of a
  // derived set are not copied).
  void Copy(const KestrinParameter& source);

  size_t GetCount() const { return m_Params.size(); }
  // The key and value at a position in key order (below GetCount()).
  std::string GetKeyAt(size_t position) const;
  std::wstring GetWKeyAt(size_t position) const;
  Variant GetVariantAt(size_t position) const;

  void Set(const std::string& key, const Variant& value);
  void SetString(const std::string& key, const std::string& text);
  void SetString(const std::string& key, const std::wstring& text);
  // The key's value, inserted empty when absent.
  Variant& operator[](const std::string& key);
  Variant& operator[](const std::wstring& key);
  // A list value of texts, item i being the text of items[i].
  static Variant MakeArray(const std::vector<std::wstring>& items);
  static Variant MakeArray(const std::vector<std::string>& items);

  Variant GetVariant(const std::string& key) const;
  Variant GetVariant(const std::wstring& key) const;
  bool IsAbsent(const std::string& key) const;
  bool IsArray(const std::string& key) const;
  bool IsArray(const std::wstring& key) const;
  // The list's length; 0 for an absent key or a value that is not a list.
  size_t GetArraySize(const std::string& key) const;
  size_t GetArraySize(const std::wstring& key) const;
  // Absent key: empty text. A list: item `index` ("Out of array range" at or
  // past its end). Any other value: the value itself, whatever the index.
  Variant GetArrayElement(const std::string& key, size_t index) const;
  Variant GetArrayElement(const std::wstring& key, size_t index) const;

  std::string GetString(const std::string& key) const;
  std::wstring GetWString(const std::string& key) const;
  std::string GetElementString(const std::string& key, size_t index) const;
  std::wstring GetElementWString(const std::string& key, size_t index) const;
  // The text read by strtol's rules (base 0, 32-bit, saturating); 0 when it
  // is not a number.
  int32_t GetInt(const std::string& key) const;
  // "true"/"false" (any case) or a number; an error naming the key and
  // the value for anything else.
  bool GetBool(const std::string& key) const;
  // A register word, an address or a length: an unsigned 32-bit number,
  // with an error naming the key and the value when the text is not one or
  // is out of range. An absent key gives 0.
  uint32_t GetUInt32(const std::string& key) const;

  // Typed reading of element `index` of the key; answers the type code of
  // what it stored.
  template <typename T>
  int GetValue(T& target, const std::string& key, size_t index) const;

  // The first name (in name order) whose value is `value`; empty when none.
  template <typename E>
  static std::string EnumToString(const EnumTable& table, E value);
  // The value of the name that element `index` of the key holds. A name the
  // table lacks writes "ERROR_ENUM_STRING: " and the name to the standard
  // output and raises "Enum doesn't exist".
  uint32_t StringToEnum(const EnumTable& table, const std::string& key, size_t index) const;

 protected:
  static int TypeCode(const Variant& value);

  std::map<std::string, Variant> m_Params;
};

template <typename T>
int KestrinParameter::GetValue(T& target, const std::string& key, size_t index) const {
  const Variant element = GetArrayElement(key, index);
  if constexpr (std::is_same_v<T, Variant>) {
    target = element;
    return TypeCode(element);
  } else if constexpr (std::is_same_v<T, unsigned int>) {
    target = static_cast<unsigned int>(element.ToInteger(0, std::numeric_limits<unsigned>::max()));
    return VALUE_UINT;
  } else if constexpr (std::is_same_v<T, char>) {
    target = static_cast<char>(element.ToInteger(-128, 127));
    return VALUE_I1;
  } else if constexpr (std::is_same_v<T, bool>) {
    target = element.ToBool();
    return VALUE_BOOL;
  } else if constexpr (std::is_same_v<T, float>) {
    target = static_cast<float>(element.ToDouble());
    return VALUE_R4;
  } else if constexpr (std::is_same_v<T, double>) {
    target = element.ToDouble();
    return VALUE_R8;
  } else if constexpr (std::is_same_v<T, std::wstring>) {
    target = win::AnsiToWide(element.ToText());
    return VALUE_TEXT;
  } else if constexpr (std::is_same_v<T, std::string>) {
    target = element.ToText();
    return VALUE_TEXT;
  } else {
    try {
      target = static_cast<T>(element.ToInteger(std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
    } catch (const std::exception&) {
      throw std::runtime_error("Try to get the non-supported data type");
    }
    return VALUE_INT;
  }
}

template <typename E>
std::string KestrinParameter::EnumToString(const EnumTable& table, E value) {
  const uint32_t enumValue = static_cast<uint32_t>(value);
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it->second == enumValue) {
      KESTRIN_ASSERT(enumValue == it->second);
      return it->first;
    }
  }
  return std::string();
}
