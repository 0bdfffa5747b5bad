// Validation of a document against a schema file.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <stdexcept>

#include "platform/win/temp_folder.h"
#include "xml/document.h"
#include "xml/document_impl.h"

namespace {

using XML::Document;

// The failure cases below each break one of these rules: version and general-setting are required,
// com-port must be present, and packet-length may be left out but has to be an unsigned number.
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="kestrin-config">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="general-setting">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="com-port" type="xs:string"/>
              <xs:element name="packet-length" type="xs:unsignedInt" minOccurs="0"/>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
      <xs:attribute name="version" type="xs:string" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

class Validation : public ::testing::Test {
 protected:
  // Writes the document to config.xml, replacing that of an earlier call, and returns the
  // validation error or "valid". The document is loaded outside the try, so one that cannot even
  // be parsed fails the test instead of passing for a validation error.
  std::string Error(const std::string& document, const std::string& schemaPath) {
    const std::string path = m_Folder.Write("config.xml", document);
    Document doc(path);
    try {
      doc.Validate(schemaPath);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "valid";
  }
  std::string Schema() { return m_Folder.Write("schema.xsd", kSchema); }

  TempFolder m_Folder;
};

TEST_F(Validation, MatchingDocumentPasses) {
  // The blanks around 4096 must not keep it from counting as a number.
  EXPECT_EQ(Error("<kestrin-config version='4.0'>\n  <general-setting>\n"
                  "    <com-port>USB</com-port>\n    <packet-length> 4096 </packet-length>\n"
                  "  </general-setting>\n</kestrin-config>\n",
                  Schema()),
            "valid");
}

TEST_F(Validation, FailuresGiveTheFirstErrorWithItsLine) {
  const std::string schema = Schema();
  const std::string file = m_Folder / "config.xml";
  struct Case {
    const char* document;
    const char* start;
    const char* mentions;
  };
  const Case cases[] = {
      {"<kestrin-config version='4.0'>\n<general-setting>\n<com-port>1</com-port>\n"
       "<packet-length>big</packet-length>\n</general-setting>\n</kestrin-config>",
       "Syntax error: line 4\n", "packet-length"},
      {"<kestrin-config>\n<general-setting><com-port>1</com-port></general-setting>\n"
       "</kestrin-config>",
       "Syntax error: line 1\n", "version"},
      {"<kestrin-config version='4.0'>\n<general-setting/>\n<stray/>\n</kestrin-config>",
       "Syntax error: line 2\n", "general-setting"},
      {"<other/>", "Syntax error: line 1\n", "other"},
  };
  for (const Case& c : cases) {
    const std::string message = Error(c.document, schema);
    EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
    EXPECT_NE(message.find(file + ": "), std::string::npos) << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
  }
}

TEST_F(Validation, SchemaFileProblemsHaveTheirOwnTexts) {
  const std::string missing = m_Folder / "missing.xsd";
  // A file that cannot be opened has no line to name, so the message goes straight from the
  // heading to the path and the system's reason.
  EXPECT_EQ(Error("<a/>", missing), "[Schema] Syntax error\n" + missing +
                                        ": Cannot open the file (No such file or directory)");

  const std::string broken = m_Folder.Write("broken.xsd", "<xs:schema\n<oops");
  EXPECT_EQ(Error("<a/>", broken).rfind("[Schema] Syntax error: line 2\n" + broken + ": ", 0), 0u);

  // Well-formed XML that is no schema gets past parsing and fails a step later, with a message
  // that names neither file nor line.
  const std::string notSchema = m_Folder.Write("plain.xsd", "<plain/>");
  EXPECT_EQ(Error("<a/>", notSchema), "Failed to add schema to schema cache");
}

TEST_F(Validation, SchemaIncludesComeFromFilesNeverFromTheNetwork) {
  const char kPart[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="a" type="xs:string"/>
</xs:schema>)";
  m_Folder.Write("part.xsd", kPart);
  const std::string local = m_Folder.Write("local.xsd",
                                           "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                           "<xs:include schemaLocation='part.xsd'/></xs:schema>");
  // The element a is declared only in part.xsd, so "valid" proves that the include was found, by
  // its relative name, in the folder of the schema that includes it.
  EXPECT_EQ(Error("<a>text</a>", local), "valid");

  // A listening socket shows whether anything tried to fetch the include.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero here, which lets the system choose a free one; getsockname then reads
  // it back for the URL. The listener has to be up before the schema is loaded, or an attempt to
  // fetch would leave no trace.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url =
      "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/part.xsd";
  const std::string remote =
      m_Folder.Write("remote.xsd",
                     "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                     "<xs:include schemaLocation='" +
                         url +
                         "'/>"
                         "<xs:element name='b' type='xs:string'/></xs:schema>");
  // remote.xsd itself declares only b, so without the include there is no declaration for a and
  // validation cannot succeed.
  EXPECT_NE(Error("<a>text</a>", remote), "valid");
  // The system completes connections to a listening socket by itself, so an attempt to fetch would
  // be waiting here. EAGAIN means that the queue is empty, as opposed to accept failing for
  // another reason.
  EXPECT_LT(accept(listener, nullptr, nullptr), 0);
  EXPECT_EQ(errno, EAGAIN);
  close(listener);
}

TEST(SchemaPath, RelativeNamesResolveInTheInstallationsSchemaFolder) {
  // The link leads to the running test program, whose folder stands in for the installation's. An
  // absolute path must come back unchanged.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(XML::SchemaFilePath("ConsoleMode_v4_0.xsd"),
            (exe.parent_path() / "schemas" / "ConsoleMode_v4_0.xsd").string());
  EXPECT_EQ(XML::SchemaFilePath("/abs/file.xsd"), "/abs/file.xsd");
}

}  // namespace
