#include "norvane/zelto/eng_client.h"

#include <algorithm>

#include "norvane/wire/codec.h"
#include "norvane/wire/rpc.h"

namespace zelto {

using wire::PayloadReader;
using wire::PayloadWriter;
using wire::Result;
using wire::Status;

Result EngClient::Call(uint16_t command, const std::vector<uint8_t>& payload,
                       std::vector<uint8_t>* fields, const Progress& progress) {
  wire::ProgressHook hook;
  if (progress) {
    hook = [&progress](uint64_t done, uint64_t total, uint32_t) { progress(done, total); };
  }
  return wire::Call(line_, command, payload, fields, hook, stop_);
}

Result EngClient::Enter(bool usb, const std::vector<uint32_t>& rates, uint32_t* rate) {
  PayloadWriter w;
  w.U32(usb ? 1 : 0).U32(static_cast<uint32_t>(rates.size()));
  for (uint32_t r : rates) w.U32(r);
  std::vector<uint8_t> fields;
  Result r = Call(wire::kCmdEngEnter, w.Take(), &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  *rate = reader.U32();
  return reader.failed() ? Result::Of(Status::ProtocolError) : r;
}

Result EngClient::Query(const std::string& function) {
  return Call(wire::kCmdEngQuery, PayloadWriter().Text(function).Take(), nullptr);
}

Result EngClient::GetRid(std::vector<uint8_t>* rid) {
  std::vector<uint8_t> fields;
  Result r = Call(wire::kCmdEngGetRid, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  *rid = reader.Blob();
  return reader.failed() ? Result::Of(Status::ProtocolError) : r;
}

Result EngClient::ImeiLocations(std::vector<ImeiPlace>* out) {
  std::vector<uint8_t> fields;
  Result r = Call(wire::kCmdEngImeiLocations, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  const uint16_t count = reader.U16();
  out->clear();
  for (uint16_t i = 0; i < count && !reader.failed(); ++i) {
    ImeiPlace place;
    place.file = reader.Text();
    place.offset = reader.U32();
    place.length = reader.U32();
    out->push_back(place);
  }
  return reader.failed() ? Result::Of(Status::ProtocolError) : r;
}

Result EngClient::ListFiles(std::vector<BackupFile>* out) {
  std::vector<uint8_t> fields;
  Result r = Call(wire::kCmdEngListFiles, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  const uint16_t count = reader.U16();
  out->clear();
  for (uint16_t i = 0; i < count && !reader.failed(); ++i) {
    BackupFile file;
    file.name = reader.Text();
    file.size = reader.U32();
    file.crc = reader.U32();
    out->push_back(file);
  }
  return reader.failed() ? Result::Of(Status::ProtocolError) : r;
}

Result EngClient::ReadFile(const std::string& name, uint32_t size, std::vector<uint8_t>* out,
                           const Progress& progress) {
  out->clear();
  out->reserve(size);
  while (out->size() < size) {
    const uint32_t offset = static_cast<uint32_t>(out->size());
    const uint32_t length = std::min(size - offset, wire::kEngChunk);
    std::vector<uint8_t> fields;
    Result r = Call(wire::kCmdEngReadFile,
                    PayloadWriter().Text(name).U32(offset).U32(length).Take(), &fields);
    if (!r.ok()) return r;
    PayloadReader reader(fields);
    const std::vector<uint8_t> chunk = reader.Blob();
    if (reader.failed() || chunk.size() != length) return Result::Of(Status::ProtocolError);
    out->insert(out->end(), chunk.begin(), chunk.end());
    if (progress) progress(out->size(), size);
  }
  return Result{};
}

Result EngClient::WriteFile(wire::EngArea area, const std::string& name,
                            const std::vector<uint8_t>& bytes, const Progress& progress) {
  const uint32_t total = static_cast<uint32_t>(bytes.size());
  uint32_t offset = 0;
  do {
    const uint32_t length = std::min(total - offset, wire::kEngChunk);
    PayloadWriter w;
    w.U32(static_cast<uint32_t>(area)).Text(name).U32(total).U32(offset);
    w.Blob(bytes.data() + offset, length);
    Result r = Call(wire::kCmdEngWriteFile, w.Take(), nullptr);
    if (!r.ok()) return r;
    offset += length;
    if (progress) progress(offset, total);
  } while (offset < total);
  return Result{};
}

Result EngClient::ResetFactory(const Progress& progress) {
  return Call(wire::kCmdEngResetFactory, {}, nullptr, progress);
}

Result EngClient::GetIds(std::vector<std::pair<std::string, std::string>>* imeis, std::string* mac,
                         std::string* message) {
  std::vector<uint8_t> fields;
  Result r = Call(wire::kCmdEngGetIds, {}, &fields);
  if (!r.ok()) return r;
  PayloadReader reader(fields);
  const uint16_t count = reader.U16();
  imeis->clear();
  for (uint16_t i = 0; i < count && !reader.failed(); ++i) {
    std::string name = reader.Text();
    std::string value = reader.Text();
    imeis->emplace_back(std::move(name), std::move(value));
  }
  *mac = reader.Text();
  *message = reader.Text();
  return reader.failed() ? Result::Of(Status::ProtocolError) : r;
}

Result EngClient::UsbAfterBackup() {
  return Call(wire::kCmdEngUsbAfterBackup, {}, nullptr);
}

Result EngClient::Watchdog(uint32_t ms) {
  return Call(wire::kCmdEngWatchdog, PayloadWriter().U32(ms).Take(), nullptr);
}

Result EngClient::Leave() {
  return Call(wire::kCmdEngLeave, {}, nullptr);
}

}  // namespace zelto
