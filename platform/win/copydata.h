#pragma once
// Window messages between programs: a window is found by its exact title
// and sent WM_COPYDATA (an identifier, a wParam and a block of bytes). A
// receiver binds a Unix datagram socket named by its title in the window
// folder; a sender finds it there. Only the same user can reach the folder.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win {

// RuntimeFolder() + "/windows".
std::string WindowFolder();

// A title names a socket in the window folder: not empty, no "/", not "."
// or "..", no NUL, and short enough for a socket path.
bool IsValidWindowTitle(const std::string& title);

// The largest block of bytes one message carries.
constexpr size_t kMaxCopyDataBytes = 60 * 1024;

// A found window, ready to be sent to.
class WindowHandle {
 public:
  ~WindowHandle();
  WindowHandle(const WindowHandle&) = delete;
  WindowHandle& operator=(const WindowHandle&) = delete;
  const std::string& title() const { return title_; }

 private:
  friend std::unique_ptr<WindowHandle> FindWindowByTitle(const std::string& title);
  friend bool SendCopyData(WindowHandle& window, uint64_t wparam, uint64_t identifier,
                           const void* data, size_t len, std::chrono::milliseconds timeout);
  WindowHandle(int fd, std::string title) : fd_(fd), title_(std::move(title)) {}
  int fd_;
  std::string title_;
};

// The window titled exactly `title`, or null when no receiver is there (no
// socket, a socket left behind by a receiver that is gone, a bad title).
std::unique_ptr<WindowHandle> FindWindowByTitle(const std::string& title);

// Sends WM_COPYDATA: the identifier (dwData), the wParam and `len` bytes.
// Waits at most `timeout` for room in the receiver's queue. True when the
// message was handed to the receiver.
bool SendCopyData(WindowHandle& window, uint64_t wparam, uint64_t identifier, const void* data,
                  size_t len, std::chrono::milliseconds timeout);

// The whole call of a sender that does not keep the window: find the
// window titled `title` and send it one message.
enum class CopyDataResult { Sent, NoWindow, NotDelivered };
CopyDataResult SendCopyDataToWindow(const std::string& title, uint64_t wparam, uint64_t identifier,
                                    const void* data, size_t len,
                                    std::chrono::milliseconds timeout);

struct CopyDataMessage {
  uint64_t identifier = 0;
  uint64_t wparam = 0;
  std::vector<unsigned char> bytes;
};

// The receiving window.
class CopyDataReceiver {
 public:
  // Binds the title. Fails (with `*error`) on a bad title or when a
  // receiver of that title is already there; a socket left behind by a
  // receiver that is gone is replaced.
  static std::unique_ptr<CopyDataReceiver> Bind(const std::string& title,
                                                std::string* error = nullptr);
  // Unbinds: the title is free again and finding it gives null.
  ~CopyDataReceiver();
  CopyDataReceiver(const CopyDataReceiver&) = delete;
  CopyDataReceiver& operator=(const CopyDataReceiver&) = delete;

  // Waits at most `timeout` for one message; false when none came.
  // Datagrams that are not well-formed messages are dropped.
  bool Receive(CopyDataMessage* message, std::chrono::milliseconds timeout);
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

 private:
  CopyDataReceiver(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace win
