#pragma once
// The phone's end of the line as its faults shape it: once the armed number
// of bytes has crossed, the line is dropped (Vanished from then on).

#include "norvane/handset/faults.h"
#include "norvane/wire/byte_stream.h"

namespace handset {

class FaultyStream : public wire::ByteStream {
 public:
  FaultyStream(wire::ByteStream& inner, Faults& faults) : inner_(inner), faults_(faults) {}

  wire::Status Write(const void* data, size_t len, wire::Millis timeout,
                     const wire::StopFlag* stop) override;
  wire::Status ReadSome(void* data, size_t len, size_t* got, wire::Millis timeout) override;
  wire::Status SetBaud(uint32_t baud) override { return inner_.SetBaud(baud); }
  void DropInput() override { inner_.DropInput(); }

 private:
  wire::ByteStream& inner_;
  Faults& faults_;
};

}  // namespace handset
