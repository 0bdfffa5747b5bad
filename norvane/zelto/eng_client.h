#pragma once
// The host side of engineering mode: one call per exchange of
// PROTOCOL_ENGINEERING.md, over an open line.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "norvane/wire/engineering_protocol.h"
#include "norvane/wire/line.h"
#include "norvane/zelto/backup_list.h"

namespace zelto {

class EngClient {
 public:
  using Progress = std::function<void(uint64_t done, uint64_t total)>;

  EngClient(wire::Line& line, const wire::StopFlag* stop) : line_(line), stop_(stop) {}

  // Engineering mode from the boot ROM; `rate` the UART_BAUDRATE code it runs at (0: unchanged).
  wire::Result Enter(bool usb, const std::vector<uint32_t>& rates, uint32_t* rate);
  wire::Result Query(const std::string& function);
  wire::Result GetRid(std::vector<uint8_t>* rid);
  wire::Result ImeiLocations(std::vector<ImeiPlace>* out);
  wire::Result ListFiles(std::vector<BackupFile>* out);
  // The whole file `name` of `size` bytes, in chunks.
  wire::Result ReadFile(const std::string& name, uint32_t size, std::vector<uint8_t>* out,
                        const Progress& progress);
  wire::Result WriteFile(wire::EngArea area, const std::string& name,
                         const std::vector<uint8_t>& bytes, const Progress& progress);
  wire::Result ResetFactory(const Progress& progress);
  wire::Result GetIds(std::vector<std::pair<std::string, std::string>>* imeis, std::string* mac,
                      std::string* message);
  wire::Result UsbAfterBackup();
  wire::Result Watchdog(uint32_t ms);
  wire::Result Leave();

 private:
  wire::Result Call(uint16_t command, const std::vector<uint8_t>& payload,
                    std::vector<uint8_t>* fields, const Progress& progress = {});
  wire::Line& line_;
  const wire::StopFlag* stop_;
};

}  // namespace zelto
