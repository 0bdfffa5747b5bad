#pragma once
// A serial line to one phone: the port (or any byte stream) and the reliable
// link over it, with the time limits of the calls made on it.

#include <memory>

#include "norvane/wire/byte_stream.h"
#include "norvane/wire/drained_line.h"
#include "norvane/wire/fd_stream.h"
#include "norvane/wire/link.h"
#include "platform/win/serial_port.h"

namespace wire {

// What a line's port is.
enum class PortKind {
  PseudoTerminal,  // moves bytes as fast as both ends read and write
  SerialLine,      // a tty with a baud rate: a UART, a USB-serial adapter
  Other,           // not a terminal (a pipe, a socket)
};
PortKind KindOfPort(int fd);

struct LineOptions {
  // On a real serial line (PortKind::SerialLine) the line fits the link to
  // its speed: smaller frames (kSlowLinePayload), and acknowledgement waits
  // stretched by the time the frames in flight take at that speed; a
  // pseudo-terminal keeps the link as it is.
  LinkOptions link;
  Millis reply_timeout{5000};  // longest silence while waiting for an answer
  Millis sync_timeout{200};    // wait for each answer byte of the start sequence
  uint32_t baud = 115200;      // set when the port is opened
};

class Line {
 public:
  static constexpr uint32_t kSlowLinePayload = 4096;

  // Opens COM `com` of the port folder (win::PortFolder()).
  static Result OpenCom(int com, const LineOptions& options, std::unique_ptr<Line>* out);
  // Opens a tty by its path (a pty's slave side).
  static Result OpenDevice(const std::string& path, const LineOptions& options,
                           std::unique_ptr<Line>* out);
  // Runs over a port the caller opened: owned (closed with the line) or
  // borrowed. Fitted to the port's kind.
  static std::unique_ptr<Line> OverPort(win::SerialPort* port, bool owned,
                                        const LineOptions& options);
  // Runs over a stream the caller made (an in-memory pipe in tests).
  static std::unique_ptr<Line> Over(std::unique_ptr<ByteStream> stream, const LineOptions& options);

  ByteStream& stream() { return *stream_; }
  // The reader that can keep a port's line drained while a stream comes
  // in (DrainedLine::While); null for a line over another stream.
  DrainedLine* drained_line() { return drained_; }
  // Changes the speed of the port (and of the link's time limits).
  Status SetBaud(uint32_t baud);
  bool real_serial_line() const { return real_serial_; }
  // Fits the link to a serial line at the line's baud, whatever the port
  // is: opening a real serial line does it, and so may a line that stands
  // in for one (a relay at a UART's speed).
  void FitToSerialLine();
  Link& link() { return link_; }
  const LineOptions& options() const { return options_; }
  void set_reply_timeout(Millis t) { options_.reply_timeout = t; }
  // A tag for the next request (1 ... 65535, then round again).
  uint16_t NewTag() {
    if (++last_tag_ == 0) last_tag_ = 1;
    return last_tag_;
  }

 private:
  Line(std::unique_ptr<ByteStream> stream, const LineOptions& options);
  // Over a port's stream, which a DrainedLine can keep drained.
  Line(std::unique_ptr<FdStream> port, const LineOptions& options);
  static Result Adopt(win::SerialStatus opened, std::unique_ptr<win::SerialPort> port,
                      const LineOptions& options, std::unique_ptr<Line>* out);
  std::unique_ptr<FdStream> port_;  // under stream_, when it is a port's
  std::unique_ptr<ByteStream> stream_;
  DrainedLine* drained_ = nullptr;  // stream_, when it drains port_
  LineOptions options_;
  Link link_;
  uint16_t last_tag_ = 0;
  bool real_serial_ = false;
};

}  // namespace wire
