// Opens any bytes as a document, validates it, walks it, indents it and
// reads back what it would save. Nothing may crash, and what the layer
// writes it must be able to read again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_schema.h"
#include "xml/document.h"

namespace {

void Walk(const XML::Node& node, int depth) {
  (void)node.GetName();
  (void)node.GetText();
  (void)node.GetValue(Variant::Kind::Integer);
  (void)node.SelectNode("general-setting", 0);
  (void)node.SelectNode("*/*", 1);
  if (node.GetName().rfind('#', 0) != 0) {
    try {
      (void)node.GetAttribute("version");
    } catch (const std::runtime_error&) {
      // processing instructions are not elements
    }
  }
  const size_t count = node.GetNumChildNodes();
  for (size_t i = 0; i < count && depth < 300; ++i) Walk(node.GetChildNode(i), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<XML::Document> doc;
  try {
    doc = XML::Document::FromText(text, "fuzz.xml");
  } catch (const std::runtime_error&) {
    return 0;
  }
  try {
    doc->Validate(FuzzSchemaPath());
  } catch (const std::runtime_error&) {
  }
  Walk(doc->GetRootNode(), 0);
  doc->Indent();
  const std::string saved = doc->ToText();
  try {
    auto again = XML::Document::FromText(saved, "saved.xml");
    Walk(again->GetRootNode(), 0);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "cannot read back what was saved: %s\n", e.what());
    std::abort();
  }
  return 0;
}
