/*
 * Turns the failure to open a COM port into advice for the user. ComOpenAdvice tries the port
 * afresh, resolves its device path and picks the text by the status; a denied open leads to the
 * device's group, a busy one to a search of /proc for the holder. Nothing is kept between calls,
 * so the answer describes the moment of the call.
 */
#include "platform/win/com_open_advice.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <dirent.h>
#include <grp.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/win/com_registry.h"
#include "platform/win/files.h"
#include "platform/win/serial_port.h"
#include "platform/win/trim.h"

namespace win {

namespace {

// Picks out process and descriptor entries, since the folders read here also hold names such as
// "self" and "..".
bool IsNumber(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

std::string ProcessName(const std::string& pid) {
  std::string name;
  // A process name is at most 16 bytes.
  if (!ReadRegularFile("/proc/" + pid + "/comm", 4096, &name)) return "pid " + pid;
  return std::string(TrimBlanks(name)) + ", pid " + pid;
}

// The group whose members may read and write the device: its own group
// when the group bits allow it, else "dialout", the group Debian gives
// serial devices.
std::string SerialGroupOf(const std::string& node) {
  struct stat st;
  // Both bits are needed: mode 0660 gives the device's own group, while 0640 lacks group write and
  // gives "dialout".
  if (stat(node.c_str(), &st) == 0 && (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP)) {
    // A group id without an entry in the group database yields null, and the fallback below is
    // used.
    if (const group* g = getgrgid(st.st_gid)) return g->gr_name;
  }
  return "dialout";
}

std::string Described(int com, const std::string& node) {
  return node + " (COM" + std::to_string(com) + ")";
}

}  // namespace

std::string PortHolder(const std::string& node) {
  struct stat device;
  if (stat(node.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) return {};
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return {};
  std::string holder;
  while (holder.empty()) {
    dirent* process = readdir(proc);
    if (process == nullptr) break;
    if (!IsNumber(process->d_name)) continue;
    const std::string fd_folder = std::string("/proc/") + process->d_name + "/fd";
    DIR* fds = opendir(fd_folder.c_str());
    if (fds == nullptr) continue;  // another user's process
    while (dirent* fd = readdir(fds)) {
      if (!IsNumber(fd->d_name)) continue;
      struct stat st;
      const std::string path = fd_folder + "/" + fd->d_name;
      // stat follows the descriptor's link to what is open. Comparing device numbers instead of
      // paths finds the holder even when it opened the port under another name.
      if (stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device.st_rdev) {
        holder = ProcessName(process->d_name);
        break;
      }
    }
    closedir(fds);
  }
  closedir(proc);
  return holder;
}

std::string ComOpenAdvice(int com) {
  std::unique_ptr<SerialPort> port;
  const SerialStatus status = SerialPort::OpenCom(com, &port);
  // Only the status is wanted, so the port is let go before the text is made.
  port.reset();
  const std::string path = ComDevicePath(com);
  char resolved[PATH_MAX];
  // realpath fails when nothing is at the path; the text then names the path unresolved.
  const std::string node = realpath(path.c_str(), resolved) != nullptr ? resolved : path;
  switch (status) {
    case SerialStatus::Ok:
      return {};
    case SerialStatus::AccessDenied:
      return "Permission denied on " + Described(com, node) + ": add your user to the \"" +
             SerialGroupOf(node) + "\" group (sudo usermod -aG " + SerialGroupOf(node) +
             " $USER), then log out and in again, since a new group counts only from the next "
             "login.";
    case SerialStatus::Busy: {
      const std::string holder = PortHolder(node);
      return Described(com, node) + " is in use by another program" +
             (holder.empty() ? std::string() : " (" + holder + ")") +
             ": end it, or choose another COM port.";
    }
    case SerialStatus::NoSuchPort:
      return "COM" + std::to_string(com) +
             " is not there: plug the phone in, or choose another COM port (kestrin-ports lists "
             "the COM numbers of the serial devices).";
    default:
      return Described(com, node) + " cannot be opened: " + SerialStatusText(status) + ".";
  }
}

}  // namespace win
