#include "xml/document_impl.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>

#include "common/assertion.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "xml/node_impl.h"
#include "xml/xml_error.h"

namespace XML {

namespace {

// Configuration files are small; anything far larger is refused unread.
constexpr uint64_t kMaxFileSize = 64u << 20;

const xmlChar* ToXml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// The process-wide setup of libxml2: initialised once, before any document,
// and with an entity loader that never reaches the network.
xmlExternalEntityLoader g_DefaultLoader = nullptr;

xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (url != nullptr) {
    const char* scheme_end = std::strstr(url, "://");
    if (scheme_end != nullptr && std::strncmp(url, "file://", 7) != 0) {
      return nullptr;
    }
  }
  return g_DefaultLoader(url, id, context);
}

struct LibraryInitializer {
  LibraryInitializer() {
    xmlInitParser();
    g_DefaultLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(LocalOnlyLoader);
  }
};
const LibraryInitializer g_LibraryInitializer;

// Entity declarations are refused: a configuration has no use for them, and
// they are the way to entity bombs and to reading other files.
void RefuseEntity(void* context, const xmlChar* name) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  auto* collector = static_cast<ErrorCollector*>(parser->_private);
  const char* file = parser->input && parser->input->filename ? parser->input->filename : "";
  collector->Record(xmlSAX2GetLineNumber(context), file,
                    std::string("Entity declarations are not allowed (entity '") +
                        reinterpret_cast<const char*>(name) + "')");
  xmlStopParser(parser);
}

void RefuseEntityDecl(void* context, const xmlChar* name, int, const xmlChar*, const xmlChar*,
                      xmlChar*) {
  RefuseEntity(context, name);
}

void RefuseUnparsedEntityDecl(void* context, const xmlChar* name, const xmlChar*, const xmlChar*,
                              const xmlChar*) {
  RefuseEntity(context, name);
}

bool IsBlankText(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text != 0; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  }
  return true;
}

void TrimText(xmlNodePtr text) {
  const xmlChar* content = text->content;
  size_t begin = 0;
  size_t end = static_cast<size_t>(xmlStrlen(content));
  const auto blank = [](xmlChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (begin < end && blank(content[begin])) ++begin;
  while (end > begin && blank(content[end - 1])) --end;
  if (begin == 0 && end == static_cast<size_t>(xmlStrlen(content))) return;
  xmlChar* trimmed = xmlStrndup(content + begin, static_cast<int>(end - begin));
  XML_CHECK_CALL(trimmed != nullptr, "xmlStrndup");
  xmlNodeSetContent(text, trimmed);
  xmlFree(trimmed);
}

// Drops the text nodes that hold only white space, and trims the text of a
// value element, as the readers (and so the schema check) see them.
void DropBlankText(xmlNodePtr root) {
  std::vector<xmlNodePtr> pending{root};
  while (!pending.empty()) {
    xmlNodePtr node = pending.back();
    pending.pop_back();
    xmlNodePtr child = node->children;
    while (child != nullptr) {
      xmlNodePtr next = child->next;
      if (child->type == XML_TEXT_NODE && IsBlankText(child->content)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else if (child->type == XML_ELEMENT_NODE) {
        pending.push_back(child);
      }
      child = next;
    }
    if (node->children != nullptr && node->children == node->last &&
        node->children->type == XML_TEXT_NODE) {
      TrimText(node->children);
    }
  }
}

[[noreturn]] void ThrowParseError(const ErrorCollector& errors, const std::string& name) {
  FirstError error = errors.First();
  if (!error.present) {
    error.file = name;
    error.reason = "the document is not well-formed";
  }
  throw std::runtime_error(ParseErrorText(error));
}

DocumentDataPtr ParseToData(const char* data, size_t size, const std::string& name) {
  if (size > static_cast<size_t>(INT32_MAX)) {
    throw std::runtime_error(ParseErrorText({true, 0, name, "the document is too large"}));
  }
  ErrorCollector errors;
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) throw std::runtime_error("Failed to create an XML document");
  parser->_private = &errors;
  parser->sax->entityDecl = RefuseEntityDecl;
  parser->sax->unparsedEntityDecl = RefuseUnparsedEntityDecl;
  const int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
  xmlDocPtr doc =
      xmlCtxtReadMemory(parser, data, static_cast<int>(size), name.c_str(), nullptr, options);
  const bool wellFormed = parser->wellFormed != 0;
  xmlFreeParserCtxt(parser);
  if (doc == nullptr || !wellFormed || errors.First().present ||
      xmlDocGetRootElement(doc) == nullptr) {
    if (doc != nullptr) xmlFreeDoc(doc);
    ThrowParseError(errors, name);
  }
  DropBlankText(xmlDocGetRootElement(doc));
  // The tree holds UTF-8 whatever the file was written in, and a save
  // writes UTF-8: a document in another encoding (UTF-7 or UTF-16, say)
  // saved back in it could not be read again.
  if (doc->encoding != nullptr) xmlFree(const_cast<xmlChar*>(doc->encoding));
  doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
  XML_CHECK_CALL(doc->encoding != nullptr, "xmlStrdup");
  return std::make_shared<DocumentData>(doc);
}

std::string ReadWholeFile(const std::string& path) {
  std::string text;
  win::FileReadError why;
  if (win::ReadRegularFile(path, kMaxFileSize, &text, &why)) return text;
  std::string reason;
  switch (why.kind) {
    case win::ReadFailure::kFolder:
      reason = "Cannot open the file (it is a folder)";
      break;
    case win::ReadFailure::kNotRegular:
      reason = "Cannot open the file (it is not a regular file)";
      break;
    case win::ReadFailure::kTooLarge:
      reason = "The file is larger than 64 MiB";
      break;
    case win::ReadFailure::kCannotRead:
      reason = "Cannot read the file";
      break;
    default:
      reason = std::string("Cannot open the file (") + std::strerror(why.system_error) + ")";
      break;
  }
  throw std::runtime_error(ParseErrorText({true, 0, path, reason}));
}

void IndentNode(xmlNodePtr node, int depth) {
  std::vector<xmlNodePtr> children;
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    children.push_back(child);
  }
  if (children.empty()) return;
  const std::string inner = "\n" + std::string(static_cast<size_t>(depth), '\t');
  const std::string outer = "\n" + std::string(static_cast<size_t>(depth - 1), '\t');
  for (xmlNodePtr child : children) {
    xmlNodePtr text = xmlNewDocText(node->doc, ToXml(inner));
    if (text == nullptr) throw std::runtime_error("Failed to prepend text");
    LinkBefore(child, text);
    if (child->type == XML_ELEMENT_NODE) IndentNode(child, depth + 1);
  }
  xmlNodePtr text = xmlNewDocText(node->doc, ToXml(outer));
  if (text == nullptr) throw std::runtime_error("Failed to add newline");
  LinkLastChild(node, text);
}

bool IsVersionText(const std::string& version) {
  if (version.empty()) return false;
  for (char c : version) {
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  }
  return true;
}

}  // namespace

DocumentImpl* DocumentImpl::Open(const std::string& path) {
  const std::string file = win::MapPath(path);
  const std::string text = ReadWholeFile(file);
  return Parse(text.data(), text.size(), file);
}

DocumentImpl* DocumentImpl::Parse(const char* data, size_t size, const std::string& name) {
  return new DocumentImpl(ParseToData(data, size, name));
}

DocumentImpl* DocumentImpl::Create(const std::string& version, const std::string& encoding,
                                   const std::string& rootName) {
  xmlDocPtr doc = xmlNewDoc(ToXml(version));
  if (doc == nullptr) throw std::runtime_error("Failed to create an XML document");
  auto data = std::make_shared<DocumentData>(doc);
  // Every document is written in UTF-8.
  if (!IsVersionText(version) || xmlStrcasecmp(ToXml(encoding), ToXml("UTF-8")) != 0) {
    throw std::runtime_error("Failed to create processing instruction");
  }
  doc->encoding = xmlStrdup(ToXml(encoding));
  if (doc->encoding == nullptr) throw std::runtime_error("Failed to add processing instruction");
  if (xmlValidateNCName(ToXml(rootName), 0) != 0) {
    throw std::runtime_error("Failed to create a root element");
  }
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, ToXml(rootName), nullptr);
  if (root == nullptr) throw std::runtime_error("Failed to create a root element");
  xmlDocSetRootElement(doc, root);
  return new DocumentImpl(std::move(data));
}

std::string DocumentImpl::ToText() const {
  xmlBufferPtr buffer = xmlBufferCreate();
  XML_CHECK_CALL(buffer != nullptr, "xmlBufferCreate");
  const char* encoding = reinterpret_cast<const char*>(m_Data->Doc()->encoding);
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, encoding, 0);
  if (save == nullptr) {
    xmlBufferFree(buffer);
    throw std::runtime_error("Failed to save the XML document");
  }
  const long written = xmlSaveDoc(save, m_Data->Doc());
  const int closed = xmlSaveClose(save);
  std::string text;
  if (written >= 0 && closed >= 0) {
    text.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                static_cast<size_t>(xmlBufferLength(buffer)));
  }
  xmlBufferFree(buffer);
  if (written < 0 || closed < 0) throw std::runtime_error("Failed to save the XML document");
  return text;
}

void DocumentImpl::Save(const std::string& path) const {
  const std::string text = ToText();
  std::string error;
  if (!win::WriteWholeFileAtomic(win::MapPath(path), text, &error)) {
    throw std::runtime_error("Failed to save the XML document: " + error);
  }
}

void DocumentImpl::Validate(const std::string& xsdPath) const {
  const std::string schemaPath = SchemaFilePath(xsdPath);
  DocumentDataPtr schemaDoc;
  try {
    const std::string text = ReadWholeFile(schemaPath);
    schemaDoc = ParseToData(text.data(), text.size(), schemaPath);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(std::string("[Schema] ") + error.what());
  }

  ErrorCollector errors;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(schemaDoc->Doc());
  if (parser == nullptr) throw std::runtime_error("Cannot create schema cache");
  xmlSchemaSetParserStructuredErrors(parser, ErrorCollector::Handle, &errors);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (schema == nullptr) throw std::runtime_error("Failed to add schema to schema cache");

  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
  if (validator == nullptr) {
    xmlSchemaFree(schema);
    throw std::runtime_error("Failed to set schema");
  }
  ErrorCollector validationErrors;
  xmlSchemaSetValidStructuredErrors(validator, ErrorCollector::Handle, &validationErrors);
  const int result = xmlSchemaValidateDoc(validator, m_Data->Doc());
  xmlSchemaFreeValidCtxt(validator);
  xmlSchemaFree(schema);
  if (result != 0) {
    FirstError error = validationErrors.First();
    if (!error.present) {
      const xmlChar* url = m_Data->Doc()->URL;
      error = {true, 0, url ? reinterpret_cast<const char*>(url) : "",
               "the document does not match the schema"};
    }
    throw std::runtime_error(ParseErrorText(error));
  }
}

Node DocumentImpl::GetRootNode() const {
  xmlNodePtr root = xmlDocGetRootElement(m_Data->Doc());
  XML_CHECK_CALL(root != nullptr, "documentElement");
  return Node(SharedPtr<NodeImpl>(new NodeImpl(m_Data, root)));
}

void DocumentImpl::Indent() {
  xmlNodePtr root = xmlDocGetRootElement(m_Data->Doc());
  XML_CHECK_CALL(root != nullptr, "documentElement");
  IndentNode(root, 1);
}

std::string SchemaFilePath(const std::string& xsdPath) {
  const std::string path = win::MapPath(xsdPath);
  if (std::filesystem::path(path).is_absolute()) return path;
  return win::InstallPath("schemas/" + path);
}

}  // namespace XML
