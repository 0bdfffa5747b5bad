// The parameter dictionary: keys, values, lists, copying, dumps, look-ups.

#include "params/kestrin_parameter.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "xml/document.h"

namespace {

std::string RuntimeError(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(ParameterValues, AbsentKeyReadsAsEmptyText) {
  KestrinParameter p;
  EXPECT_TRUE(p.IsAbsent("missing"));
  EXPECT_EQ(p.GetString("missing"), "");
  EXPECT_EQ(p.GetInt("missing"), 0);
  EXPECT_FALSE(p.GetBool("missing"));
  EXPECT_EQ(p.GetArraySize("missing"), 0u);
  EXPECT_EQ(p.GetArrayElement("missing", 3), Variant(""));
  EXPECT_EQ(p.GetCount(), 0u);
  // Reading creates nothing; the bracket operator does.
  EXPECT_TRUE(p["new"].IsEmpty());
  EXPECT_FALSE(p.IsAbsent("new"));
  EXPECT_EQ(p.GetString("new"), "");
}

TEST(ParameterValues, TextsIntegersAndBytesAsTextNumberAndFlag) {
  KestrinParameter p;
  p["text"] = "0x00004102";
  p["int"] = int32_t{-5};
  p["byte"] = uint8_t{200};
  p.SetString("wide", std::wstring(L"\u4e2d"));
  p["flag"] = "TRUE";
  EXPECT_EQ(p.GetInt("text"), 16642);
  EXPECT_EQ(p.GetString("int"), "-5");
  EXPECT_EQ(p.GetInt("byte"), 200);
  EXPECT_EQ(p.GetString("wide"), "\xE4\xB8\xAD");
  EXPECT_EQ(p.GetWString("wide"), L"\u4e2d");
  EXPECT_TRUE(p.GetBool("flag"));
  EXPECT_TRUE(p.GetBool("int"));
}

TEST(ParameterValues, BadFlagsAndWordsNameTheKeyAndTheValue) {
  KestrinParameter p;
  p["usb-high-speed-download"] = "maybe";
  p["emi-setting$bank0-config"] = "0x1FFFFFFFF";
  p["list"] = KestrinParameter::MakeArray(std::vector<std::string>{"a"});
  EXPECT_EQ(RuntimeError([&] { p.GetBool("usb-high-speed-download"); }),
            "Invalid value of \"usb-high-speed-download\": \"maybe\" is not true or false");
  EXPECT_EQ(RuntimeError([&] { p.GetUInt32("emi-setting$bank0-config"); }),
            "Invalid value of \"emi-setting$bank0-config\": \"0x1FFFFFFFF\" is not an unsigned "
            "32-bit number");
  EXPECT_EQ(RuntimeError([&] { p.GetString("list"); }),
            "Invalid value of \"list\": a list is not a single value");
}

TEST(ParameterValues, IntegersReadByStrtolRulesAt32Bits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"0x00004102", 16642},
      {"010", 8},
      {"  42abc", 42},
      {"-17", -17},
      {"", 0},
      {"abc", 0},
      {"0x80000000", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-2147483649", INT32_MIN},
  };
  for (const Case& c : cases) {
    KestrinParameter p;
    p["key"] = c.text;
    EXPECT_EQ(p.GetInt("key"), c.expected) << c.text;
  }
}

TEST(ParameterValues, WordsAreWholeUnsigned32BitNumbers) {
  struct Case {
    Variant value;
    bool ok;
    uint32_t expected;
  };
  const Case cases[] = {
      {"0x00004102", true, 16642},
      {"0xFFFFFFFF", true, 0xFFFFFFFFu},
      {"4294967295", true, 4294967295u},
      {" 1024 ", true, 1024},
      {"-2147483648", true, 0x80000000u},
      {int32_t{-1}, true, 0xFFFFFFFFu},
      {uint8_t{7}, true, 7},
      {"0x100000000", false, 0},
      {"4294967296", false, 0},
      {"", false, 0},
      {"12abc", false, 0},
      {"0x", false, 0},
  };
  for (const Case& c : cases) {
    KestrinParameter p;
    p["key"] = c.value;
    if (c.ok) {
      EXPECT_EQ(p.GetUInt32("key"), c.expected) << c.value.ToText();
    } else {
      EXPECT_THROW(p.GetUInt32("key"), std::runtime_error) << c.value.ToText();
    }
  }
  KestrinParameter p;
  EXPECT_EQ(p.GetUInt32("absent"), 0u);
}

TEST(ParameterValues, WordsKeepAll32Bits) {
  KestrinParameter p;
  p["hex"] = "0xFFFFFFFF";
  p["stored"] = int32_t{-2147483647 - 1};
  p["length"] = int32_t{33554432};
  EXPECT_EQ(p.GetUInt32("hex"), 0xFFFFFFFFu);
  EXPECT_EQ(p.GetInt("hex"), INT32_MAX);  // the plain integer reading saturates
  EXPECT_EQ(p.GetUInt32("stored"), 0x80000000u);
  EXPECT_EQ(p.GetUInt32("length"), 33554432u);
}

TEST(ParameterLists, ElementsByIndexAndTheRangeError) {
  KestrinParameter p;
  p["list"] = KestrinParameter::MakeArray(std::vector<std::wstring>{L"ROM", L"BOOTLOADER"});
  p["single"] = "value";
  EXPECT_TRUE(p.IsArray("list"));
  EXPECT_TRUE(p.IsArray(std::wstring(L"list")));
  EXPECT_FALSE(p.IsArray("single"));
  EXPECT_EQ(p.GetArraySize("list"), 2u);
  EXPECT_EQ(p.GetArraySize("single"), 0u);
  EXPECT_EQ(p.GetElementString("list", 1), "BOOTLOADER");
  EXPECT_EQ(p.GetElementWString("list", 0), L"ROM");
  EXPECT_EQ(p.GetArrayElement("single", 5), Variant("value"));
  for (size_t index : {size_t{2}, static_cast<size_t>(-1)}) {
    EXPECT_EQ(RuntimeError([&] { p.GetArrayElement("list", index); }), "Out of array range");
  }
}

TEST(ParameterOrder, KeysWalkByteWise) {
  KestrinParameter p;
  for (const char* key : {"com-port-read-timeout", "baudrate-full-sync", "com-port-filter",
                          "baudrate", "com-port", "baseband-chip", "Zeta"}) {
    p[key] = "x";
  }
  const char* expected[] = {"Zeta",
                            "baseband-chip",
                            "baudrate",
                            "baudrate-full-sync",
                            "com-port",
                            "com-port-filter",
                            "com-port-read-timeout"};
  ASSERT_EQ(p.GetCount(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(p.GetKeyAt(i), expected[i]);
  EXPECT_EQ(p.GetWKeyAt(1), L"baseband-chip");
}

TEST(ParameterCopy, CopyLeavesExactlyTheSourceKeys) {
  KestrinParameter source;
  source["a"] = "1";
  source["b"] = "2";
  KestrinParameter target;
  target["b"] = "old";
  target["c"] = "3";
  target.Copy(source);
  ASSERT_EQ(target.GetCount(), 2u);
  EXPECT_EQ(target.GetString("a"), "1");
  EXPECT_EQ(target.GetString("b"), "2");
  EXPECT_TRUE(target.IsAbsent("c"));
  KestrinParameter copied(source);
  EXPECT_EQ(copied.GetCount(), 2u);
  // Copying a set onto itself keeps it.
  copied.Copy(copied);
  EXPECT_EQ(copied.GetCount(), 2u);
}

TEST(ParameterDump, OneLinePerKeyOrItemAndTheKeyCount) {
  KestrinParameter p;
  p["com-port"] = int32_t{0};
  p["download-list$download-item"] =
      KestrinParameter::MakeArray(std::vector<std::string>{"a.bin", "b.bin"});
  std::ostringstream out;
  p.Dump(out);
  EXPECT_EQ(out.str(),
            "##Parameter Settings##\n"
            "* com-port : 0\n"
            "* download-list$download-item[0] : a.bin\n"
            "* download-list$download-item[1] : b.bin\n"
            "##Total : 2\n");
}

TEST(ParameterDump, AnEmptyListDumpsAsASingleValueAndRaises) {
  KestrinParameter p;
  p["download-list$download-item"] = KestrinParameter::MakeArray(std::vector<std::string>{});
  std::ostringstream out;
  EXPECT_EQ(RuntimeError([&] { p.Dump(out); }), "Out of array range");
}

TEST(ParameterGetValue, TypedReadingAnswersTheTypeCode) {
  KestrinParameter p;
  p["n"] = "42";
  p["flag"] = "true";
  p["list"] = KestrinParameter::MakeArray(std::vector<std::string>{"1.5"});
  unsigned u = 0;
  char c = 0;
  bool b = false;
  double d = 0;
  float f = 0;
  long l = 0;
  std::string s;
  std::wstring w;
  Variant v;
  EXPECT_EQ(p.GetValue(u, "n", 0), 23);
  EXPECT_EQ(u, 42u);
  EXPECT_EQ(p.GetValue(c, "n", 0), 16);
  EXPECT_EQ(c, 42);
  EXPECT_EQ(p.GetValue(b, "flag", 0), 11);
  EXPECT_TRUE(b);
  EXPECT_EQ(p.GetValue(d, "list", 0), 5);
  EXPECT_DOUBLE_EQ(d, 1.5);
  EXPECT_EQ(p.GetValue(f, "list", 0), 4);
  EXPECT_EQ(p.GetValue(s, "n", 0), 8);
  EXPECT_EQ(p.GetValue(w, "n", 0), 8);
  EXPECT_EQ(w, L"42");
  EXPECT_EQ(p.GetValue(v, "list", 0), 8);
  EXPECT_EQ(p.GetValue(l, "n", 0), 22);
  EXPECT_EQ(l, 42);
  EXPECT_EQ(RuntimeError([&] { p.GetValue(l, "flag", 0); }),
            "Try to get the non-supported data type");
  EXPECT_THROW(p.GetValue(c, "list", 3), std::runtime_error);
}

TEST(ParameterEnums, NamesBothWaysAndTheUnknownName) {
  const EnumTable table = {{"B_NAME", 2}, {"A_NAME", 2}, {"C_NAME", 3}};
  EXPECT_EQ(KestrinParameter::EnumToString(table, 2), "A_NAME");
  EXPECT_EQ(KestrinParameter::EnumToString(table, 9), "");
  KestrinParameter p;
  p["key"] = "C_NAME";
  EXPECT_EQ(p.StringToEnum(table, "key", 0), 3u);
  p["key"] = "c_name";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RuntimeError([&] { p.StringToEnum(table, "key", 0); }), "Enum doesn't exist");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ERROR_ENUM_STRING: c_name\n");
}

TEST(ParameterLoadElement, ElementTextOrTheDefault) {
  auto doc = XML::Document::FromText("<s><com-port>\n\t7\n</com-port></s>", "s.xml");
  KestrinParameter p;
  p.LoadElement(doc->GetRootNode(), "com-port", Variant());
  p.LoadElement(doc->GetRootNode(), "baudrate", Variant("UART_BAUD_115200"));
  p.LoadElement(doc->GetRootNode(), "missing", Variant());
  EXPECT_EQ(p.GetVariant("com-port"), Variant("7"));
  EXPECT_EQ(p.GetString("baudrate"), "UART_BAUD_115200");
  EXPECT_TRUE(p.IsAbsent("missing"));
  EXPECT_EQ(p.BoolToString(true), "true");
  EXPECT_EQ(p.BoolToString(false), "false");
}

}  // namespace
