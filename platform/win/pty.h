#pragma once
// Pseudo-terminal pairs: the virtual handset serves its side of a line on
// the master, the tool opens the slave like any serial device.

#include <memory>
#include <string>

#include "platform/win/serial_port.h"

namespace win {

class PseudoTerminal {
 public:
  // Opens a new pair; the master comes raw and ready as a SerialPort.
  // With `hold_slave`, the pair keeps its own slave open (never reading
  // from it), so the master keeps working while no client has the slave
  // open and outlives a client that closes it. Without it, the master
  // answers Vanished while no client holds the slave.
  static SerialStatus Open(bool hold_slave, std::unique_ptr<PseudoTerminal>* out);

  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  SerialPort& master() { return *master_; }
  // Gives up the master (closing it hangs up the slave side).
  std::unique_ptr<SerialPort> ReleaseMaster() { return std::move(master_); }
  // The slave's device path, e.g. "/dev/pts/7".
  const std::string& slave_path() const { return slave_path_; }

 private:
  PseudoTerminal() = default;
  std::unique_ptr<SerialPort> master_;
  std::string slave_path_;
  int held_slave_ = -1;
};

}  // namespace win
