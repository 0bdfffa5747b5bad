// Parameter keys to nested elements and back.

#include "console/xml_mapping.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "case_name.h"
#include "xml/document.h"

namespace ConsoleMode {
namespace {

std::string Written(const std::vector<std::pair<std::string, Variant>>& keys) {
  XML::Document doc("1.0", "UTF-8", "s");
  for (const auto& [key, value] : keys) WriteKey(doc.GetRootNode(), key, value);
  std::string text = doc.ToText();
  const size_t root = text.find("<s");
  return text.substr(root, text.find_last_not_of('\n') - root + 1);
}

struct WriteCase {
  std::vector<std::pair<std::string, Variant>> keys;
  const char* xml;
};

class WriteKeyTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteKeyTest, WritesNestedElements) {
  EXPECT_EQ(Written(GetParam().keys), GetParam().xml);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WriteKeyTest,
    ::testing::Values(
        WriteCase{{{"baudrate", Variant("UART_BAUD_921600")}},
                  "<s><baudrate>UART_BAUD_921600</baudrate></s>"},
        WriteCase{{{"com-port", Variant(int32_t{5})}}, "<s><com-port>5</com-port></s>"},
        // An empty text is written as "true", except the COM-port filter.
        WriteCase{{{"scatter-file-path", Variant("")}},
                  "<s><scatter-file-path>true</scatter-file-path></s>"},
        WriteCase{{{"scatter-file-path", Variant()}},
                  "<s><scatter-file-path>true</scatter-file-path></s>"},
        WriteCase{{{"com-port-filter", Variant("")}}, "<s><com-port-filter/></s>"},
        WriteCase{{{"emi-setting$bank0-auto", Variant("true")},
                   {"emi-setting$bank0-config", Variant("0x00004102")}},
                  "<s><emi-setting><bank0-auto>true</bank0-auto>"
                  "<bank0-config>0x00004102</bank0-config></emi-setting></s>"},
        WriteCase{{{"download-list$download-item",
                    Variant(std::vector<Variant>{Variant("ROM"), Variant(""), Variant("FAT")})}},
                  "<s><download-list><download-item>ROM</download-item>"
                  "<download-item>true</download-item><download-item>FAT</download-item>"
                  "</download-list></s>"},
        // Two keys with the same two first parts share the nested element.
        WriteCase{{{"a$b$c", Variant("1")}, {"a$b$d", Variant("2")}, {"a$e", Variant("3")}},
                  "<s><a><b><c>1</c><d>2</d></b><e>3</e></a></s>"},
        // An empty key or leaf writes nothing.
        WriteCase{{{"", Variant("x")}, {"a$", Variant("x")}}, "<s><a/></s>"}),
    [](const auto& info) { return NumberedCaseName(info.index, info.param.keys.front().first); });

using Keys = std::map<std::string, Variant>;

Keys Read(const std::string& xml, void (*reader)(const XML::Node&, const KeySink&)) {
  std::unique_ptr<XML::Document> doc = XML::Document::FromText(xml, "test.xml");
  Keys keys;
  reader(doc->GetRootNode(),
         [&](const std::string& key, const Variant& value) { keys[key] = value; });
  return keys;
}

void ReadDownload(const XML::Node& node, const KeySink& sink) {
  ReadFlashElement(node, true, sink);
}
void ReadFormat(const XML::Node& node, const KeySink& sink) {
  ReadFlashElement(node, false, sink);
}

TEST(ReadElementTest, GeneralSettingFlattensTheEmiElement) {
  const Keys keys = Read(
      "<general-setting><com-port> 7 </com-port><emi-setting><bank0-auto>false</bank0-auto>"
      "</emi-setting><com-port>8</com-port></general-setting>",
      ReadGeneralElement);
  EXPECT_EQ(keys, (Keys{{"com-port", Variant("8")}, {"emi-setting$bank0-auto", Variant("false")}}));
}

TEST(ReadElementTest, DownloadListIsTheTextOfEveryChild) {
  const Keys keys = Read(
      "<download-setting><download-list><download-item>ROM</download-item><x>FAT</x>"
      "</download-list></download-setting>",
      ReadDownload);
  EXPECT_EQ(keys.at("download-list$download-item"),
            Variant(std::vector<Variant>{Variant("ROM"), Variant("FAT")}));
}

TEST(ReadElementTest, FormatSettingTakesADownloadListAsAPlainKey) {
  const Keys keys =
      Read("<format-setting><download-list>ROM</download-list></format-setting>", ReadFormat);
  EXPECT_EQ(keys, (Keys{{"download-list", Variant("ROM")}}));
}

struct FormatLayoutCase {
  const char* xml;
  Keys keys;
};

class FormatLayoutTest : public ::testing::TestWithParam<FormatLayoutCase> {};

TEST_P(FormatLayoutTest, GivesTheFormatKeys) {
  EXPECT_EQ(Read(GetParam().xml, ReadDownload), GetParam().keys);
  EXPECT_EQ(Read(GetParam().xml, ReadFormat), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FormatLayoutTest,
    ::testing::Values(
        FormatLayoutCase{"<f><format-setting-choice><format-action>TOTAL_FORMAT</format-action>"
                         "<storage>HW_STORAGE_NAND</storage></format-setting-choice></f>",
                         {{"format-setting-choice$format-action", Variant("TOTAL_FORMAT")},
                          {"format-setting-choice$storage", Variant("HW_STORAGE_NAND")}}},
        FormatLayoutCase{"<f><manual-format-setting><storage>NAND</storage>"
                         "<begin-address>0x400</begin-address><length>64</length><x>1</x>"
                         "</manual-format-setting></f>",
                         {{"format-setting-choice$format-action", Variant("NORMAL_MANUAL_FORMAT")},
                          {"format-setting-choice$storage", Variant("HW_STORAGE_NAND")},
                          {"format-setting-choice$begin-address", Variant("0x400")},
                          {"format-setting-choice$length", Variant("64")}}},
        // A storage other than NOR and NAND leaves the storage key alone.
        FormatLayoutCase{
            "<f><manual-format-setting><storage>EMMC</storage>"
            "</manual-format-setting></f>",
            {{"format-setting-choice$format-action", Variant("NORMAL_MANUAL_FORMAT")}}},
        FormatLayoutCase{"<f><auto-format-FAT-setting><storage>NAND</storage>"
                         "</auto-format-FAT-setting></f>",
                         {{"format-setting-choice$format-action", Variant("FAT_FORMAT")}}}),
    [](const auto& info) {
      return NumberedCaseName(info.index,
                              info.param.keys.at("format-setting-choice$format-action").ToText());
    });

TEST(ReadElementTest, AWrittenKeyReadsBackWithoutTheIndentation) {
  XML::Document doc("1.0", "UTF-8", "download-setting");
  WriteKey(doc.GetRootNode(), "scatter-file-path", Variant("/loads/a b/scatter.txt"));
  WriteKey(doc.GetRootNode(), "download-list$download-item",
           Variant(std::vector<Variant>{Variant("ROM"), Variant("FAT")}));
  doc.Indent();
  const Keys keys = Read(doc.ToText(), ReadDownload);
  EXPECT_EQ(keys.at("scatter-file-path"), Variant("/loads/a b/scatter.txt"));
  EXPECT_EQ(keys.at("download-list$download-item"),
            Variant(std::vector<Variant>{Variant("ROM"), Variant("FAT")}));
}

}  // namespace
}  // namespace ConsoleMode
