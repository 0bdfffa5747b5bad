#pragma once
// A shared handle to one node of an XML document. Copies share the node. A
// null handle is an ordinary value: reads give empty results (GetValue the
// integer 0) and writes do nothing.
//
// Names and texts are UTF-8. An element's text is given without its leading
// and trailing white space, so the indentation a saved file carries around a
// value never reaches the value when the file is read again.

#include <cstddef>
#include <string>

#include "common/shared_ptr.h"
#include "xml/variant.h"

namespace XML {

class NodeImpl;

class Node {
 public:
  Node();
  explicit Node(SharedPtr<NodeImpl> impl);
  Node(const Node& other);
  Node& operator=(const Node& other);
  ~Node();

  bool IsNull() const;

  // An element's tag name; "#text", "#comment", "#cdata-section" and
  // "#document" for those nodes, a processing instruction's target.
  std::string GetName() const;
  std::string GetText() const;
  // The node's text converted to the requested kind; text that does not
  // convert stays text.
  Variant GetValue(Variant::Kind requested = Variant::Kind::Text) const;

  void SetText(const std::string& text);
  void AppendText(const std::string& text);
  // Inserts a text node before the child at `childIndex` (below the count).
  void InsertText(const std::string& text, size_t childIndex);

  // Child nodes of every kind: elements, texts, comments.
  size_t GetNumChildNodes() const;
  Node GetChildNode(size_t index) const;
  // The node at `index` (from 0) of the elements that `query` selects below
  // this node. A query is a child element name, or names joined by "/" for
  // deeper levels; "*" stands for any element. Null when there are `index`
  // matches or fewer.
  Node SelectNode(const std::string& query, size_t index) const;

  Node AppendChild(const std::string& name);
  Node AppendChildWithText(const std::string& name, const std::string& text);

  void SetAttribute(const std::string& name, const std::string& value);
  // Empty when the element has no such attribute.
  std::string GetAttribute(const std::string& name) const;

 private:
  SharedPtr<NodeImpl> m_Impl;
};

}  // namespace XML
