#pragma once
// The road every operation on a phone takes: open the COM port, power-on
// hook, sync with the boot ROM, chip check, challenge, certificates,
// before-DA hook, line speed, DA upload and start, DA report.

#include <functional>
#include <memory>
#include <vector>

#include "norvane/kolm/files/binary_files.h"
#include "norvane/wire/da_client.h"
#include "norvane/wire/line.h"
#include "platform/norvane/kolm_records.h"

namespace kolm {

// What a boot needs from the handles of its boot record, copied out at the
// start so that no handle is touched while the phone is talked to.
struct BootInputs {
  bool has_da = false;
  DaFile da;
  std::vector<uint8_t> da_code;
  bool auth_loaded = false;
  bool scert_loaded = false;
  std::vector<uint8_t> scert;
  bool rootcert_loaded = false;
  std::vector<uint8_t> rootcert;
};

// Takes the library lock. Status 0, S_KOLM_INVALID_HANDLE for a handle that
// is not live, S_DL_FILE_NOT_LOADED without a DA (when `need_da`), or the
// DA file's status when it cannot be read again.
int CollectBootInputs(const BootArg& boot, bool need_da, BootInputs* out);

struct ConnectOptions {
  int com = 0;
  uint32_t read_timeout_ms = 0x0FFFFFFF;  // 0x0FFFFFFF: the library's default
  uint32_t write_timeout_ms = 0x0FFFFFFF;
  UART_BAUDRATE baud = UART_BAUD_921600;
  // Called once the boot ROM has said which chip it is, before any hook of
  // the boot record runs (may be empty): the caller's result records show
  // the chip from then on.
  std::function<void(const wire::ChipInfo&)> chip_known;
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens COM `options.com` and runs the road up to the DA's report (or,
  // without a DA in the boot record, up to the boot ROM). Status 0 or why not.
  // Every exchange on the connection, also after Open, watches `stop`,
  // which must outlive the connection.
  int Open(const ConnectOptions& options, const BootArg& boot, const BootInputs& inputs,
           KolmStopFlag* stop);
  // The same on a port the caller opened and keeps.
  int OpenOnPort(COM_HANDLE port, const ConnectOptions& options, const BootArg& boot,
                 const BootInputs& inputs, KolmStopFlag* stop);

  const wire::ChipInfo& chip() const { return chip_; }
  const wire::DaReport& report() const { return report_; }
  wire::DaClient& da() { return *da_; }
  wire::Line& line() { return *line_; }
  bool da_running() const { return da_ != nullptr; }

  // Ends the DA (the phone restarts when `reset`) and closes the line.
  void Close(bool reset);
  // Lets go of the line and leaves the DA running (its console owns the port).
  void Abandon();

 private:
  int Run(const ConnectOptions& options, const BootArg& boot, const BootInputs& inputs,
          COM_HANDLE port, KolmStopFlag* stop);

  std::unique_ptr<wire::Line> line_;
  std::unique_ptr<wire::DaClient> da_;
  wire::ChipInfo chip_;
  wire::DaReport report_;
};

// The line speed of a UART_BAUDRATE value (0 for an unknown one).
uint32_t BaudOf(UART_BAUDRATE baud);

// Percent of `done` in `total`, 0 to 100.
uint8_t Percent(uint64_t done, uint64_t total);

// The chip fields of a result record, as soon as the boot ROM named its chip.
void FillChip(const wire::ChipInfo& chip, ConnectResult* out);
void FillChip(const wire::ChipInfo& chip, SessionConnectResult* out);
void FillChip(const wire::ChipInfo& chip, BootResult* out);

// The connect result as the DA report callback and the caller see it.
void FillConnectResult(const wire::ChipInfo& chip, const wire::DaReport& report,
                       ConnectResult* out);
void FillSessionResult(const wire::ChipInfo& chip, const wire::DaReport& report,
                       SessionConnectResult* out);

}  // namespace kolm
