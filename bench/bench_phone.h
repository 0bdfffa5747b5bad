#pragma once
// What the benchmarks of the library road share: kestrin-phone in a process
// of its own, with private port, configuration and state folders; a child
// process and its peak memory; a raw copy through a pty, the line the road
// is measured against; and the connection settings of the road.

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/norvane/kolm.h"
#include "platform/win/ports.h"
#include "platform/win/pty.h"
#include "platform/win/serial_port.h"
#include "tests/platform/win/temp_folder.h"

namespace bench {

// The COM number the phone serves.
constexpr int kPhoneCom = 42;

// The folder of the running program, where the build puts kestrin-phone.
inline std::string BinDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// The peak resident memory of this process, in KiB.
inline long OwnPeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

// A child process: started with exec, ended and waited for with its rusage.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Runs `argv` in `folder` (empty: this one); `quiet`: its standard output
  // goes nowhere.
  bool Start(const std::vector<std::string>& argv, const std::string& folder = "",
             bool quiet = false) {
    pid_ = fork();
    if (pid_ == 0) {
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
      if (quiet && !freopen("/dev/null", "w", stdout)) _exit(127);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    return pid_ > 0;
  }
  // Waits for the end; its exit status (-1 when it did not exit).
  int Wait(long* peak_kib) {
    int status = 0;
    rusage usage{};
    if (pid_ <= 0 || wait4(pid_, &status, 0, &usage) != pid_) return -1;
    pid_ = -1;
    if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  ~Child() {
    Terminate();
    Wait(nullptr);
  }

 private:
  pid_t pid_ = -1;
};

// kestrin-phone serving a folder as COM kPhoneCom of a private port folder.
// The run's configuration and state folders are private too, so that no
// run touches the user's COM numbers or settings.
class Phone {
 public:
  bool Start(const std::string& folder, std::string* error) {
    run_ = std::make_unique<TempFolder>(TempRoot(), "kestrin-bench-run");
    if (run_->path().empty()) {
      *error = "cannot make a folder in " + TempRoot();
      return false;
    }
    for (const char* name : {"ports", "config", "state"}) {
      std::filesystem::create_directories(*run_ / name);
    }
    setenv("KESTRIN_PORT_DIR", (*run_ / "ports").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (*run_ / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (*run_ / "state").c_str(), 1);
    if (!child_.Start({BinDir() + "/kestrin-phone", "--com", std::to_string(kPhoneCom), folder}, "",
                      true)) {
      *error = "cannot start kestrin-phone";
      return false;
    }
    // The bench polls for the port; the tests wait on events.
    for (int i = 0; i < 2000; ++i) {
      std::error_code ec;
      if (std::filesystem::is_symlink(win::ComEntryPath(kPhoneCom), ec)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    *error = "kestrin-phone did not publish its port";
    return false;
  }
  // Ends the phone and removes its folders; its peak resident KiB.
  long Stop() {
    long kib = 0;
    child_.Terminate();
    child_.Wait(&kib);
    run_.reset();
    return kib;
  }
  ~Phone() { Stop(); }

 private:
  Child child_;
  std::unique_ptr<TempFolder> run_;
};

// Copies `bytes` through a fresh pty pair, as a download (`down`, the host
// writing) or a readback (the phone writing) moves them. The seconds it
// took, or -1 with the reason in `error`.
inline double RawPtySeconds(uint64_t bytes, bool down, std::string* error) {
  std::unique_ptr<win::PseudoTerminal> pty;
  if (win::PseudoTerminal::Open(false, &pty) != win::SerialStatus::Ok) {
    *error = "no pty";
    return -1;
  }
  std::unique_ptr<win::SerialPort> slave;
  if (win::SerialPort::OpenDevice(pty->slave_path(), &slave) != win::SerialStatus::Ok) {
    *error = "cannot open the pty's slave";
    return -1;
  }
  // The host holds the slave side, the phone the master side.
  win::SerialPort& from = down ? *slave : pty->master();
  win::SerialPort& to = down ? pty->master() : *slave;
  const auto start = std::chrono::steady_clock::now();
  std::thread writer([&] {
    std::vector<uint8_t> chunk(64 * 1024, 0x5A);
    for (uint64_t done = 0; done < bytes; done += chunk.size()) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), bytes - done));
      if (from.Write(chunk.data(), n, std::chrono::seconds(10)) != win::SerialStatus::Ok) break;
    }
  });
  std::vector<uint8_t> buf(256 * 1024);
  uint64_t got_total = 0;
  while (got_total < bytes) {
    size_t got = 0;
    if (to.ReadSome(buf.data(), buf.size(), &got, std::chrono::seconds(10)) !=
        win::SerialStatus::Ok) {
      break;
    }
    got_total += got;
  }
  writer.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (got_total != bytes) {
    *error = "the raw copy lost bytes";
    return -1;
  }
  return seconds;
}

// The port and boot settings the road connects to the phone with, the DA
// of `da` going on.
inline void FillConnect(DA_HANDLE da, ComPortSetting* com, ConnectArg* connect) {
  *com = ComPortSetting{};
  com->m_com_port = kPhoneCom;
  com->m_baudrate = UART_BAUD_921600;
  com->m_read_timeout_ms = 10000;
  com->m_write_timeout_ms = 10000;
  *connect = ConnectArg{};
  connect->m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
  connect->m_boot_arg.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
  connect->m_boot_arg.m_ms_boot_timeout = 10000;
  connect->m_boot_arg.m_max_start_cmd_retry_count = 1;
  connect->m_boot_arg.m_speedup_kolm_baudrate = 1;
  connect->m_boot_arg.m_da_handle = da;
}

}  // namespace bench
