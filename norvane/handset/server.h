#pragma once
// Serves one handset on the master side of a pseudo-terminal, on its own
// thread, until stopped. The slave side is what the host opens; with a COM
// number it is published in the port folder as that COM port.
//
// A line that an injected fault dropped is torn down and a new one made
// (as when a cable is pulled and plugged again). In USB mode the port exists
// only while the phone is powered: power on makes and publishes a new line,
// power off (and a DA reset) tears it down; after a reset the phone powers
// on again after `replug_delay`.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "norvane/handset/handset.h"
#include "platform/win/pty.h"

namespace handset {

class PhoneServer {
 public:
  struct Options {
    int com = 0;                                   // 0: not published
    bool usb = false;                              // the port appears only while powered
    bool powered = true;                           // USB: start powered on
    std::chrono::milliseconds replug_delay{1000};  // USB: power-on after a reset
    // Called on the server's thread when a line comes up (with its slave
    // device) or goes down (with an empty text); may be empty.
    std::function<void(const std::string& slave)> on_line;
  };

  static bool Start(Handset& handset, const Options& options, std::unique_ptr<PhoneServer>* out,
                    std::string* error);
  ~PhoneServer();
  PhoneServer(const PhoneServer&) = delete;
  PhoneServer& operator=(const PhoneServer&) = delete;

  // Ends serving and unpublishes the port; waits for the thread.
  void Stop();

  void PowerOn();
  void PowerOff();
  // Waits until the line is up (true) or down (false), at most `timeout`.
  bool WaitForLine(bool up, std::chrono::milliseconds timeout);
  // The current line's slave device, empty while there is none.
  std::string slave_path() const;
  // Lines made so far (a drop or a power cycle makes a new one).
  int lines_made() const;
  // Waits until `n` lines have been made and the last one is up.
  bool WaitForLinesMade(int n, std::chrono::milliseconds timeout);
  // The last error of making a line, for the log.
  std::string last_error() const;

 private:
  PhoneServer(Handset& handset, const Options& options) : handset_(handset), options_(options) {}
  void Run();
  // Returns once a host holds the line's slave side (or the phone is
  // powered off, or the server stops), woken by the open itself.
  void WaitForHost(int master_fd);
  // Wakes WaitForHost.
  void Wake();
  bool MakeLine();
  void TearDownLine();
  // Waits on the condition until `pred` or stop, at most `timeout`.
  template <typename Pred>
  void WaitFor(std::chrono::milliseconds timeout, Pred pred);

  Handset& handset_;
  Options options_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> end_serve_{false};  // Stop or power off: the current Serve ends
  mutable std::mutex mu_;
  std::condition_variable cv_;
  bool powered_ = true;
  bool line_up_ = false;
  int lines_made_ = 0;
  std::string slave_path_;
  std::string published_entry_;  // the COM entry this server made, as a path
  std::string last_error_;
  std::unique_ptr<win::PseudoTerminal> pty_;
  int wake_fd_ = -1;  // an eventfd: Stop and PowerOff write it
  // Hears a host open the line. One for the server's life: closing an
  // inotify instance waits for the kernel's grace period, some 15 ms.
  int watch_fd_ = -1;
  std::thread thread_;
};

}  // namespace handset
