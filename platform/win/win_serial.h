#pragma once
// The serial-port calls of the Windows API as the worker's code makes them,
// over SerialPort: a COM port opened by the name "\\.\COMn" (or "COMn"),
// its time-outs, purges, reads and writes, the power-on I/O control query,
// and the calling thread's last error. Only COM ports are handles here.

#include <cstdint>

#include "platform/win/serial_port.h"

namespace win {

using DWORD = uint32_t;
using BOOL = int;  // non-zero is success
constexpr DWORD MAXDWORD = 0xFFFFFFFFu;

struct ComHandle;
using HANDLE = ComHandle*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

// CreateFileA arguments (the only ones that matter for a COM port).
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD PURGE_TXABORT = 0x1;
constexpr DWORD PURGE_RXABORT = 0x2;
constexpr DWORD PURGE_TXCLEAR = 0x4;
constexpr DWORD PURGE_RXCLEAR = 0x8;

constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;

constexpr uint8_t NOPARITY = 0;
constexpr uint8_t ONESTOPBIT = 0;

// Last-error codes these calls set.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;  // no such I/O control
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;    // no such port
constexpr DWORD ERROR_ACCESS_DENIED = 5;     // the port is in use
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_GEN_FAILURE = 31;    // the device failed
constexpr DWORD ERROR_NOT_SUPPORTED = 50;  // e.g. modem lines of a pty
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_MORE_DATA = 234;              // the answer did not fit
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;  // the device went away

struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
};

// The line settings this layer keeps: 8 data bits, no parity, one stop bit.
struct DCB {
  DWORD DCBlength = sizeof(DCB);
  DWORD BaudRate = 0;
  uint8_t ByteSize = 8;
  uint8_t Parity = NOPARITY;
  uint8_t StopBits = ONESTOPBIT;
};

DWORD GetLastError();
void SetLastError(DWORD error);

// Opens "\\.\COMn" or "COMn" (n a plain decimal number) exclusively;
// INVALID_HANDLE_VALUE and the last error on failure. Other names are
// no ports (ERROR_FILE_NOT_FOUND); a disposition other than OPEN_EXISTING
// is ERROR_INVALID_PARAMETER. Share mode, security, flags and template
// are accepted and ignored: a port is always exclusive.
HANDLE CreateFileA(const char* name, DWORD access, DWORD share_mode, void* security,
                   DWORD disposition, DWORD flags, HANDLE template_file);
BOOL CloseHandle(HANDLE handle);

// The kernel sizes a tty's queues; this only checks the handle.
BOOL SetupComm(HANDLE handle, DWORD in_queue, DWORD out_queue);
BOOL PurgeComm(HANDLE handle, DWORD flags);
// Nothing is ever pending (no overlapped I/O): checks the handle.
BOOL CancelIo(HANDLE handle);
BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts);
BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts);
// "baud,n,8,1" (also "baud" alone, and "baud=B parity=N data=8 stop=1").
BOOL BuildCommDCBA(const char* definition, DCB* dcb);
BOOL SetCommState(HANDLE handle, const DCB* dcb);
BOOL GetCommState(HANDLE handle, DCB* dcb);
BOOL EscapeCommFunction(HANDLE handle, DWORD function);

// Reads and writes with the port's COMMTIMEOUTS, as Windows applies them:
// a time-out ends the call successfully with fewer bytes; a device that
// went away fails with ERROR_DEVICE_NOT_CONNECTED. `overlapped` must be null.
BOOL ReadFile(HANDLE handle, void* buffer, DWORD to_read, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD to_write, DWORD* written, void* overlapped);

// Answers an I/O control query from what the port's publisher left for it
// (IoControlAnswerPath in ports.h); the input is not used. No answer:
// ERROR_INVALID_FUNCTION. An answer larger than `out_size`: its first
// `out_size` bytes and ERROR_MORE_DATA.
BOOL DeviceIoControl(HANDLE handle, DWORD code, const void* in, DWORD in_size, void* out,
                     DWORD out_size, DWORD* returned, void* overlapped);

// The port behind a handle (null for a bad handle), and its COM number.
SerialPort* SerialPortOf(HANDLE handle);
int ComNumberOf(HANDLE handle);

// The number of a COM port's name: "\\.\COM12" and "COM12" give 12;
// anything else (no plain number, a number below 1, other names) 0.
int ComNumberOfName(const char* name);

}  // namespace win
