#pragma once
// One node of a libxml2 document, together with a share of the document so
// the node stays valid as long as the handle does.

#include <cstddef>
#include <string>

#include <libxml/tree.h>

#include "xml/document_data.h"
#include "xml/variant.h"

namespace XML {

class NodeImpl {
 public:
  NodeImpl(DocumentDataPtr document, xmlNodePtr node);

  std::string GetName() const;
  std::string GetText() const;
  Variant GetValue(Variant::Kind requested) const;
  void SetText(const std::string& text);
  void AppendText(const std::string& text);
  void InsertText(const std::string& text, size_t childIndex);
  size_t GetNumChildNodes() const;
  xmlNodePtr GetChildNode(size_t index) const;
  xmlNodePtr SelectNode(const std::string& query, size_t index) const;
  xmlNodePtr AppendChild(const std::string& name);
  void SetAttribute(const std::string& name, const std::string& value);
  std::string GetAttribute(const std::string& name) const;

  const DocumentDataPtr& Document() const { return m_Document; }

 private:
  xmlNodePtr NewText(const std::string& text, const char* failure) const;
  void RequireElement() const;

  DocumentDataPtr m_Document;
  xmlNodePtr m_Node;
};

}  // namespace XML
