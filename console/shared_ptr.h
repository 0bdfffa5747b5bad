#pragma once
// A shared-ownership pointer with its reference count in a separately
// allocated integer. Commands, command settings and XML nodes are handed
// around in it. The count never survives at 0: the last release deletes the
// object (through its virtual destructor where one is declared) and the count.
//
// One thread only, like everything that uses it.

#include <type_traits>

#include "console/assertion.h"

template <typename T>
struct SharedObj {
  T* m_Object = nullptr;
  int* m_RefCount = nullptr;
};

template <typename T>
class SharedPtr {
 public:
  // Takes ownership of `object`, which may be null.
  explicit SharedPtr(T* object = nullptr) {
    m_Obj.m_Object = object;
    m_Obj.m_RefCount = new int(0);
    KESTRIN_ASSERT(m_Obj.m_RefCount != 0);
    AddRef();
  }

  SharedPtr(const SharedPtr& other) : m_Obj(other.m_Obj) {
    KESTRIN_ASSERT(m_Obj.m_RefCount != 0);
    AddRef();
  }

  // A pointer to a derived class handed out as a pointer to its base.
  template <typename U>
  requires std::is_convertible_v<U*, T*> SharedPtr(const SharedPtr<U>& other) {
    m_Obj.m_Object = other.m_Obj.m_Object;
    m_Obj.m_RefCount = other.m_Obj.m_RefCount;
    KESTRIN_ASSERT(m_Obj.m_RefCount != 0);
    AddRef();
  }

  SharedPtr& operator=(const SharedPtr& rhs) {
    if (m_Obj.m_Object == rhs.m_Obj.m_Object) {
      return *this;
    }
    KESTRIN_ASSERT(rhs.m_Obj.m_RefCount != 0);
    Release();
    m_Obj = rhs.m_Obj;
    AddRef();
    return *this;
  }

  ~SharedPtr() { Release(); }

  T* Get() const { return m_Obj.m_Object; }
  T* operator->() const {
    KESTRIN_ASSERT(m_Obj.m_Object != nullptr);
    return m_Obj.m_Object;
  }
  T& operator*() const {
    KESTRIN_ASSERT(m_Obj.m_Object != nullptr);
    return *m_Obj.m_Object;
  }
  bool IsNull() const { return m_Obj.m_Object == nullptr; }
  explicit operator bool() const { return m_Obj.m_Object != nullptr; }

  // The number of pointers that share the object.
  int UseCount() const { return m_Obj.m_RefCount ? *m_Obj.m_RefCount : 0; }

 private:
  template <typename U>
  friend class SharedPtr;

  void AddRef() { ++*m_Obj.m_RefCount; }

  void Release() {
    KESTRIN_ASSERT(m_Obj.m_RefCount != 0);
    KESTRIN_ASSERT(*m_Obj.m_RefCount > 0);
    if (--*m_Obj.m_RefCount == 0) Destroy(m_Obj.m_Object, m_Obj.m_RefCount);
    m_Obj.m_Object = nullptr;
    m_Obj.m_RefCount = nullptr;
  }

  // Kept out of line: inlined, the deletes make g++ see a use after free in
  // every function that drops two copies, which the count rules out.
  [[gnu::noinline]] static void Destroy(T* object, int* count) {
    delete object;
    delete count;
  }

  SharedObj<T> m_Obj;
};
