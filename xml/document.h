#pragma once
// An XML document: open and parse a file, or start a new one; validate it
// against a schema file; indent it; save it. Every failure is a
// std::runtime_error with a fixed text; a file that does not parse gives
// "Syntax error: line N", a line feed and the reason (which names the file).

#include <memory>
#include <string>

#include "common/non_copyable.h"
#include "xml/node.h"

namespace XML {

class DocumentImpl;

class Document : NonCopyable {
 public:
  // Opens and parses the file at `path`.
  explicit Document(const std::string& path);
  // A new document with the declaration <?xml version="..." encoding="..."?>
  // and an empty root element.
  Document(const std::string& version, const std::string& encoding, const std::string& rootName);
  ~Document();

  // Parses a document held in memory; `name` stands for the file in messages.
  static std::unique_ptr<Document> FromText(const std::string& text, const std::string& name);

  // Writes the document to the file (a temporary file renamed over it).
  void Save(const std::string& path) const;
  // Validates the whole document against the schema file.
  void Validate(const std::string& xsdPath) const;
  Node GetRootNode() const;
  // Puts every element on its own line, one tab deeper than its parent.
  // Once per document, just before it is saved.
  void Indent();

  // The document as Save would write it.
  std::string ToText() const;

 private:
  explicit Document(DocumentImpl* impl);

  std::unique_ptr<DocumentImpl> m_Impl;
};

}  // namespace XML
