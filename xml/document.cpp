#include "xml/document.h"

#include "xml/document_impl.h"

namespace XML {

Document::Document(const std::string& path) : m_Impl(DocumentImpl::Open(path)) {}

Document::Document(const std::string& version, const std::string& encoding,
                   const std::string& rootName)
    : m_Impl(DocumentImpl::Create(version, encoding, rootName)) {}

Document::Document(DocumentImpl* impl) : m_Impl(impl) {}

Document::~Document() = default;

std::unique_ptr<Document> Document::FromText(const std::string& text, const std::string& name) {
  return std::unique_ptr<Document>(
      new Document(DocumentImpl::Parse(text.data(), text.size(), name)));
}

void Document::Save(const std::string& path) const {
  m_Impl->Save(path);
}
void Document::Validate(const std::string& xsdPath) const {
  m_Impl->Validate(xsdPath);
}
Node Document::GetRootNode() const {
  return m_Impl->GetRootNode();
}
void Document::Indent() {
  m_Impl->Indent();
}
std::string Document::ToText() const {
  return m_Impl->ToText();
}

}  // namespace XML
