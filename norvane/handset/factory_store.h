#pragma once
// The phone's factory data as named files of its folder:
//   DIR/factory/          what the phone holds now (its calibration, IMEIs, ...)
//   DIR/factory_default/  the state it left the factory in; a reset to
//                         factory default makes factory/ a copy of it
//   DIR/uploads/          files an upload sent
// A folder without them gets a sample phone's files. Every write is
// staged beside its file and renamed over it once complete.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/handset/engineering_profile.h"

namespace handset {

struct FactoryFile {
  std::string name;
  uint32_t size = 0;
  uint32_t crc = 0;
};

class FactoryStore {
 public:
  // Makes the three folders (and the sample files) when missing.
  bool Open(const std::string& folder, const EngineeringProfile& profile, std::string* error);

  std::vector<FactoryFile> List() const;
  // Bytes [offset, offset + length) of a factory-data file.
  bool Read(const std::string& name, uint32_t offset, uint32_t length,
            std::vector<uint8_t>* out) const;
  // One chunk of a file of `total` bytes, chunks in order from offset 0; the
  // file replaces the old one when its last chunk arrives. False for a
  // chunk out of order or a file that cannot be written.
  bool WriteChunk(bool upload, const std::string& name, uint32_t total, uint32_t offset,
                  const std::vector<uint8_t>& chunk);
  // factory/ becomes a copy of factory_default/; `progress` after each file.
  bool ResetToFactoryDefault(const std::function<void(size_t done, size_t total)>& progress);
  // A file of factory/ as it stands (for the phone's IMEI answers).
  bool ReadWhole(const std::string& name, std::vector<uint8_t>* out) const;

  static bool ValidName(const std::string& name);

 private:
  std::string folder_;
  mutable std::mutex mu_;
  // Files being written: name (with area) -> bytes so far.
  std::map<std::string, std::vector<uint8_t>> staged_;
};

}  // namespace handset
