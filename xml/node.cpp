#include "xml/node.h"

#include <utility>

#include "xml/node_impl.h"

namespace XML {

namespace {

Node Wrap(const NodeImpl& from, xmlNodePtr node) {
  if (node == nullptr) return Node();
  return Node(SharedPtr<NodeImpl>(new NodeImpl(from.Document(), node)));
}

}  // namespace

Node::Node() : m_Impl(nullptr) {}
Node::Node(SharedPtr<NodeImpl> impl) : m_Impl(std::move(impl)) {}
Node::Node(const Node& other) = default;
Node& Node::operator=(const Node& other) = default;
Node::~Node() = default;

bool Node::IsNull() const {
  return m_Impl == nullptr;
}

std::string Node::GetName() const {
  return IsNull() ? std::string() : m_Impl->GetName();
}

std::string Node::GetText() const {
  return IsNull() ? std::string() : m_Impl->GetText();
}

Variant Node::GetValue(Variant::Kind requested) const {
  return IsNull() ? Variant(int32_t{0}) : m_Impl->GetValue(requested);
}

void Node::SetText(const std::string& text) {
  if (!IsNull()) m_Impl->SetText(text);
}

void Node::AppendText(const std::string& text) {
  if (!IsNull()) m_Impl->AppendText(text);
}

void Node::InsertText(const std::string& text, size_t childIndex) {
  if (!IsNull()) m_Impl->InsertText(text, childIndex);
}

size_t Node::GetNumChildNodes() const {
  return IsNull() ? 0 : m_Impl->GetNumChildNodes();
}

Node Node::GetChildNode(size_t index) const {
  return IsNull() ? Node() : Wrap(*m_Impl, m_Impl->GetChildNode(index));
}

Node Node::SelectNode(const std::string& query, size_t index) const {
  return IsNull() ? Node() : Wrap(*m_Impl, m_Impl->SelectNode(query, index));
}

Node Node::AppendChild(const std::string& name) {
  return IsNull() ? Node() : Wrap(*m_Impl, m_Impl->AppendChild(name));
}

Node Node::AppendChildWithText(const std::string& name, const std::string& text) {
  Node child = AppendChild(name);
  child.SetText(text);
  return child;
}

void Node::SetAttribute(const std::string& name, const std::string& value) {
  if (!IsNull()) m_Impl->SetAttribute(name, value);
}

std::string Node::GetAttribute(const std::string& name) const {
  return IsNull() ? std::string() : m_Impl->GetAttribute(name);
}

}  // namespace XML
