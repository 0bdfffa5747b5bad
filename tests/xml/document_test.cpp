// Building, indenting, saving and opening documents.

#include "xml/document.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "file_contents.h"
#include "platform/win/temp_folder.h"

namespace {

using XML::Document;
using XML::Node;

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(DocumentBuild, NewDocumentWithoutIndentIsOneLine) {
  Document doc("1.0", "UTF-8", "kestrin-config");
  Node root = doc.GetRootNode();
  root.SetAttribute("version", "4.0");
  Node general = root.AppendChild("general-setting");
  general.AppendChildWithText("com-port", "5");
  general.AppendChildWithText("baudrate", "UART_BAUD_921600");
  EXPECT_EQ(doc.ToText(),
            std::string(kDeclaration) +
                "<kestrin-config version=\"4.0\"><general-setting><com-port>5</com-port>"
                "<baudrate>UART_BAUD_921600</baudrate></general-setting>"
                "</kestrin-config>\n");
}

TEST(DocumentBuild, IndentPutsEachElementOnItsOwnLine) {
  Document doc("1.0", "UTF-8", "a");
  Node root = doc.GetRootNode();
  root.AppendChildWithText("b", "x");
  root.AppendChild("empty");
  doc.Indent();
  EXPECT_EQ(doc.ToText(),
            std::string(kDeclaration) + "<a>\n\t<b>\n\t\tx\n\t</b>\n\t<empty/>\n</a>\n");
  // Every inserted text is a node of its own: two children became five.
  EXPECT_EQ(root.GetNumChildNodes(), 5u);
  EXPECT_EQ(root.GetChildNode(1).GetNumChildNodes(), 3u);
}

TEST(DocumentBuild, ElementWithoutChildrenStaysEmptyAfterIndent) {
  Document doc("1.0", "UTF-8", "a");
  doc.Indent();
  EXPECT_EQ(doc.GetRootNode().GetNumChildNodes(), 0u);
  EXPECT_EQ(doc.ToText(), std::string(kDeclaration) + "<a/>\n");
}

TEST(DocumentBuild, RefusesBadDeclarationAndRootName) {
  struct Case {
    const char* version;
    const char* encoding;
    const char* root;
    const char* message;
  };
  const Case cases[] = {
      {"1.0\"?><x", "UTF-8", "a", "Failed to create processing instruction"},
      {"1.0", "no-such-encoding", "a", "Failed to create processing instruction"},
      {"1.0", "UTF-8", "", "Failed to create a root element"},
      {"1.0", "UTF-8", "a b", "Failed to create a root element"},
  };
  for (const Case& c : cases) {
    try {
      Document doc(c.version, c.encoding, c.root);
      ADD_FAILURE() << "accepted " << c.version << " " << c.encoding << " " << c.root;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(DocumentRoundTrip, SavedIndentedDocumentReadsBackTheSameValues) {
  TempFolder folder;
  const std::string path = folder / "config.xml";
  {
    Document doc("1.0", "UTF-8", "kestrin-config");
    Node root = doc.GetRootNode();
    root.SetAttribute("version", "4.0");
    Node general = root.AppendChild("general-setting");
    general.AppendChildWithText("download-agent-file-path", "C:\\DA\\NRV_AllInOne_DA.bin");
    Node emi = general.AppendChild("emi-setting");
    emi.AppendChildWithText("bank0-config", "0x00004102");
    general.AppendChildWithText("com-port-filter", "");
    general.AppendChildWithText("text", "a < b & \"c\" \xE4\xB8\xAD");
    doc.Indent();
    doc.Save(path);
  }
  Document doc(path);
  Node root = doc.GetRootNode();
  EXPECT_EQ(root.GetName(), "kestrin-config");
  EXPECT_EQ(root.GetAttribute("version"), "4.0");
  // The indentation between elements is not kept when the file is read.
  ASSERT_EQ(root.GetNumChildNodes(), 1u);
  Node general = root.GetChildNode(0);
  ASSERT_EQ(general.GetNumChildNodes(), 4u);
  EXPECT_EQ(general.SelectNode("download-agent-file-path", 0).GetText(),
            "C:\\DA\\NRV_AllInOne_DA.bin");
  EXPECT_EQ(general.SelectNode("emi-setting/bank0-config", 0).GetValue().ToText(), "0x00004102");
  EXPECT_EQ(general.SelectNode("com-port-filter", 0).GetText(), "");
  EXPECT_EQ(general.SelectNode("com-port-filter", 0).GetNumChildNodes(), 0u);
  EXPECT_EQ(general.SelectNode("text", 0).GetText(), "a < b & \"c\" \xE4\xB8\xAD");
}

TEST(DocumentRoundTrip, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.Write("out.xml", "old contents");
  Document doc("1.0", "UTF-8", "a");
  doc.Save(path);
  EXPECT_EQ(FileBytes(path), std::string(kDeclaration) + "<a/>\n");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST(DocumentRoundTrip, WindowsStylePathsGoThroughThePathMapping) {
  TempFolder folder;
  setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
  std::filesystem::create_directories(folder / "kestrin/dumps");
  Document doc("1.0", "UTF-8", "kestrin-config");
  doc.Save("C:\\dumps\\config.xml");
  EXPECT_TRUE(std::filesystem::exists(folder / "kestrin/dumps/config.xml"));
  EXPECT_EQ(Document("C:\\dumps\\config.xml").GetRootNode().GetName(), "kestrin-config");
  unsetenv("XDG_STATE_HOME");
}

TEST(DocumentRoundTrip, SaveIntoMissingFolderFails) {
  TempFolder folder;
  Document doc("1.0", "UTF-8", "a");
  try {
    doc.Save(folder / "no/such/folder/out.xml");
    FAIL() << "saved into a missing folder";
  } catch (const std::runtime_error& e) {
    const std::string text = e.what();
    EXPECT_EQ(text.rfind("Failed to save the XML document: ", 0), 0u) << text;
    EXPECT_NE(text.find(folder / "no/such/folder/out.xml"), std::string::npos)
        << "the message names the file: " << text;
  }
}

TEST(DocumentOpen, ParseErrorsNameTheLineAndTheFile) {
  TempFolder folder;
  struct Case {
    const char* text;
    const char* expectedStart;
  };
  const Case cases[] = {
      {"<a>\n<b>\n</a>\n", "Syntax error: line 3\n"},
      {"<a>\n\n\n<b x='1' x='2'/></a>", "Syntax error: line 4\n"},
      {"", "Syntax error"},
      {"<a>text", "Syntax error: line 1\n"},
      {"<a/><b/>", "Syntax error: line 1\n"},
      {"<p:a/>", "Syntax error: line 1\n"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write("bad.xml", c.text);
    try {
      Document doc(path);
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(c.expectedStart, 0), 0u) << message;
      EXPECT_NE(message.find(path + ": "), std::string::npos) << message;
    }
  }
}

TEST(DocumentOpen, DocumentInAnotherEncodingIsSavedAsUtf8) {
  for (const char* encoding : {"ISO-8859-1", "UTF-7"}) {
    const std::string text = std::string("<?xml version='1.0' encoding='") + encoding +
                             "'?><a>caf" + (encoding[0] == 'I' ? "\xE9" : "+AOk-") + "</a>";
    auto doc = Document::FromText(text, "latin.xml");
    const std::string saved = doc->ToText();
    EXPECT_EQ(saved, std::string(kDeclaration) + "<a>caf\xC3\xA9</a>\n") << encoding;
    EXPECT_EQ(Document::FromText(saved, "again.xml")->GetRootNode().GetText(), "caf\xC3\xA9");
  }
}

TEST(DocumentOpen, MissingFileHasNoLine) {
  TempFolder folder;
  const std::string path = folder / "missing.xml";
  try {
    Document doc(path);
    FAIL() << "opened a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Syntax error\n" + path + ": Cannot open the file (No such file or directory)");
  }
}

TEST(DocumentOpen, FolderIsNotAFile) {
  TempFolder folder;
  EXPECT_THROW(Document doc(folder.path()), std::runtime_error);
}

}  // namespace
