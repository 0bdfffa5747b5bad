#include "xml/node_impl.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/assertion.h"
#include "platform/win/trim.h"
#include "xml/xml_error.h"

namespace XML {

namespace {

const xmlChar* ToXml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string FromXml(const xmlChar* text) {
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string QualifiedName(xmlNodePtr node) {
  std::string name = FromXml(node->name);
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    name = FromXml(node->ns->prefix) + ":" + name;
  }
  return name;
}

bool CanHoldChildren(xmlNodePtr node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_FRAG_NODE;
}

std::vector<std::string> SplitSteps(const std::string& query) {
  std::vector<std::string> steps;
  size_t start = 0;
  while (true) {
    size_t slash = query.find('/', start);
    steps.push_back(query.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return steps;
}

}  // namespace

NodeImpl::NodeImpl(DocumentDataPtr document, xmlNodePtr node)
    : m_Document(std::move(document)), m_Node(node) {
  KESTRIN_ASSERT(m_Document != nullptr);
  KESTRIN_ASSERT(m_Node != nullptr);
}

std::string NodeImpl::GetName() const {
  switch (m_Node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      return QualifiedName(m_Node);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    case XML_DOCUMENT_FRAG_NODE:
      return "#document-fragment";
    default:
      return FromXml(m_Node->name);
  }
}

std::string NodeImpl::GetText() const {
  xmlChar* content = xmlNodeGetContent(m_Node);
  std::string text = FromXml(content);
  xmlFree(content);
  return std::string(win::TrimBlanks(text));
}

Variant NodeImpl::GetValue(Variant::Kind requested) const {
  Variant text(GetText());
  try {
    switch (requested) {
      case Variant::Kind::Integer:
        return Variant(static_cast<int32_t>(text.ToInteger(std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max())));
      case Variant::Kind::UnsignedByte:
        return Variant(static_cast<uint8_t>(text.ToInteger(0, 255)));
      default:
        return text;
    }
  } catch (const std::runtime_error&) {
    return text;
  }
}

xmlNodePtr NodeImpl::NewText(const std::string& text, const char* failure) const {
  xmlDocPtr doc = m_Node->doc;
  KESTRIN_ASSERT(doc != nullptr);
  xmlNodePtr node = xmlNewDocText(doc, ToXml(text));
  if (node == nullptr) throw std::runtime_error(failure);
  return node;
}

void NodeImpl::SetText(const std::string& text) {
  if (CanHoldChildren(m_Node)) {
    while (m_Node->children != nullptr) m_Document->Detach(m_Node->children);
    if (!text.empty()) LinkLastChild(m_Node, NewText(text, "Failed to add newline"));
    return;
  }
  xmlNodeSetContent(m_Node, ToXml(text));
}

void NodeImpl::AppendText(const std::string& text) {
  if (!CanHoldChildren(m_Node)) throw std::runtime_error("Failed to add newline");
  LinkLastChild(m_Node, NewText(text, "Failed to add newline"));
}

void NodeImpl::InsertText(const std::string& text, size_t childIndex) {
  KESTRIN_ASSERT(childIndex < GetNumChildNodes());
  xmlNodePtr child = GetChildNode(childIndex);
  LinkBefore(child, NewText(text, "Failed to prepend text"));
}

size_t NodeImpl::GetNumChildNodes() const {
  if (m_Node->type == XML_ATTRIBUTE_NODE) return 0;
  size_t count = 0;
  for (xmlNodePtr child = m_Node->children; child != nullptr; child = child->next) ++count;
  return count;
}

xmlNodePtr NodeImpl::GetChildNode(size_t index) const {
  KESTRIN_ASSERT(index < GetNumChildNodes());
  xmlNodePtr child = m_Node->children;
  for (size_t i = 0; i < index; ++i) child = child->next;
  return child;
}

xmlNodePtr NodeImpl::SelectNode(const std::string& query, size_t index) const {
  std::vector<xmlNodePtr> current{m_Node};
  for (const std::string& step : SplitSteps(query)) {
    std::vector<xmlNodePtr> next;
    if (step.empty()) return nullptr;
    for (xmlNodePtr parent : current) {
      if (parent->type == XML_ATTRIBUTE_NODE) continue;
      for (xmlNodePtr child = parent->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && (step == "*" || QualifiedName(child) == step)) {
          next.push_back(child);
        }
      }
    }
    current = std::move(next);
  }
  return index < current.size() ? current[index] : nullptr;
}

xmlNodePtr NodeImpl::AppendChild(const std::string& name) {
  if (!CanHoldChildren(m_Node) || xmlValidateNCName(ToXml(name), 0) != 0) {
    throw std::runtime_error("Failed to append child node");
  }
  xmlDocPtr doc = m_Node->doc;
  KESTRIN_ASSERT(doc != nullptr);
  xmlNodePtr element = xmlNewDocNode(doc, nullptr, ToXml(name), nullptr);
  if (element == nullptr) throw std::runtime_error("Failed to append child node");
  LinkLastChild(m_Node, element);
  return element;
}

void NodeImpl::RequireElement() const {
  if (m_Node->type != XML_ELEMENT_NODE) {
    throw std::runtime_error("IXMLDOMElement interface not supported");
  }
}

void NodeImpl::SetAttribute(const std::string& name, const std::string& value) {
  RequireElement();
  if (xmlValidateNCName(ToXml(name), 0) != 0 ||
      xmlSetProp(m_Node, ToXml(name), ToXml(value)) == nullptr) {
    throw std::runtime_error("Failed to add attribute to the node");
  }
}

std::string NodeImpl::GetAttribute(const std::string& name) const {
  RequireElement();
  xmlChar* value = xmlGetProp(m_Node, ToXml(name));
  std::string text = FromXml(value);
  xmlFree(value);
  return text;
}

}  // namespace XML
