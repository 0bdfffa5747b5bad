#pragma once
// An object that reads itself from its own XML element and writes itself as
// a new child element of a given one.

#include "xml/node.h"

namespace XML {

class Serializable {
 public:
  virtual ~Serializable() = default;
  // `element` is the object's own element.
  virtual void LoadXML(const Node& element) = 0;
  // Appends the object's element to `parent`.
  virtual void SaveXML(Node& parent) const = 0;
};

}  // namespace XML
