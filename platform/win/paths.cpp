#include "platform/win/paths.h"

#include <cstdlib>
#include <string>

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  if (passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir != nullptr && pw->pw_dir[0] == '/') return pw->pw_dir;
  }
  return "/tmp";
}

// $`variable`/kestrin when the variable holds an absolute path (the base
// directory rules ignore relative ones), else ~/`fallback`/kestrin.
std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return std::string(value) + "/kestrin";
  return HomeFolder() + "/" + fallback + "/kestrin";
}

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

size_t NameStart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// `installed` when only it exists, else `beside`.
std::string FirstThatExists(const std::string& beside, const std::string& installed) {
  struct stat st;
  if (stat(beside.c_str(), &st) != 0 && stat(installed.c_str(), &st) == 0) return installed;
  return beside;
}

}  // namespace

std::string StateFolder() {
  return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string ConfigFolder() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string ExecutablePath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

std::string InstallFolder() {
  return ExtractFileDir(ExecutablePath());
}

std::string ExecutableName() {
  return ExtractFileName(ExecutablePath());
}

std::string InstallPath(const std::string& relative) {
  std::string rel = MapPath(relative);
  while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
  return FirstThatExists(InstallFolder() + "/" + rel,
                         ExtractFileDir(InstallFolder()) + "/share/kestrin/" + rel);
}

std::string LibraryPath(const std::string& name) {
  return FirstThatExists(InstallFolder() + "/" + name,
                         ExtractFileDir(InstallFolder()) + "/lib/kestrin/" + name);
}

std::string SettingsFilePath() {
  return ConfigFolder() + "/" + ExecutableName() + ".INI";
}

std::string BackupIniPath() {
  return ConfigFolder() + "/BACKUP.INI";
}

std::string MapPath(const std::string& windows_path) {
  std::string path = windows_path;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    size_t rest = 2;
    while (rest < path.size() && path[rest] == '/') ++rest;
    std::string tail = path.substr(rest);
    return tail.empty() ? StateFolder() : StateFolder() + "/" + tail;
  }
  return path;
}

std::string ExtractFilePath(const std::string& path) {
  return path.substr(0, NameStart(path));
}

std::string ExtractFileDir(const std::string& path) {
  size_t start = NameStart(path);
  if (start == 0) return std::string();
  if (start == 1) return "/";  // a name in the root folder
  return path.substr(0, start - 1);
}

std::string ExtractFileName(const std::string& path) {
  return path.substr(NameStart(path));
}

std::string ExtractFileExt(const std::string& path) {
  size_t start = NameStart(path);
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return std::string();
  return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  size_t start = NameStart(path);
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return path + ext;
  return path.substr(0, dot) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (path.empty()) return path;
  std::string out = path;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out != "/") out += '/';
  return out;
}

}  // namespace win
