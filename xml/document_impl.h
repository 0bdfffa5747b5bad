#pragma once
// A libxml2 document behind XML::Document: safe parsing (no network, no DTD
// loading, no entity declarations, libxml2's depth limit), validation against
// a schema file, indentation and an atomic save.

#include <cstddef>
#include <string>

#include "common/non_copyable.h"
#include "xml/document_data.h"
#include "xml/node.h"

namespace XML {

class DocumentImpl : NonCopyable {
 public:
  // Reads and parses the file at `path`.
  static DocumentImpl* Open(const std::string& path);
  // Parses `size` bytes at `data`; `name` stands for the file in messages.
  static DocumentImpl* Parse(const char* data, size_t size, const std::string& name);
  // A new document: the declaration with `version` and `encoding`, and a root
  // element named `rootName`.
  static DocumentImpl* Create(const std::string& version, const std::string& encoding,
                              const std::string& rootName);

  void Save(const std::string& path) const;
  void Validate(const std::string& xsdPath) const;
  Node GetRootNode() const;
  void Indent();

  // The document as it would be saved.
  std::string ToText() const;

 private:
  explicit DocumentImpl(DocumentDataPtr data) : m_Data(std::move(data)) {}

  DocumentDataPtr m_Data;
};

// Where a schema file is read from: a relative name lies in the "schemas"
// folder of the installation (beside the executable), never in the current
// folder; an absolute path is taken as it is. Both go through the path
// mapping of platform/win.
std::string SchemaFilePath(const std::string& xsdPath);

}  // namespace XML
