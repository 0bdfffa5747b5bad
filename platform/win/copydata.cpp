/*
 * Carries messages between programs of one user over Unix datagram sockets, one socket file per
 * title. Bind makes the file and a receiver drains it with Receive; a sender connects through
 * FindWindowByTitle and hands the handle to SendCopyData, or does both in SendCopyDataToWindow.
 * Both ends share the Header layout and use non-blocking sockets, so waiting happens in poll
 * against a fixed deadline.
 */
#include "platform/win/copydata.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/win/runtime_folder.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;

// One datagram: a fixed header in this machine's byte order (both sides
// run here), then the bytes.
struct Header {
  // Receive drops a datagram that does not start with kMagic.
  uint32_t magic;
  // Counts the bytes after the header; Receive compares it with the size that really arrived.
  uint32_t length;
  uint64_t identifier;
  uint64_t wparam;
};
constexpr uint32_t kMagic = 0x4B43444Du;  // "KCDM"

// Fills both the address and the path, since Bind also needs the path to unlink and report. The
// size check leaves room for the final NUL, which the copy includes.
bool SocketAddress(const std::string& title, sockaddr_un* addr, std::string* path) {
  if (!IsValidWindowTitle(title)) return false;
  *path = WindowFolder() + "/" + title;
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (path->size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, path->c_str(), path->size() + 1);
  return true;
}

// Non-blocking, so that send and recv report EAGAIN instead of waiting past the caller's timeout.
int NewSocket() {
  return socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Rounds up: 0.4 ms left becomes 1, not 0, so poll does not give up before the deadline. A
// deadline already passed gives 0, which makes poll look once without waiting.
int PollMillis(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

std::string WindowFolder() {
  return RuntimeFolder() + "/windows";
}

bool IsValidWindowTitle(const std::string& title) {
  if (title.empty() || title == "." || title == "..") return false;
  if (title.find('/') != std::string::npos || title.find('\0') != std::string::npos) return false;
  // The sum must stay below the size of sun_path to leave a byte for the NUL. With 108 bytes there
  // and a folder path of 30, a title may have 76 characters: 30 + 1 + 76 = 107.
  return WindowFolder().size() + 1 + title.size() < sizeof(sockaddr_un::sun_path);
}

WindowHandle::~WindowHandle() {
  close(fd_);
}

std::unique_ptr<WindowHandle> FindWindowByTitle(const std::string& title) {
  sockaddr_un addr;
  std::string path;
  if (!SocketAddress(title, &addr, &path)) return nullptr;
  int fd = NewSocket();
  if (fd < 0) return nullptr;
  // Connecting succeeds only while a receiver is bound there.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<WindowHandle>(new WindowHandle(fd, title));
}

bool SendCopyData(WindowHandle& window, uint64_t wparam, uint64_t identifier, const void* data,
                  size_t len, std::chrono::milliseconds timeout) {
  // A null `data` is accepted only with a zero length, which sends a bare header.
  if (len > kMaxCopyDataBytes || (len > 0 && data == nullptr)) return false;
  Header header{kMagic, static_cast<uint32_t>(len), identifier, wparam};
  std::vector<unsigned char> datagram(sizeof header + len);
  std::memcpy(datagram.data(), &header, sizeof header);
  if (len > 0) std::memcpy(datagram.data() + sizeof header, data, len);
  // Fixed once before the loop, so that retries after signals or a full queue do not extend the
  // wait.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // MSG_NOSIGNAL turns a vanished peer into an error return rather than a SIGPIPE that would end
    // the process.
    ssize_t n = send(window.fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    if (n == static_cast<ssize_t>(datagram.size())) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;  // the receiver went away
    pollfd p{window.fd_, POLLOUT, 0};
    int r = poll(&p, 1, PollMillis(deadline));
    if (r == 0) return false;  // the receiver's queue stayed full
    if (r < 0 && errno != EINTR) return false;
  }
}

CopyDataResult SendCopyDataToWindow(const std::string& title, uint64_t wparam, uint64_t identifier,
                                    const void* data, size_t len,
                                    std::chrono::milliseconds timeout) {
  auto window = FindWindowByTitle(title);
  if (window == nullptr) return CopyDataResult::NoWindow;
  return SendCopyData(*window, wparam, identifier, data, len, timeout)
             ? CopyDataResult::Sent
             : CopyDataResult::NotDelivered;
}

std::unique_ptr<CopyDataReceiver> CopyDataReceiver::Bind(const std::string& title,
                                                         std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  sockaddr_un addr;
  std::string path;
  if (!SocketAddress(title, &addr, &path))
    return fail("not a usable window title: \"" + title + "\"");
  if (!EnsurePrivateFolder(RuntimeFolder()) || !EnsurePrivateFolder(WindowFolder())) {
    return fail("cannot prepare the window folder \"" + WindowFolder() + "\"");
  }
  // This probe must come before the unlink below, which would otherwise take the name away from a
  // live receiver.
  if (FindWindowByTitle(title) != nullptr)
    return fail("a window \"" + title + "\" is already there");
  int fd = NewSocket();
  if (fd < 0) return fail(std::string("cannot make a socket: ") + std::strerror(errno));
  // A socket file left by a receiver that is gone (found above to answer
  // nobody) is replaced; anything else of that name is left alone.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    close(fd);
    return fail("cannot bind \"" + path + "\": " + std::strerror(err));
  }
  return std::unique_ptr<CopyDataReceiver>(new CopyDataReceiver(fd, path));
}

CopyDataReceiver::~CopyDataReceiver() {
  // The name goes before the socket closes. In the other order a new receiver could replace the
  // dead socket file in between, and this unlink would then remove the newcomer's file.
  unlink(path_.c_str());
  close(fd_);
}

bool CopyDataReceiver::Receive(CopyDataMessage* message, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // A datagram longer than this buffer is cut by recv, so its true length in the header no longer
  // agrees with `n` and it is dropped.
  std::vector<unsigned char> buf(sizeof(Header) + kMaxCopyDataBytes + 1);
  for (;;) {
    ssize_t n = recv(fd_, buf.data(), buf.size(), 0);
    if (n >= 0) {
      Header header;
      if (static_cast<size_t>(n) < sizeof header) continue;
      std::memcpy(&header, buf.data(), sizeof header);
      if (header.magic != kMagic || header.length != static_cast<size_t>(n) - sizeof header) {
        continue;
      }
      message->identifier = header.identifier;
      message->wparam = header.wparam;
      message->bytes.assign(buf.begin() + sizeof header, buf.begin() + n);
      return true;
    }
    if (errno == EINTR) continue;
    // EAGAIN means an empty queue and leads to the poll; other errors end the wait.
    if (errno != EAGAIN) return false;
    pollfd p{fd_, POLLIN, 0};
    int r = poll(&p, 1, PollMillis(deadline));
    if (r == 0) return false;
    if (r < 0 && errno != EINTR) return false;
  }
}

}  // namespace win
