#pragma once
// Parameter sets to and from the elements of a console configuration.
//
// Writing: every key, in key order, becomes an element below the given one.
// A key with "$" is an element inside an element ("emi-setting$bank0-auto"
// is bank0-auto inside emi-setting; keys that share a head share its
// element); a list is one element per item; an empty text is written as
// "true", except the key "com-port-filter", which is written empty.
//
// Reading: each child of an element gives the key `prefix` + its name, with
// its text as the value (the setting readers combine this with their own
// rules for the elements they treat apart).

#include <string>

#include "params/kestrin_parameter.h"
#include "xml/node.h"

// Appends the set's keys below `element`.
void SaveParameterElements(const KestrinParameter& set, XML::Node& element);

// Sets `prefix` + name = text for each child of `element`, in document order.
void LoadChildValues(KestrinParameter& set, const XML::Node& element, const std::string& prefix);
