#include "norvane/wire/line.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "norvane/wire/fd_stream.h"
#include "platform/win/serial_port.h"

namespace wire {
namespace {

Status FromSerial(win::SerialStatus s) {
  switch (s) {
    case win::SerialStatus::Ok:
      return Status::Ok;
    case win::SerialStatus::NoSuchPort:
      return Status::NoSuchPort;
    case win::SerialStatus::Busy:
      return Status::PortBusy;
    case win::SerialStatus::Timeout:
      return Status::Timeout;
    case win::SerialStatus::Vanished:
      return Status::Vanished;
    case win::SerialStatus::BadArgument:
      return Status::BadArgument;
    default:
      return Status::IoError;
  }
}

// Unix 98 pseudo-terminal slaves, by their device numbers.
constexpr unsigned kPtySlaveMajorFirst = 136;
constexpr unsigned kPtySlaveMajorLast = 143;
// The multiplexer whose descriptors are pseudo-terminal masters.
constexpr unsigned kPtmxMajor = 5;
constexpr unsigned kPtmxMinor = 2;

}  // namespace

PortKind KindOfPort(int fd) {
  termios tio{};
  if (::isatty(fd) != 1 || ::tcgetattr(fd, &tio) != 0) return PortKind::Other;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
    const unsigned maj = major(st.st_rdev), min = minor(st.st_rdev);
    if (maj >= kPtySlaveMajorFirst && maj <= kPtySlaveMajorLast) return PortKind::PseudoTerminal;
    if (maj == kPtmxMajor && min == kPtmxMinor) return PortKind::PseudoTerminal;
  }
  char name[256];
  if (ttyname_r(fd, name, sizeof name) == 0 && std::string(name).rfind("/dev/pts/", 0) == 0) {
    return PortKind::PseudoTerminal;
  }
  return PortKind::SerialLine;
}

Result Line::Adopt(win::SerialStatus opened, std::unique_ptr<win::SerialPort> port,
                   const LineOptions& options, std::unique_ptr<Line>* out) {
  if (opened != win::SerialStatus::Ok) return Result::Of(FromSerial(opened));
  const win::SerialStatus baud = port->SetBaud(options.baud);
  if (baud != win::SerialStatus::Ok && baud != win::SerialStatus::NotSupported) {
    return Result::Of(FromSerial(baud));
  }
  *out = OverPort(port.release(), true, options);
  return Result{};
}

std::unique_ptr<Line> Line::OverPort(win::SerialPort* port, bool owned,
                                     const LineOptions& options) {
  auto stream = std::make_unique<FdStream>(port->fd(), [port, owned] {
    if (owned) delete port;
  });
  stream->set_baud_setter([port](uint32_t b) {
    const win::SerialStatus s = port->SetBaud(b);
    return s == win::SerialStatus::NotSupported ? Status::Ok : FromSerial(s);
  });
  const bool serial = KindOfPort(port->fd()) == PortKind::SerialLine;
  std::unique_ptr<Line> line(new Line(std::move(stream), options));
  if (serial) line->FitToSerialLine();
  return line;
}

Line::Line(std::unique_ptr<ByteStream> stream, const LineOptions& options)
    : stream_(std::move(stream)), options_(options), link_(*stream_, options.link) {}

Line::Line(std::unique_ptr<FdStream> port, const LineOptions& options)
    : port_(std::move(port)),
      stream_(std::make_unique<DrainedLine>(*port_)),
      drained_(static_cast<DrainedLine*>(stream_.get())),
      options_(options),
      link_(*stream_, options.link) {}

void Line::FitToSerialLine() {
  real_serial_ = true;
  LinkOptions o = link_.options();
  o.max_payload = std::min(o.max_payload, kSlowLinePayload);
  o.line_bytes_per_second = std::max<uint32_t>(options_.baud / 10, 1);
  options_.link = o;
  link_.set_options(o);
}

Status Line::SetBaud(uint32_t baud) {
  const Status s = stream_->SetBaud(baud);
  if (s == Status::Ok) {
    options_.baud = baud;
    if (real_serial_) FitToSerialLine();
  }
  return s;
}

std::unique_ptr<Line> Line::Over(std::unique_ptr<ByteStream> stream, const LineOptions& options) {
  return std::unique_ptr<Line>(new Line(std::move(stream), options));
}

Result Line::OpenCom(int com, const LineOptions& options, std::unique_ptr<Line>* out) {
  std::unique_ptr<win::SerialPort> port;
  const win::SerialStatus s = win::SerialPort::OpenCom(com, &port);
  return Adopt(s, std::move(port), options, out);
}

Result Line::OpenDevice(const std::string& path, const LineOptions& options,
                        std::unique_ptr<Line>* out) {
  std::unique_ptr<win::SerialPort> port;
  const win::SerialStatus s = win::SerialPort::OpenDevice(path, &port);
  return Adopt(s, std::move(port), options, out);
}

}  // namespace wire
