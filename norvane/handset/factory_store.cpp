#include "norvane/handset/factory_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "norvane/handset/state_files.h"
#include "norvane/wire/crc.h"

namespace handset {
namespace {

namespace fs = std::filesystem;

// A sample phone: calibrated tables and its IMEIs where the profile says.
std::map<std::string, std::vector<uint8_t>> SampleFiles(const EngineeringProfile& p,
                                                        bool calibrated) {
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<uint8_t> calib(4096, 0xFF), rf(2048, 0xFF), imei(64, 0x00);
  if (calibrated) {
    uint32_t seed = 0x2545F491;
    for (char c : p.rid) seed = seed * 31 + static_cast<uint8_t>(c);
    for (auto* table : {&calib, &rf}) {
      for (uint8_t& b : *table) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<uint8_t>(seed >> 16);
      }
    }
    const char* numbers[] = {"356938035643809", "356938035643817"};
    size_t i = 0;
    for (const ImeiLocation& place : p.imei_locations) {
      if (place.file != "IMEI.DAT") continue;
      const std::string n = numbers[i++ % 2];
      for (uint32_t k = 0; k < place.length && place.offset + k < imei.size(); ++k) {
        imei[place.offset + k] = static_cast<uint8_t>(k < n.size() ? n[k] : 0);
      }
    }
  }
  files["CALIB.DAT"] = calib;
  files["RF_TABLE.DAT"] = rf;
  files["IMEI.DAT"] = imei;
  return files;
}

bool MakeFolder(const std::string& path, const std::map<std::string, std::vector<uint8_t>>& files,
                std::string* error) {
  std::error_code ec;
  if (fs::exists(path, ec)) return true;
  const std::string temp = path + ".partial";
  fs::remove_all(temp, ec);
  fs::create_directories(temp, ec);
  for (const auto& [name, bytes] : files) {
    if (!win::WriteWholeFileAtomic(temp + "/" + name, bytes)) {
      *error = temp + "/" + name + ": cannot be written";
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    *error = path + ": cannot be made";
    return false;
  }
  return true;
}

}  // namespace

bool FactoryStore::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 63 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

bool FactoryStore::Open(const std::string& folder, const EngineeringProfile& profile,
                        std::string* error) {
  folder_ = folder;
  std::error_code ec;
  if (!MakeFolder(folder + "/factory", SampleFiles(profile, true), error)) return false;
  if (!MakeFolder(folder + "/factory_default", SampleFiles(profile, false), error)) return false;
  fs::create_directories(folder + "/uploads", ec);
  return true;
}

std::vector<FactoryFile> FactoryStore::List() const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<FactoryFile> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_ + "/factory", ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !ValidName(name)) continue;
    std::vector<uint8_t> bytes;
    if (!ReadStateFile(entry.path().string(), &bytes)) continue;
    out.push_back({name, static_cast<uint32_t>(bytes.size()), wire::Crc32(bytes)});
  }
  std::sort(out.begin(), out.end(),
            [](const FactoryFile& a, const FactoryFile& b) { return a.name < b.name; });
  return out;
}

bool FactoryStore::ReadWhole(const std::string& name, std::vector<uint8_t>* out) const {
  if (!ValidName(name)) return false;
  std::lock_guard<std::mutex> lock(mu_);
  return ReadStateFile(folder_ + "/factory/" + name, out);
}

bool FactoryStore::Read(const std::string& name, uint32_t offset, uint32_t length,
                        std::vector<uint8_t>* out) const {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(name, &bytes)) return false;
  if (uint64_t{offset} + length > bytes.size()) return false;
  out->assign(bytes.begin() + offset, bytes.begin() + offset + length);
  return true;
}

bool FactoryStore::WriteChunk(bool upload, const std::string& name, uint32_t total, uint32_t offset,
                              const std::vector<uint8_t>& chunk) {
  if (!ValidName(name)) return false;
  std::lock_guard<std::mutex> lock(mu_);
  const std::string key = (upload ? "uploads/" : "factory/") + name;
  std::vector<uint8_t>& staged = staged_[key];
  if (offset == 0) staged.clear();
  if (offset != staged.size() || uint64_t{offset} + chunk.size() > total) {
    staged_.erase(key);
    return false;
  }
  staged.insert(staged.end(), chunk.begin(), chunk.end());
  if (staged.size() < total) return true;
  const bool written = win::WriteWholeFileAtomic(folder_ + "/" + key, staged);
  staged_.erase(key);
  return written;
}

bool FactoryStore::ResetToFactoryDefault(
    const std::function<void(size_t done, size_t total)>& progress) {
  std::lock_guard<std::mutex> lock(mu_);
  std::error_code ec;
  std::vector<fs::path> defaults;
  for (const auto& entry : fs::directory_iterator(folder_ + "/factory_default", ec)) {
    if (entry.is_regular_file(ec)) defaults.push_back(entry.path());
  }
  if (ec) return false;
  std::map<std::string, std::vector<uint8_t>> files;
  for (const fs::path& p : defaults) {
    if (!ReadStateFile(p.string(), &files[p.filename().string()])) return false;
  }
  // The new factory/ is made whole beside the old one, then swapped in.
  const std::string now = folder_ + "/factory";
  const std::string next = folder_ + "/factory.next";
  const std::string old = folder_ + "/factory.old";
  fs::remove_all(next, ec);
  fs::remove_all(old, ec);
  fs::create_directories(next, ec);
  size_t done = 0;
  for (const auto& [name, bytes] : files) {
    if (!win::WriteWholeFileAtomic(next + "/" + name, bytes)) return false;
    if (progress) progress(++done, files.size());
  }
  fs::rename(now, old, ec);
  if (ec) return false;
  fs::rename(next, now, ec);
  if (ec) {
    fs::rename(old, now, ec);
    return false;
  }
  fs::remove_all(old, ec);
  staged_.clear();
  return true;
}

}  // namespace handset
