#pragma once

// Base of the classes that own one resource each (documents, download
// handles, the DA handle's guard): they can be neither copied nor assigned.
class NonCopyable {
 protected:
  NonCopyable() = default;
  ~NonCopyable() = default;

 public:
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};
