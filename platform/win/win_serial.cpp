#include "platform/win/win_serial.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win/com_name.h"
#include "platform/win/files.h"
#include "platform/win/numbers.h"
#include "platform/win/ports.h"

namespace win {

struct ComHandle {
  std::unique_ptr<SerialPort> port;
  int com = 0;
  COMMTIMEOUTS timeouts{};  // all zero: no time-out, as a new Windows handle
  DWORD baud = 0;
};

namespace {

using std::chrono::milliseconds;

thread_local DWORD t_last_error = ERROR_SUCCESS;

// Longer than any run: "no time-out" still ends when the device goes away.
constexpr milliseconds kForever = std::chrono::hours(24 * 365);

bool IsValid(HANDLE h) {
  return h != nullptr && h != INVALID_HANDLE_VALUE && h->port;
}

BOOL Fail(DWORD error) {
  t_last_error = error;
  return 0;
}

BOOL FailOfStatus(SerialStatus status) {
  switch (status) {
    case SerialStatus::Ok:
      return 1;
    case SerialStatus::NoSuchPort:
      return Fail(ERROR_FILE_NOT_FOUND);
    case SerialStatus::Busy:
    case SerialStatus::AccessDenied:
      return Fail(ERROR_ACCESS_DENIED);
    case SerialStatus::Vanished:
      return Fail(ERROR_DEVICE_NOT_CONNECTED);
    case SerialStatus::NotSupported:
      return Fail(ERROR_NOT_SUPPORTED);
    case SerialStatus::BadArgument:
      return Fail(ERROR_INVALID_PARAMETER);
    case SerialStatus::Timeout:
    case SerialStatus::IoError:
      break;
  }
  return Fail(ERROR_GEN_FAILURE);
}

// multiplier x count + constant, in 64 bits; 0 when both are 0 (no limit).
milliseconds TotalTimeout(DWORD multiplier, DWORD constant, DWORD count) {
  uint64_t ms = static_cast<uint64_t>(multiplier) * count + constant;
  if (ms == 0) return kForever;
  return std::min(milliseconds(static_cast<int64_t>(ms)), kForever);
}

}  // namespace

DWORD GetLastError() {
  return t_last_error;
}

void SetLastError(DWORD error) {
  t_last_error = error;
}

int ComNumberOfName(const char* name) {
  if (name == nullptr) return 0;
  if (std::strncmp(name, "\\\\.\\", 4) == 0) name += 4;
  return ComNumberOfPortName(name);
}

HANDLE CreateFileA(const char* name, DWORD, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
  if (disposition != OPEN_EXISTING) {
    t_last_error = ERROR_INVALID_PARAMETER;
    return INVALID_HANDLE_VALUE;
  }
  int com = ComNumberOfName(name);
  if (com == 0) {
    t_last_error = ERROR_FILE_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  std::unique_ptr<SerialPort> port;
  SerialStatus status = SerialPort::OpenCom(com, &port);
  if (status != SerialStatus::Ok) {
    FailOfStatus(status);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = new ComHandle;
  h->port = std::move(port);
  h->com = com;
  t_last_error = ERROR_SUCCESS;
  return h;
}

BOOL CloseHandle(HANDLE handle) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  delete handle;
  return 1;
}

BOOL SetupComm(HANDLE handle, DWORD, DWORD) {
  return IsValid(handle) ? 1 : Fail(ERROR_INVALID_HANDLE);
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  // Nothing is ever in flight, so the aborts have nothing to end.
  bool input = (flags & PURGE_RXCLEAR) != 0;
  bool output = (flags & PURGE_TXCLEAR) != 0;
  SerialStatus status = handle->port->Purge(input, output);
  return status == SerialStatus::NotSupported ? 1 : FailOfStatus(status);
}

BOOL CancelIo(HANDLE handle) {
  return IsValid(handle) ? 1 : Fail(ERROR_INVALID_HANDLE);
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (timeouts == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  handle->timeouts = *timeouts;
  return 1;
}

BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (timeouts == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  *timeouts = handle->timeouts;
  return 1;
}

BOOL BuildCommDCBA(const char* definition, DCB* dcb) {
  if (definition == nullptr || dcb == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  std::string text(definition);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string baud, parity = "n", data = "8", stop = "1";
  if (text.find('=') != std::string::npos) {
    // "baud=115200 parity=n data=8 stop=1"
    size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && text[pos] == ' ') ++pos;
      size_t end = text.find(' ', pos);
      if (end == std::string::npos) end = text.size();
      std::string item = text.substr(pos, end - pos);
      pos = end;
      if (item.empty()) continue;
      size_t eq = item.find('=');
      if (eq == std::string::npos) return Fail(ERROR_INVALID_PARAMETER);
      std::string key = item.substr(0, eq), value = item.substr(eq + 1);
      if (key == "baud")
        baud = value;
      else if (key == "parity")
        parity = value;
      else if (key == "data")
        data = value;
      else if (key == "stop")
        stop = value;
      else
        return Fail(ERROR_INVALID_PARAMETER);
    }
  } else {
    // "115200,n,8,1", the later fields optional
    std::string fields[4];
    size_t count = 0, pos = 0;
    for (;;) {
      size_t comma = text.find(',', pos);
      if (count == 4) return Fail(ERROR_INVALID_PARAMETER);
      fields[count++] =
          text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
      if (comma == std::string::npos) break;
      pos = comma + 1;
    }
    baud = fields[0];
    if (count > 1) parity = fields[1];
    if (count > 2) data = fields[2];
    if (count > 3) stop = fields[3];
  }
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  baud = trim(baud);
  uint32_t rate = 0;
  if (baud.find_first_not_of("0123456789") != std::string::npos || !ParseUInt32(baud, &rate)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // Only the line this layer drives: 8 data bits, no parity, one stop bit.
  if (trim(parity) != "n" || trim(data) != "8" || trim(stop) != "1") {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  dcb->BaudRate = rate;
  dcb->ByteSize = 8;
  dcb->Parity = NOPARITY;
  dcb->StopBits = ONESTOPBIT;
  return 1;
}

BOOL SetCommState(HANDLE handle, const DCB* dcb) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (dcb == nullptr || dcb->ByteSize != 8 || dcb->Parity != NOPARITY ||
      dcb->StopBits != ONESTOPBIT) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  SerialStatus status = handle->port->SetBaud(dcb->BaudRate);
  if (status != SerialStatus::Ok) return FailOfStatus(status);
  handle->baud = dcb->BaudRate;
  return 1;
}

BOOL GetCommState(HANDLE handle, DCB* dcb) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (dcb == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  *dcb = DCB{};
  dcb->BaudRate = handle->baud;
  return 1;
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  switch (function) {
    case SETDTR:
      return FailOfStatus(handle->port->SetDtr(true));
    case CLRDTR:
      return FailOfStatus(handle->port->SetDtr(false));
    case SETRTS:
      return FailOfStatus(handle->port->SetRts(true));
    case CLRRTS:
      return FailOfStatus(handle->port->SetRts(false));
    default:
      return Fail(ERROR_INVALID_PARAMETER);
  }
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD to_read, DWORD* read, void* overlapped) {
  if (read != nullptr) *read = 0;
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (overlapped != nullptr || (buffer == nullptr && to_read > 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (to_read == 0) return 1;
  const COMMTIMEOUTS& t = handle->timeouts;
  SerialPort& port = *handle->port;
  char* p = static_cast<char*>(buffer);
  size_t got = 0;

  // Interval MAXDWORD with both totals 0: what is there, at once.
  // Interval and multiplier MAXDWORD with a constant: what is there, or
  // wait up to the constant for the first byte.
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
      t.ReadTotalTimeoutConstant == 0) {
    SerialStatus s = port.ReadSome(p, to_read, &got, milliseconds(0));
    if (s != SerialStatus::Ok && s != SerialStatus::Timeout) return FailOfStatus(s);
    if (read != nullptr) *read = static_cast<DWORD>(got);
    return 1;
  }
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
      t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD) {
    SerialStatus s = port.ReadSome(p, to_read, &got, milliseconds(t.ReadTotalTimeoutConstant));
    if (s != SerialStatus::Ok && s != SerialStatus::Timeout) return FailOfStatus(s);
    if (read != nullptr) *read = static_cast<DWORD>(got);
    return 1;
  }

  // The total time-out bounds the call; the interval time-out (when set)
  // bounds the pause between two bytes once the first has come.
  const auto start = std::chrono::steady_clock::now();
  const auto deadline =
      start + TotalTimeout(t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant, to_read);
  while (got < to_read) {
    auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left < milliseconds(0)) left = milliseconds(0);
    if (got > 0 && t.ReadIntervalTimeout > 0) {
      left = std::min(left, milliseconds(t.ReadIntervalTimeout));
    }
    size_t n = 0;
    SerialStatus s = port.ReadSome(p + got, to_read - got, &n, left);
    if (s == SerialStatus::Timeout) break;
    if (s != SerialStatus::Ok) {
      if (read != nullptr) *read = static_cast<DWORD>(got);
      return FailOfStatus(s);
    }
    got += n;
  }
  if (read != nullptr) *read = static_cast<DWORD>(got);
  return 1;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD to_write, DWORD* written,
               void* overlapped) {
  if (written != nullptr) *written = 0;
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (overlapped != nullptr || (buffer == nullptr && to_write > 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const COMMTIMEOUTS& t = handle->timeouts;
  size_t done = 0;
  SerialStatus s = handle->port->Write(
      buffer, to_write, &done,
      TotalTimeout(t.WriteTotalTimeoutMultiplier, t.WriteTotalTimeoutConstant, to_write));
  if (written != nullptr) *written = static_cast<DWORD>(done);
  if (s == SerialStatus::Ok || s == SerialStatus::Timeout) return 1;
  return FailOfStatus(s);
}

BOOL DeviceIoControl(HANDLE handle, DWORD code, const void*, DWORD, void* out, DWORD out_size,
                     DWORD* returned, void* overlapped) {
  if (returned != nullptr) *returned = 0;
  if (!IsValid(handle)) return Fail(ERROR_INVALID_HANDLE);
  if (overlapped != nullptr || (out == nullptr && out_size > 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  std::string answer;
  if (!ReadRegularFile(IoControlAnswerPath(handle->com, code), kMaxIoControlAnswerBytes, &answer)) {
    return Fail(ERROR_INVALID_FUNCTION);
  }
  size_t n = std::min<size_t>(answer.size(), out_size);
  if (n > 0) std::memcpy(out, answer.data(), n);
  if (returned != nullptr) *returned = static_cast<DWORD>(n);
  if (answer.size() > out_size) return Fail(ERROR_MORE_DATA);
  return 1;
}

SerialPort* SerialPortOf(HANDLE handle) {
  return IsValid(handle) ? handle->port.get() : nullptr;
}

int ComNumberOf(HANDLE handle) {
  return IsValid(handle) ? handle->com : 0;
}

}  // namespace win
