#include "norvane/handset/faulty_stream.h"

namespace handset {

wire::Status FaultyStream::Write(const void* data, size_t len, wire::Millis timeout,
                                 const wire::StopFlag* stop) {
  if (faults_.line_dropped()) return wire::Status::Vanished;
  const size_t pass = faults_.PassBytes(len);
  if (pass > 0) {
    const wire::Status s = inner_.Write(data, pass, timeout, stop);
    if (s != wire::Status::Ok) return s;
  }
  return pass < len || faults_.line_dropped() ? wire::Status::Vanished : wire::Status::Ok;
}

wire::Status FaultyStream::ReadSome(void* data, size_t len, size_t* got, wire::Millis timeout) {
  *got = 0;
  if (faults_.line_dropped()) return wire::Status::Vanished;
  const wire::Status s = inner_.ReadSome(data, len, got, timeout);
  if (s != wire::Status::Ok) return s;
  const size_t pass = faults_.PassBytes(*got);
  *got = pass;
  if (pass == 0 && faults_.line_dropped()) return wire::Status::Vanished;
  return wire::Status::Ok;
}

}  // namespace handset
