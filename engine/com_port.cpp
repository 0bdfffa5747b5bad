#include "engine/com_port.h"

#include "platform/win/format.h"

namespace {

bool IsOpen(win::HANDLE handle) {
  return handle != nullptr && handle != win::INVALID_HANDLE_VALUE;
}

constexpr win::DWORD kPurgeAll =
    win::PURGE_TXABORT | win::PURGE_RXABORT | win::PURGE_TXCLEAR | win::PURGE_RXCLEAR;

}  // namespace

bool OpenComPort(win::HANDLE& handle, int port, int baud) {
  if (IsOpen(handle)) {
    win::PurgeComm(handle, kPurgeAll);
    win::CloseHandle(handle);
    handle = nullptr;
  }
  const std::string name = win::Format("\\\\.\\COM%d", port);
  win::HANDLE opened = win::CreateFileA(name.c_str(), win::GENERIC_READ | win::GENERIC_WRITE, 0,
                                        nullptr, win::OPEN_EXISTING, 0, nullptr);
  if (!IsOpen(opened)) {
    handle = nullptr;
    return false;
  }
  handle = opened;
  if (!win::SetupComm(handle, 8192, 8192) || !win::PurgeComm(handle, kPurgeAll)) return false;
  win::COMMTIMEOUTS timeouts{0, 1, 700, 1, 700};
  win::SetCommTimeouts(handle, &timeouts);
  win::DCB dcb;
  const std::string line = win::Format("%d,n,8,1", baud);
  if (win::BuildCommDCBA(line.c_str(), &dcb)) win::SetCommState(handle, &dcb);
  return true;
}

bool CloseComPort(win::HANDLE& handle) {
  if (handle == win::INVALID_HANDLE_VALUE) {
    handle = nullptr;
    return true;
  }
  if (handle == nullptr) return true;
  win::PurgeComm(handle, win::PURGE_TXABORT | win::PURGE_RXABORT);
  if (!win::CancelIo(handle)) return false;
  if (!win::CloseHandle(handle)) return false;
  handle = nullptr;
  return true;
}
