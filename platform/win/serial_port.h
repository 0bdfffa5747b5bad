#pragma once
// Serial lines: COM N is the entry "COMN" of the port folder (ports.h) or
// the serial device the device map gives that number (com_registry.h).
// Opened exclusively (TIOCEXCL), raw, through termios, so the same code
// drives a USB-serial adapter and a pseudo-terminal.
//
// Every call that waits takes a time-out and never blocks past it. A port
// whose device goes away mid-call answers Vanished, never hangs.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace win {

enum class SerialStatus {
  Ok,
  NoSuchPort,    // no COM entry, or its link points nowhere
  Busy,          // another process holds the port exclusively
  AccessDenied,  // the device's permissions keep this user out
  Timeout,       // the time-out passed before the call could complete
  Vanished,      // the device went away (hang-up, unplugged, peer closed)
  NotSupported,  // the device lacks the function (modem lines on a pty)
  IoError,       // any other failure of the device
  BadArgument,   // a COM number below 1, a bad baud rate
};

// A short, constant, English text for a status.
const char* SerialStatusText(SerialStatus status);

class SerialPort {
 public:
  using Millis = std::chrono::milliseconds;

  // Opens COM `com` (ComDevicePath in com_registry.h).
  static SerialStatus OpenCom(int com, std::unique_ptr<SerialPort>* out);
  // Opens a tty by its device path (a pty's slave side in tests).
  static SerialStatus OpenDevice(const std::string& path, std::unique_ptr<SerialPort>* out);
  // Takes ownership of an open file descriptor (a pty master), sets it raw.
  static std::unique_ptr<SerialPort> Adopt(int fd);

  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Line speed in bits per second (9600 ... 921600 and the other standard rates).
  SerialStatus SetBaud(uint32_t baud);

  // Writes every byte, or fails; waits at most `timeout` in all.
  SerialStatus Write(const void* data, size_t len, Millis timeout);
  // The same, telling in `*written` how many bytes went out (all of them
  // when Ok, fewer on a time-out or failure).
  SerialStatus Write(const void* data, size_t len, size_t* written, Millis timeout);
  // Returns as soon as at least one byte arrived (up to `len`), with the
  // count in `*got`; Timeout when nothing came within `timeout`.
  SerialStatus ReadSome(void* data, size_t len, size_t* got, Millis timeout);
  // Reads exactly `len` bytes within `timeout` in all.
  SerialStatus ReadExact(void* data, size_t len, Millis timeout);
  // Drops what waits in the input and output queues.
  SerialStatus Purge();
  // Drops what waits in the chosen queues only.
  SerialStatus Purge(bool input, bool output);
  // Modem lines, where the device has them.
  SerialStatus SetDtr(bool on);
  SerialStatus SetRts(bool on);

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  SerialPort(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  int fd_;
  std::string name_;
};

}  // namespace win
