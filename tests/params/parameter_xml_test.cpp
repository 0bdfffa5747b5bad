// Parameter sets written to a configuration file and read back.

#include "params/parameter_xml.h"

#include <gtest/gtest.h>

#include "params/download_parameter.h"
#include "params/general_parameter.h"
#include "platform/win/temp_folder.h"
#include "xml/document.h"

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(SaveParameterElements, NestedKeysListsAndEmptyTexts) {
  KestrinParameter set;
  set["format-setting-choice$storage"] = "HW_STORAGE_NOR";
  set["format-setting-choice$format-action"] = "NOT_FORMAT";
  set["a$b$c"] = "1";
  set["a$b$d"] = "2";
  set["download-list$download-item"] =
      KestrinParameter::MakeArray(std::vector<std::string>{"ROM", ""});
  set["scatter-file-path"] = "";
  set["com-port-filter"] = "";
  set["packet-length"] = int32_t{4096};
  set["trailing$"] = "skipped";
  XML::Document doc("1.0", "UTF-8", "download-setting");
  XML::Node root = doc.GetRootNode();
  SaveParameterElements(set, root);
  EXPECT_EQ(doc.ToText(), std::string(kDeclaration) +
                              "<download-setting>"
                              "<a><b><c>1</c><d>2</d></b></a>"
                              "<com-port-filter/>"
                              "<download-list><download-item>ROM</download-item>"
                              "<download-item>true</download-item></download-list>"
                              "<format-setting-choice><format-action>NOT_FORMAT</format-action>"
                              "<storage>HW_STORAGE_NOR</storage></format-setting-choice>"
                              "<packet-length>4096</packet-length>"
                              "<scatter-file-path>true</scatter-file-path>"
                              "<trailing/>"
                              "</download-setting>\n");
}

TEST(ParameterRoundTrip, GeneralSetSavedIndentedValidatedAndReadBack) {
  TempFolder folder;
  const std::string schema = folder.Write("general.xsd", R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="general-setting">
    <xs:complexType>
      <xs:sequence>
        <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)");
  GeneralKestrinParameter saved;
  saved.Init();
  saved["com-port"] = "USB";
  saved["emi-setting$bank0-config"] = "0x12345678";
  {
    XML::Document doc("1.0", "UTF-8", "general-setting");
    XML::Node root = doc.GetRootNode();
    SaveParameterElements(saved, root);
    doc.Indent();
    doc.Save(folder / "general.xml");
  }
  XML::Document doc(folder / "general.xml");
  doc.Validate(schema);
  GeneralKestrinParameter loaded;
  loaded.Init();
  const XML::Node root = doc.GetRootNode();
  for (size_t i = 0; i < root.GetNumChildNodes(); ++i) {
    const XML::Node child = root.GetChildNode(i);
    if (child.GetName() == "emi-setting") {
      LoadChildValues(loaded, child, "emi-setting$");
    } else {
      loaded[child.GetName()] = child.GetValue(Variant::Kind::Text);
    }
  }
  ASSERT_EQ(loaded.GetCount(), saved.GetCount());
  for (size_t i = 0; i < saved.GetCount(); ++i) {
    const std::string key = saved.GetKeyAt(i);
    const std::string expected = key == "com-port-filter" ? "" : saved.GetString(key);
    EXPECT_EQ(loaded.GetString(key), expected) << key;
  }
  ComPortSetting setting{};
  loaded.FillComPortSetting(setting);
  EXPECT_EQ(setting.m_com_port, 0);
  EXPECT_EQ(setting.m_read_timeout_ms, 268435455u);
}

TEST(ParameterRoundTrip, FilePathKeysAreWrittenOnlyWhenGiven) {
  GeneralKestrinParameter fresh;
  fresh.Init();
  for (const char* key : {kScatterFilePathKey, kAuthenticationFilePathKey, kRootCertFilePathKey,
                          kCertificationFilePathKey}) {
    EXPECT_TRUE(fresh.IsAbsent(key)) << key;
    EXPECT_EQ(fresh.GetWString(key), L"") << key;
  }
  XML::Document empty("1.0", "UTF-8", "general-setting");
  XML::Node emptyRoot = empty.GetRootNode();
  SaveParameterElements(fresh, emptyRoot);
  EXPECT_TRUE(emptyRoot.SelectNode("authentication-file-path", 0).IsNull());

  GeneralKestrinParameter given = fresh;
  given[kAuthenticationFilePathKey] = "C:\\certs\\AUTH_FILE.auth";
  XML::Document doc("1.0", "UTF-8", "general-setting");
  XML::Node root = doc.GetRootNode();
  SaveParameterElements(given, root);
  auto again = XML::Document::FromText(doc.ToText(), "again.xml");
  GeneralKestrinParameter loaded;
  loaded.Init();
  LoadChildValues(loaded, again->GetRootNode(), "");
  EXPECT_EQ(loaded.GetString(kAuthenticationFilePathKey), "C:\\certs\\AUTH_FILE.auth");
}

}  // namespace
