#pragma once
// How the keys of a parameter set map to the elements of a configuration
// file. A key is the path of an element, the nested names joined by "$":
// "emi-setting$bank0-auto" is the element bank0-auto inside emi-setting. A
// list value is one element per item.

#include <functional>
#include <string>

#include "xml/node.h"
#include "xml/variant.h"

namespace ConsoleMode {

// Receives one key and the value read for it.
using KeySink = std::function<void(const std::string& key, const Variant& value)>;

// Writes one key below `element`: the parts before the last "$" select (or
// create) nested elements, the last part names the leaf. A list gives one
// leaf per item. Empty texts are written as "true", except the key
// "com-port-filter", which stays empty. An empty key or leaf writes nothing.
void WriteKey(XML::Node element, const std::string& key, const Variant& value);

// Readers of a setting's element, child by child in document order. The
// values are the children's texts; nothing is refused (the schema check
// comes first).
//
// The general setting: "emi-setting" holds one key per child.
void ReadGeneralElement(const XML::Node& element, const KeySink& sink);
// The download setting (`withDownloadList` true) and the format setting:
// "download-list", "format-setting-choice", "manual-format-setting" and
// "auto-format-FAT-setting" have layouts of their own.
void ReadFlashElement(const XML::Node& element, bool withDownloadList, const KeySink& sink);
// Every child a key of its own name.
void ReadPlainElement(const XML::Node& element, const KeySink& sink);

}  // namespace ConsoleMode
