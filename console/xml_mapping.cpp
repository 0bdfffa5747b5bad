#include "console/xml_mapping.h"

#include <vector>

namespace ConsoleMode {

namespace {

std::string TextValue(const XML::Node& node) {
  return node.GetValue(Variant::Kind::Text).ToText();
}

// Calls `visit` for every child of `element`, in document order.
template <typename Visit>
void ForEachChild(const XML::Node& element, Visit visit) {
  const size_t count = element.GetNumChildNodes();
  for (size_t i = 0; i < count; ++i) visit(element.GetChildNode(i));
}

}  // namespace

void WriteKey(XML::Node element, const std::string& key, const Variant& value) {
  std::string rest = key;
  for (size_t dollar = rest.find('$'); dollar != std::string::npos; dollar = rest.find('$')) {
    const std::string head = rest.substr(0, dollar);
    if (head.empty()) return;
    XML::Node next = element.SelectNode(head, 0);
    if (next.IsNull()) next = element.AppendChild(head);
    element = next;
    rest = rest.substr(dollar + 1);
  }
  const std::string& leaf = rest;
  if (key.empty() || leaf.empty()) return;

  if (value.IsList()) {
    for (const Variant& item : value.GetItems()) {
      const std::string text = item.ToText();
      element.AppendChildWithText(leaf, text.empty() ? "true" : text);
    }
    return;
  }
  std::string text = value.ToText();
  if (text.empty() && key != "com-port-filter") text = "true";
  element.AppendChildWithText(leaf, text);
}

void ReadGeneralElement(const XML::Node& element, const KeySink& sink) {
  ForEachChild(element, [&](const XML::Node& child) {
    const std::string name = child.GetName();
    if (name == "emi-setting") {
      ForEachChild(child, [&](const XML::Node& emi) {
        sink("emi-setting$" + emi.GetName(), TextValue(emi));
      });
    } else {
      sink(name, TextValue(child));
    }
  });
}

void ReadFlashElement(const XML::Node& element, bool withDownloadList, const KeySink& sink) {
  ForEachChild(element, [&](const XML::Node& child) {
    const std::string name = child.GetName();
    if (withDownloadList && name == "download-list") {
      std::vector<Variant> items;
      ForEachChild(child, [&](const XML::Node& item) { items.emplace_back(item.GetText()); });
      // An empty list is no list (a list value holds at least one item);
      // the download handle refuses a setting without one, naming it.
      if (!items.empty()) sink("download-list$download-item", Variant(std::move(items)));
    } else if (name == "format-setting-choice") {
      ForEachChild(child, [&](const XML::Node& part) {
        sink("format-setting-choice$" + part.GetName(), TextValue(part));
      });
    } else if (name == "manual-format-setting") {
      sink("format-setting-choice$format-action", Variant("NORMAL_MANUAL_FORMAT"));
      ForEachChild(child, [&](const XML::Node& part) {
        const std::string partName = part.GetName();
        if (partName == "storage") {
          const std::string storage = part.GetText();
          if (storage == "NOR") sink("format-setting-choice$storage", Variant("HW_STORAGE_NOR"));
          if (storage == "NAND") sink("format-setting-choice$storage", Variant("HW_STORAGE_NAND"));
        } else if (partName == "begin-address") {
          sink("format-setting-choice$begin-address", TextValue(part));
        } else if (partName == "length") {
          sink("format-setting-choice$length", TextValue(part));
        }
      });
    } else if (name == "auto-format-FAT-setting") {
      sink("format-setting-choice$format-action", Variant("FAT_FORMAT"));
    } else {
      sink(name, TextValue(child));
    }
  });
}

void ReadPlainElement(const XML::Node& element, const KeySink& sink) {
  ForEachChild(element, [&](const XML::Node& child) { sink(child.GetName(), TextValue(child)); });
}

}  // namespace ConsoleMode
