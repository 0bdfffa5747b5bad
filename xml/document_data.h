#pragma once
// One libxml2 document, shared by the document object and every node handle
// taken from it, so a handle never outlives the tree it points into. Nodes
// taken out of the tree are kept here until the document goes, for the same
// reason.

#include <memory>
#include <vector>

#include <libxml/tree.h>

namespace XML {

class DocumentData {
 public:
  explicit DocumentData(xmlDocPtr doc) : m_Doc(doc) {}
  ~DocumentData();
  DocumentData(const DocumentData&) = delete;
  DocumentData& operator=(const DocumentData&) = delete;

  xmlDocPtr Doc() const { return m_Doc; }

  // Unlinks `node` from its parent and keeps it until the document goes.
  void Detach(xmlNodePtr node);

 private:
  xmlDocPtr m_Doc;
  std::vector<xmlNodePtr> m_Detached;
};

using DocumentDataPtr = std::shared_ptr<DocumentData>;

// Tree edits that keep every new node a node of its own. libxml2's own
// xmlAddChild and xmlAddPrevSibling merge adjacent text nodes, which would
// change the child count and the indexes the callers count on.
void LinkLastChild(xmlNodePtr parent, xmlNodePtr child);
void LinkBefore(xmlNodePtr sibling, xmlNodePtr node);

}  // namespace XML
