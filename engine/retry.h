#pragma once
// The retry rule of the worker's routines: one attempt, and while it fails
// with a library status (neither 0 nor -1) and retries are enabled, up to
// m_MaxRetries more, each announced through the callback and preceded by a
// pause. A stop (g_StopFlag) ends the series at once.

#include <cstdint>

#include "platform/vcl/ansi_string.h"

// Called before retry `attempt` (1-based) with the status that failed.
typedef void (*RetryCallbackFn)(int status, int attempt, void* user);

class RetryImp {
 public:
  virtual ~RetryImp() = default;
  // Runs the attempts; returns the status of the last one.
  int Run();

  uint8_t m_Enabled = 0;
  int m_MaxRetries = 0;
  void* m_UserData = nullptr;
  RetryCallbackFn m_Callback = nullptr;

 protected:
  // One try: 0 success, -1 a failure not to retry, else a library status.
  virtual int Attempt() = 0;
};

// A routine run with the retry rule.
class IRetryWrapper {
 public:
  virtual ~IRetryWrapper() = default;
  virtual int Run() = 0;
};

// Wraps a member routine `M` of `T` without arguments.
template <typename T, int (T::*M)()>
class RetryWrapper_0 : public IRetryWrapper, public RetryImp {
 public:
  explicit RetryWrapper_0(T* object) : m_Object(object) {}
  int Run() override { return RetryImp::Run(); }

 protected:
  int Attempt() override { return (m_Object->*M)(); }

 private:
  T* m_Object;
};

// Wraps a member routine `M` of `T` that takes three references.
template <typename T, typename A1, typename A2, typename A3, int (T::*M)(A1&, A2&, A3&)>
class RetryWrapper_3 : public IRetryWrapper, public RetryImp {
 public:
  RetryWrapper_3(T* object, A1& a1, A2& a2, A3& a3)
      : m_Object(object), m_A1(a1), m_A2(a2), m_A3(a3) {}
  int Run() override { return RetryImp::Run(); }

 protected:
  int Attempt() override { return (m_Object->*M)(m_A1, m_A2, m_A3); }

 private:
  T* m_Object;
  A1& m_A1;
  A2& m_A2;
  A3& m_A3;
};
