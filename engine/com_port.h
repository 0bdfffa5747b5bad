#pragma once
// The worker's serial-port operations over the Windows-shaped serial calls,
// and com_sentry, which closes a port when it goes out of scope.

#include "platform/win/win_serial.h"

// Opens COM `port` at `baud` into `handle` (closing what it held first):
// 8192-byte buffers, everything purged, 700 ms time-outs, "baud,n,8,1".
bool OpenComPort(win::HANDLE& handle, int port, int baud);
// Closes an open handle (abort, cancel, close) and nulls it.
bool CloseComPort(win::HANDLE& handle);

class com_sentry {
 public:
  explicit com_sentry(win::HANDLE& handle) : m_Handle(handle) {}
  ~com_sentry() { CloseComPort(m_Handle); }
  com_sentry(const com_sentry&) = delete;
  com_sentry& operator=(const com_sentry&) = delete;

 private:
  win::HANDLE& m_Handle;
};
