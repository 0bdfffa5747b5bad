// Node handles: names, texts, children, selection, attributes, null handles.

#include "xml/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "xml/document.h"

namespace {

using XML::Document;
using XML::Node;

std::unique_ptr<Document> Parse(const std::string& text) {
  return Document::FromText(text, "test.xml");
}

// The line breaks between the nodes must not count, which leaves five children. The CDATA section
// stays a node apart from the text directly before it, and the element's name keeps its prefix.
TEST(NodeRead, NamesOfEveryKindOfNode) {
  auto doc = Parse(
      "<root>\n  <!-- note -->\n  <?target data?>\n  <p:e xmlns:p='urn:x'/>\n"
      "  text<![CDATA[raw]]>\n</root>");
  Node root = doc->GetRootNode();
  // An ASSERT, because the loop below reads children by index and makes sense only if all five are
  // there.
  ASSERT_EQ(root.GetNumChildNodes(), 5u);
  const char* names[] = {"#comment", "target", "p:e", "#text", "#cdata-section"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(root.GetChildNode(i).GetName(), names[i]) << i;
}

// Trimming affects the ends only: the double blank inside the value survives. An element holding
// nothing but blanks ends up with no child node at all, not with an empty one.
TEST(NodeRead, TextIsTrimmedAndBlankTextBetweenElementsIsDropped) {
  auto doc = Parse("<a>\n\t<b>\n\t\t  value with  inner blanks \n\t</b>\n\t<c>   </c>\n</a>");
  Node root = doc->GetRootNode();
  ASSERT_EQ(root.GetNumChildNodes(), 2u);
  EXPECT_EQ(root.GetChildNode(0).GetText(), "value with  inner blanks");
  EXPECT_EQ(root.GetChildNode(1).GetNumChildNodes(), 0u);
  EXPECT_EQ(root.GetChildNode(1).GetText(), "");
}

// A failed conversion is no error; the caller gets the text back. "0x10" is not a decimal integer
// and 300 exceeds the 255 an unsigned byte can hold, so both stay text, while " 42 " converts once
// its blanks are gone.
TEST(NodeRead, ValueConvertsWhereItCanAndStaysTextOtherwise) {
  auto doc = Parse("<a><n> 42 </n><h>0x10</h><big>300</big></a>");
  Node root = doc->GetRootNode();
  struct Case {
    const char* query;
    Variant::Kind kind;
    Variant expected;
  };
  const Case cases[] = {
      {"n", Variant::Kind::Text, Variant("42")},
      {"n", Variant::Kind::Integer, Variant(int32_t{42})},
      {"h", Variant::Kind::Integer, Variant("0x10")},
      {"big", Variant::Kind::UnsignedByte, Variant("300")},
      {"n", Variant::Kind::UnsignedByte, Variant(uint8_t{42})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(root.SelectNode(c.query, 0).GetValue(c.kind), c.expected) << c.query;
  }
}

// The index counts matches, not children. Only two items are direct children, so index 2 finds
// nothing although a third sits inside deep, which takes a path to reach. "*" counts elements
// only: index 1 is other, since the comment before it is skipped.
TEST(NodeSelect, FindsChildElementsByNameAndIndex) {
  auto doc =
      Parse("<a><item>1</item><!--c--><other/><item>2</item><deep><item>3</item></deep></a>");
  Node root = doc->GetRootNode();
  EXPECT_EQ(root.SelectNode("item", 0).GetText(), "1");
  EXPECT_EQ(root.SelectNode("item", 1).GetText(), "2");
  EXPECT_TRUE(root.SelectNode("item", 2).IsNull());
  EXPECT_EQ(root.SelectNode("deep/item", 0).GetText(), "3");
  EXPECT_EQ(root.SelectNode("*", 1).GetName(), "other");
  // Empty path steps, predicates and the names of non-element nodes give a null handle rather than
  // an exception.
  for (const char* query : {"none", "", "/item", "item/", "item[1]", "//item", "#comment"}) {
    EXPECT_TRUE(root.SelectNode(query, 0).IsNull()) << query;
  }
}

TEST(NodeNull, ReadsGiveEmptyResultsAndWritesDoNothing) {
  auto doc = Parse("<a/>");
  Node null = doc->GetRootNode().SelectNode("missing", 0);
  ASSERT_TRUE(null.IsNull());
  EXPECT_EQ(null.GetName(), "");
  EXPECT_EQ(null.GetText(), "");
  EXPECT_EQ(null.GetAttribute("x"), "");
  // Without a kind, the value of a null handle is the integer 0, not an empty text as from the
  // other reads.
  EXPECT_EQ(null.GetValue(), Variant(int32_t{0}));
  EXPECT_EQ(null.GetNumChildNodes(), 0u);
  EXPECT_TRUE(null.GetChildNode(0).IsNull());
  EXPECT_TRUE(null.SelectNode("a", 0).IsNull());
  EXPECT_TRUE(null.AppendChild("b").IsNull());
  EXPECT_TRUE(null.AppendChildWithText("b", "t").IsNull());
  null.SetText("x");
  null.AppendText("x");
  null.InsertText("x", 3);
  null.SetAttribute("x", "1");
  // The document must still be the bare element after all the writes above. The output carries a
  // declaration although the parsed text had none.
  EXPECT_EQ(doc->ToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n");
  EXPECT_TRUE(Node().IsNull());
}

// The children go from one, two, e to zero, one, two, e and then to zero, one, two, mid, e.
// Neighbouring texts are not merged, otherwise the count would be below five and the later indexes
// would shift.
TEST(NodeWrite, TextsAreNodesOfTheirOwnAndInsertGoesBeforeTheIndex) {
  Document doc("1.0", "UTF-8", "a");
  Node root = doc.GetRootNode();
  root.AppendText("one");
  root.AppendText("two");
  root.AppendChild("e");
  root.InsertText("zero", 0);
  root.InsertText("mid", 3);
  ASSERT_EQ(root.GetNumChildNodes(), 5u);
  EXPECT_EQ(root.GetChildNode(0).GetText(), "zero");
  EXPECT_EQ(root.GetChildNode(3).GetText(), "mid");
  EXPECT_EQ(root.GetChildNode(4).GetName(), "e");
}

TEST(NodeWrite, SetTextReplacesTheContentAndOldHandlesStayUsable) {
  auto doc = Parse("<a><b>old</b><c/></a>");
  Node root = doc->GetRootNode();
  Node b = root.GetChildNode(0);
  Node oldText = b.GetChildNode(0);
  // The text is taken literally: the ampersand and angle brackets become characters of the value,
  // not markup.
  b.SetText("new & <improved>");
  EXPECT_EQ(b.GetText(), "new & <improved>");
  // The replaced text node has left the tree, yet its handle must still read the old value.
  EXPECT_EQ(oldText.GetText(), "old");
  // An empty text removes the content without leaving an empty text node, so the element is
  // written as <a/>. b is detached by this and its handle is still read below.
  root.SetText("");
  EXPECT_EQ(root.GetNumChildNodes(), 0u);
  EXPECT_EQ(b.GetName(), "b");
  EXPECT_EQ(doc->ToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n");
}

// The document object is destroyed at the end of the inner block, so the handle itself has to keep
// the tree alive, for writing as well as for reading.
TEST(NodeWrite, HandlesOutliveTheirDocument) {
  Node kept;
  {
    auto doc = Parse("<a><b>value</b></a>");
    kept = doc->GetRootNode().GetChildNode(0);
  }
  EXPECT_EQ(kept.GetText(), "value");
  EXPECT_EQ(kept.AppendChildWithText("c", "x").GetText(), "x");
}

TEST(NodeWrite, RefusedWritesRaiseTheirTexts) {
  auto doc = Parse("<a>text<b/></a>");
  Node root = doc->GetRootNode();
  Node text = root.GetChildNode(0);
  struct Case {
    std::function<void()> write;
    const char* message;
  };
  // The lambdas hold root and text by reference and run only in the loop below, while both still
  // exist. Reading an attribute of a text node raises an error too, unlike the same read on a null
  // handle, which gives an empty text.
  const Case cases[] = {
      {[&] { text.SetAttribute("x", "1"); }, "IXMLDOMElement interface not supported"},
      {[&] { text.GetAttribute("x"); }, "IXMLDOMElement interface not supported"},
      {[&] { root.SetAttribute("bad name", "1"); }, "Failed to add attribute to the node"},
      {[&] { root.AppendChild("bad name"); }, "Failed to append child node"},
      {[&] { root.AppendChild(""); }, "Failed to append child node"},
      {[&] { text.AppendChild("e"); }, "Failed to append child node"},
      {[&] { text.AppendText("e"); }, "Failed to add newline"},
  };
  for (const Case& c : cases) {
    try {
      c.write();
      // Reached only when the write raised nothing; without it a write that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(NodeAttributes, SetReplacesAndAbsentReadsEmpty) {
  Document doc("1.0", "UTF-8", "a");
  Node root = doc.GetRootNode();
  EXPECT_EQ(root.GetAttribute("version"), "");
  root.SetAttribute("version", "1.0");
  // The second call must replace the value, as a repeated attribute would make the text unreadable
  // for the parse below. Quotes, ampersand and angle brackets have to survive being escaped on
  // writing and restored on reading.
  root.SetAttribute("version", "4.0 \"quoted\" & <more>");
  EXPECT_EQ(root.GetAttribute("version"), "4.0 \"quoted\" & <more>");
  auto again = Document::FromText(doc.ToText(), "again.xml");
  EXPECT_EQ(again->GetRootNode().GetAttribute("version"), "4.0 \"quoted\" & <more>");
}

}  // namespace
