// Documents built to hurt the reader: entity bombs, external entities,
// network references, excessive depth. Each is refused with a parse error
// and never reads a file or the network.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/win/temp_folder.h"
#include "xml/document.h"

namespace {

using XML::Document;

// The two outcomes share one string: an accepted document comes back as "parsed: " plus its root
// text, so it can never look like a refusal. Only std::runtime_error is turned into text; an
// exception of another type escapes and fails the test.
std::string ParseError(const std::string& text) {
  try {
    auto doc = Document::FromText(text, "hostile.xml");
    return "parsed: " + doc->GetRootNode().GetText();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

// Each of the nine levels refers ten times to the level below, so expanding &lol9; would give 10^9
// copies of "lol", about 3 GB, from less than 1 KB of input.
std::string Bomb() {
  std::string text = "<?xml version='1.0'?>\n<!DOCTYPE lolz [\n<!ENTITY lol 'lol'>\n";
  for (int i = 1; i <= 9; ++i) {
    text += "<!ENTITY lol" + std::to_string(i) + " '";
    // The innermost entity has no number: level 1 is built from &lol; and level 2 from &lol1;.
    for (int j = 0; j < 10; ++j)
      text += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    text += "'>\n";
  }
  return text + "]>\n<lolz>&lol9;</lolz>";
}

TEST(HostileDocument, EntityDeclarationsAreRefused) {
  TempFolder folder;
  // The file really exists, so a reader that did follow the reference would bring SECRET into the
  // result and trip the last check of the loop.
  const std::string secret = folder.Write("secret.txt", "SECRET");
  struct Case {
    std::string name;
    std::string text;
  };
  // The unparsed entity is declared but never referred to, so the declaration alone has to be
  // enough for a refusal.
  const Case cases[] = {
      {"billion laughs", Bomb()},
      {"external file entity",
       "<!DOCTYPE a [<!ENTITY x SYSTEM 'file://" + secret + "'>]><a>&x;</a>"},
      {"external network entity",
       "<!DOCTYPE a [<!ENTITY x SYSTEM 'http://127.0.0.1:9/x'>]><a>&x;</a>"},
      {"parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM 'file://" + secret + "'> %p;]><a/>"},
      {"unparsed entity",
       "<!DOCTYPE a [<!NOTATION n SYSTEM 'n'><!ENTITY u SYSTEM 'u' NDATA n>]><a/>"},
  };
  for (const Case& c : cases) {
    const std::string message = ParseError(c.text);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(message.rfind("Syntax error: line ", 0), 0u) << c.name << ": " << message;
    EXPECT_NE(message.find("Entity declarations are not allowed"), std::string::npos)
        << c.name << ": " << message;
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << c.name;
  }
}

// These documents declare no entity themselves. In the first, x is defined only in the DTD on
// disk, so loading that file would resolve &x; and the result would begin with "parsed: " instead
// of a syntax error.
TEST(HostileDocument, UndeclaredEntitiesAndExternalSubsetsAreNotLoaded) {
  TempFolder folder;
  const std::string dtd = folder.Write("ext.dtd", "<!ENTITY x 'SECRET'>");
  const std::string cases[] = {
      "<!DOCTYPE a SYSTEM 'file://" + dtd + "'><a>&x;</a>",
      "<!DOCTYPE a SYSTEM 'http://127.0.0.1:9/ext.dtd'><a>&x;</a>",
      "<a>&undefined;</a>",
  };
  for (const std::string& text : cases) {
    const std::string message = ParseError(text);
    EXPECT_EQ(message.rfind("Syntax error: line 1\n", 0), 0u) << message;
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
  }
}

// A DOCTYPE without a subset is accepted as well. &#65; is decimal for A and &#x42; hexadecimal
// for B.
TEST(HostileDocument, PredefinedAndCharacterReferencesStillWork) {
  EXPECT_EQ(ParseError("<!DOCTYPE a><a>&lt;&amp;&#65;&#x42;</a>"), "parsed: <&AB");
}

TEST(HostileDocument, ExcessiveDepthIsRefused) {
  const int depth = 100000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<d>";
  for (int i = 0; i < depth; ++i) text += "</d>";
  const std::string message = ParseError(text);
  EXPECT_EQ(message.rfind("Syntax error: line 1\n", 0), 0u) << message.substr(0, 200);
}

// Indent puts blanks between the nested tags. Reading the result again must still give the root
// exactly one child, so the added blanks may not turn into text nodes.
TEST(HostileDocument, ModerateDepthIsReadAndIndented) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "<d>";
  for (int i = 0; i < 200; ++i) text += "</d>";
  auto doc = Document::FromText(text, "deep.xml");
  doc->Indent();
  EXPECT_EQ(Document::FromText(doc->ToText(), "again.xml")->GetRootNode().GetNumChildNodes(), 1u);
}

TEST(HostileDocument, BinaryGarbageAndBadEncodingAreParseErrors) {
  // The first case needs its explicit length: built from the bare literal, the string would end at
  // the first zero byte and be empty. The last one is a byte order mark with no document after it.
  const std::string cases[] = {
      std::string("\0\0\0\0", 4),
      "<a>\xFF\xFE</a>",
      "<?xml version='1.0' encoding='no-such'?><a/>",
      "\xEF\xBB\xBF",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(ParseError(text).rfind("Syntax error", 0), 0u);
  }
}

}  // namespace
