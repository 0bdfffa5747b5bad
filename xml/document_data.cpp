#include "xml/document_data.h"

namespace XML {

DocumentData::~DocumentData() {
  for (xmlNodePtr node : m_Detached) xmlFreeNode(node);
  xmlFreeDoc(m_Doc);
}

void DocumentData::Detach(xmlNodePtr node) {
  xmlUnlinkNode(node);
  m_Detached.push_back(node);
}

void LinkLastChild(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->doc = parent->doc;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last != nullptr) {
    parent->last->next = child;
  } else {
    parent->children = child;
  }
  parent->last = child;
}

void LinkBefore(xmlNodePtr sibling, xmlNodePtr node) {
  xmlNodePtr parent = sibling->parent;
  node->parent = parent;
  node->doc = sibling->doc;
  node->next = sibling;
  node->prev = sibling->prev;
  if (sibling->prev != nullptr) {
    sibling->prev->next = node;
  } else if (parent != nullptr) {
    parent->children = node;
  }
  sibling->prev = node;
}

}  // namespace XML
