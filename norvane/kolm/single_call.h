#pragma once
// The frame of every single-call operation (FlashDownload, FlashReadback,
// FlashFormat, FlashParameter, FlashEnableBoot): busy lock, boot inputs,
// connect, connect result and DA report, the operation, disconnect.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norvane/kolm/connection.h"
#include "platform/norvane/kolm_records.h"
#include "platform/win/atomic_file_writer.h"

namespace kolm {

struct SingleCall {
  const ComPortSetting* com = nullptr;
  const ConnectArg* connect = nullptr;
  ConnectResult* connect_result = nullptr;
  KolmStopFlag* stop = nullptr;
  // Runs after the connect, before the DA report callback (may be empty);
  // a non-zero status ends the call.
  std::function<int(Connection&)> before_report;
  // The operation itself, on the running DA.
  std::function<int(Connection&)> body;
  // Whether the phone restarts at the end.
  bool reset_at_end = false;
};

int RunSingleCall(const SingleCall& call);

// After a failure with this status the DA is not told to disconnect: the
// line is gone, the phone is silent or busy, or the caller stopped (closing
// the port sends the phone back to its boot ROM).
bool LineGaveUp(int status);

// The 30 register words of an EMI setting, in the configuration's order.
std::vector<uint32_t> EmiWords(const EmiSetting& emi);
// Detects the external RAM with the EMI words; the result goes into `out`.
int DetectRamWithEmi(Connection& c, const EmiSetting& emi, ConnectResult* out);

// A file read piece by piece into the line; remembers whether it failed.
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  bool ok() const { return file_ != nullptr; }
  bool failed() const { return failed_; }
  bool Read(uint8_t* buf, size_t want);

 private:
  std::unique_ptr<char[]> buffer_;  // the file's; outlives it
  std::FILE* file_;
  bool failed_ = false;
};

// A file written from the line and put in place atomically only when
// complete, so that a failed readback never leaves a half file there.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path);
  bool ok() const { return opened_; }
  bool failed() const { return failed_; }
  bool Write(const uint8_t* buf, size_t n);
  // Flushes and puts the file in place; false when anything failed.
  bool Commit();

 private:
  win::AtomicFileWriter file_;
  bool opened_ = false;
  bool failed_ = false;
};

// The status of a stream whose file side failed, else the line's status.
int StreamStatus(const wire::Result& r, bool file_failed, int file_status);

}  // namespace kolm
