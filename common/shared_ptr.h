#pragma once
// The shared-ownership pointer of commands, command settings and XML nodes:
// the standard one, under the name the console road uses for it.
//
// Made from a raw pointer (a null one too) it allocates the count apart from
// the object, at 1; every copy, also one from a pointer to a derived class
// handed out as its base, shares object and count; the last release deletes
// the object and then the count, so a count of 0 never survives. The object
// is deleted as the type it was made with, so a derived command goes through
// its own destructor. Assigning a pointer that shares the object already
// leaves the count as it was. Made empty (no argument, or nullptr) it has no
// count at all.
//
// Made with `new` rather than std::make_shared, so that the count stays a
// block of its own and the object's memory leaves with the object.

#include <memory>

template <typename T>
using SharedPtr = std::shared_ptr<T>;
