#include "norvane/handset/server.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

#include "norvane/wire/da_body.h"
#include "norvane/wire/fd_stream.h"
#include "norvane/wire/wake_fd.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"

namespace handset {
namespace {

// Without inotify the wait for a host to open the line looks this often.
constexpr int kReopenPollMs = 20;

}  // namespace

bool PhoneServer::Start(Handset& handset, const Options& options, std::unique_ptr<PhoneServer>* out,
                        std::string* error) {
  std::unique_ptr<PhoneServer> s(new PhoneServer(handset, options));
  s->wake_fd_ = wire::OpenWakeFd();
  s->watch_fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  wire::PrepareDaSeal();  // ready before a host can send its DA
  s->powered_ = !options.usb || options.powered;
  if (s->powered_ && !s->MakeLine()) {
    *error = s->last_error_;
    return false;
  }
  s->thread_ = std::thread([p = s.get()] { p->Run(); });
  *out = std::move(s);
  return true;
}

PhoneServer::~PhoneServer() {
  Stop();
  if (wake_fd_ >= 0) ::close(wake_fd_);
  if (watch_fd_ >= 0) ::close(watch_fd_);
}

void PhoneServer::Wake() {
  wire::SignalFd(wake_fd_);
}

void PhoneServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
    end_serve_ = true;
    cv_.notify_all();
  }
  Wake();
  if (thread_.joinable()) thread_.join();
  TearDownLine();
}

template <typename Pred>
void PhoneServer::WaitFor(std::chrono::milliseconds timeout, Pred pred) {
  std::unique_lock<std::mutex> lock(mu_);
  cv_.wait_for(lock, timeout, [&] { return stop_.load() || pred(); });
}

bool PhoneServer::MakeLine() {
  std::unique_ptr<win::PseudoTerminal> pty;
  const win::SerialStatus s = win::PseudoTerminal::Open(false, &pty);
  std::lock_guard<std::mutex> lock(mu_);
  if (s != win::SerialStatus::Ok) {
    last_error_ = std::string("cannot make a pseudo-terminal: ") + win::SerialStatusText(s);
    return false;
  }
  if (options_.com > 0 && !win::PublishComPort(options_.com, pty->slave_path())) {
    last_error_ = "cannot publish COM" + std::to_string(options_.com) + " in " + win::PortFolder();
    return false;
  }
  published_entry_ = options_.com > 0 ? win::ComEntryPath(options_.com) : "";
  slave_path_ = pty->slave_path();
  pty_ = std::move(pty);
  line_up_ = true;
  ++lines_made_;
  cv_.notify_all();
  if (options_.on_line) options_.on_line(slave_path_);
  return true;
}

void PhoneServer::TearDownLine() {
  std::unique_ptr<win::PseudoTerminal> old;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!line_up_) return;
    // Remove the entry made for this line, and only while it still points
    // at this line (the port folder may have changed since, or another
    // phone may have taken the number).
    std::error_code ec;
    if (!published_entry_.empty() &&
        std::filesystem::read_symlink(published_entry_, ec) == slave_path_) {
      std::filesystem::remove(published_entry_, ec);
    }
    published_entry_.clear();
    old = std::move(pty_);
    slave_path_.clear();
    line_up_ = false;
    cv_.notify_all();
  }
  if (options_.on_line && !stop_.load()) options_.on_line("");
  // Closing the master hangs up whoever holds the slave.
}

void PhoneServer::PowerOn() {
  std::lock_guard<std::mutex> lock(mu_);
  powered_ = true;
  cv_.notify_all();
}

void PhoneServer::PowerOff() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    powered_ = false;
    end_serve_ = true;
    cv_.notify_all();
  }
  Wake();
}

void PhoneServer::WaitForHost(int master_fd) {
  // Watched before the first look, so that an open in between is not missed.
  const std::string slave = slave_path();
  const int watch = watch_fd_ >= 0 ? ::inotify_add_watch(watch_fd_, slave.c_str(), IN_OPEN) : -1;
  const bool watching = watch >= 0;
  if (watching) wire::DrainFd(watch_fd_);  // opens heard before this wait
  for (;;) {
    pollfd line{master_fd, POLLIN, 0};
    // The master side hangs up for as long as nobody holds the slave.
    if (::poll(&line, 1, 0) >= 0 && !(line.revents & POLLHUP)) break;
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (stop_.load() || !powered_) break;
    }
    pollfd events[2] = {{watching ? watch_fd_ : -1, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    ::poll(events, 2, watching && wake_fd_ >= 0 ? -1 : kReopenPollMs);
    if (watching) wire::DrainFd(watch_fd_);
    if (wake_fd_ >= 0) wire::DrainFd(wake_fd_);
  }
  if (watching) ::inotify_rm_watch(watch_fd_, watch);
}

bool PhoneServer::WaitForLine(bool up, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return line_up_ == up; });
}

bool PhoneServer::WaitForLinesMade(int n, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return lines_made_ >= n && line_up_; });
}

std::string PhoneServer::slave_path() const {
  std::lock_guard<std::mutex> lock(mu_);
  return slave_path_;
}

int PhoneServer::lines_made() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lines_made_;
}

std::string PhoneServer::last_error() const {
  std::lock_guard<std::mutex> lock(mu_);
  return last_error_;
}

void PhoneServer::Run() {
  while (!stop_.load()) {
    bool powered = false, up = false;
    {
      std::lock_guard<std::mutex> lock(mu_);
      powered = powered_;
      up = line_up_;
      if (powered && !stop_.load()) end_serve_ = false;
    }
    if (!powered) {
      if (up) TearDownLine();
      WaitFor(std::chrono::hours(1), [&] { return powered_; });
      continue;
    }
    if (!up && !MakeLine()) {
      WaitFor(std::chrono::milliseconds(500), [] { return false; });
      continue;
    }
    const int fd = pty_->master().fd();
    wire::FdStream line(fd, nullptr);
    const Handset::End end = handset_.Serve(line, end_serve_);
    switch (end) {
      case Handset::End::Stopped:
        if (stop_.load()) return;
        break;  // powered off: the loop takes the line down
      case Handset::End::Failed:
        break;  // same line, new session
      case Handset::End::Dropped:
        TearDownLine();
        handset_.faults().LineRestored();
        break;
      case Handset::End::Reset:
        if (options_.usb) {
          TearDownLine();
          PowerOff();
          WaitFor(options_.replug_delay, [] { return false; });
          PowerOn();
        }
        break;
      case Handset::End::HungUp:
        // Nobody holds the slave: wait until someone opens it again.
        WaitForHost(fd);
        break;
    }
  }
}

}  // namespace handset
