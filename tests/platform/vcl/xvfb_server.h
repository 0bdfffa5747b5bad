#pragma once
// What the screenshot tests share: an X server of their own (Xvfb) and a
// bounded wait until a window is on its screen.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>

namespace vcl_test {

// An X server on a display it chooses itself; it tells the number through
// a pipe once it accepts connections.
class XvfbServer {
 public:
  bool Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
      error = "pipe failed";
      return false;
    }
    pid_ = fork();
    if (pid_ < 0) {
      error = "fork failed";
      return false;
    }
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Bounded wait for the server's own "ready" message, not a blind sleep.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
      if (poll(&p, 1, 30000) <= 0) {
        error = "Xvfb did not report a display within 30 s";
        break;
      }
      char buffer[16];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) {
        error = "Xvfb ended before reporting a display (is it installed?)";
        break;
      }
      number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!error.empty()) return false;
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

  // Points the Qt application made next at this server's display.
  void MakeQtUseIt() const {
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs the event loop until the window is on the screen (bounded).
inline bool WaitUntilExposed(QWidget* widget) {
  QWindow* window = widget->windowHandle();
  if (window == nullptr) return false;
  if (window->isExposed()) return true;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(window, &QWindow::visibleChanged, &loop, [&] {
    if (window->isExposed()) loop.quit();
  });
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (window->isExposed()) loop.quit();
  });
  check.start(10);
  deadline.start(20000);
  loop.exec();
  return window->isExposed();
}

}  // namespace vcl_test
