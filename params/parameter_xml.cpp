#include "params/parameter_xml.h"

namespace {

std::string TextOrTrue(const std::string& text) {
  return text.empty() ? "true" : text;
}

}  // namespace

void SaveParameterElements(const KestrinParameter& set, XML::Node& element) {
  for (size_t position = 0; position < set.GetCount(); ++position) {
    const std::string key = set.GetKeyAt(position);
    XML::Node current = element;
    std::string rest = key;
    for (size_t dollar = rest.find('$'); dollar != std::string::npos; dollar = rest.find('$')) {
      const std::string head = rest.substr(0, dollar);
      rest = rest.substr(dollar + 1);
      if (head.empty()) break;
      XML::Node next = current.SelectNode(head, 0);
      if (next.IsNull()) next = current.AppendChild(head);
      current = next;
    }
    const size_t lastDollar = key.rfind('$');
    const std::string leaf = lastDollar == std::string::npos ? key : key.substr(lastDollar + 1);
    if (key.empty() || leaf.empty()) continue;

    const Variant value = set.GetVariantAt(position);
    if (value.IsList()) {
      for (const Variant& item : value.GetItems()) {
        current.AppendChildWithText(leaf, TextOrTrue(item.ToText()));
      }
    } else if (key == "com-port-filter") {
      current.AppendChildWithText(leaf, value.ToText());
    } else {
      current.AppendChildWithText(leaf, TextOrTrue(value.ToText()));
    }
  }
}

void LoadChildValues(KestrinParameter& set, const XML::Node& element, const std::string& prefix) {
  const size_t count = element.GetNumChildNodes();
  for (size_t i = 0; i < count; ++i) {
    const XML::Node child = element.GetChildNode(i);
    set[prefix + child.GetName()] = child.GetValue(Variant::Kind::Text);
  }
}
