#pragma once
// One virtual phone: its folder (profile, flash and parameter areas as
// files), its faults, and the serving of one line at a time. Driven only
// through the line: Serve speaks the boot ROM and DA protocol of
// norvane/PROTOCOL.md.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "norvane/handset/command_table.h"
#include "norvane/handset/extensions.h"
#include "norvane/handset/faults.h"
#include "norvane/handset/flash_model.h"
#include "norvane/handset/param_store.h"
#include "norvane/handset/profile.h"
#include "norvane/wire/byte_stream.h"
#include "norvane/wire/link.h"

namespace handset {

class Session;

class Handset {
 public:
  // Opens the folder (made, with the default profile, when missing).
  static bool Open(const std::string& folder, std::unique_ptr<Handset>* out, std::string* error);

  enum class End {
    Stopped,  // `stop` became true
    HungUp,   // the host closed the line (or it failed)
    Dropped,  // an injected drop: the line must be torn down
    Failed,   // the link gave up (timeout, corruption); the line is still there
    Reset,    // the DA was told to reset the phone
  };
  // Serves one line until it ends. The phone starts in its boot ROM,
  // waiting for the start sequence.
  End Serve(wire::ByteStream& line, const std::atomic<bool>& stop);

  const std::string& folder() const { return folder_; }
  const Profile& profile() const { return profile_; }
  Faults& faults() { return faults_; }
  FlashModel& flash() { return flash_; }
  ParamStore& params() { return params_; }
  // Engineering mode, the GPS chip, the USB switch and the power line.
  Extensions& extensions() { return extensions_; }
  const std::vector<uint8_t>& challenge_key() const { return challenge_key_; }
  // The command table; a later mode adds its group before serving.
  CommandTable& commands() { return commands_; }
  // Link options of the phone's side; it retries at least as long as it
  // waits for a quiet host (Session::kHostSilence).
  void set_link_options(const wire::LinkOptions& o) { link_options_ = o; }

  // Register writes (Write16) the phone has seen, by address.
  void RecordRegister(uint32_t address, uint16_t value);
  bool RegisterValue(uint32_t address, uint16_t* value) const;
  // Requests handled since the folder was opened (for tests that wait).
  uint64_t requests_handled() const { return requests_.load(); }
  // Waits until `n` requests have been handled; false when `timeout` passed first.
  bool WaitForRequestsHandled(uint64_t n, std::chrono::milliseconds timeout);

 private:
  Handset() = default;
  void Dispatch(Session& session, const wire::Message& request);

  std::string folder_;
  Profile profile_;
  FlashModel flash_;
  ParamStore params_;
  Extensions extensions_;
  Faults faults_;
  CommandTable commands_;
  std::vector<uint8_t> challenge_key_;
  wire::LinkOptions link_options_;
  mutable std::mutex registers_mu_;
  std::map<uint32_t, uint16_t> registers_;
  std::atomic<uint64_t> requests_{0};
  std::mutex requests_mu_;
  std::condition_variable requests_cv_;
};

}  // namespace handset
