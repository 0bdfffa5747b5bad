// The boot ROM and DA clients against a scripted peer on an in-memory line:
// what a client does with answers that come late or out of place.

#include <gtest/gtest.h>

#include <thread>

#include "norvane/wire/boot_client.h"
#include "norvane/wire/codec.h"
#include "norvane/wire/da_client.h"
#include "norvane/wire/device_status.h"
#include "norvane/wire/memory_pipe.h"
#include "norvane/wire/protocol.h"

namespace wire {
namespace {

LineOptions Fast() {
  LineOptions o;
  o.link.ack_timeout = Millis(60);
  o.reply_timeout = Millis(3000);
  return o;
}

// Borrows one end of a pipe as the client's stream.
class Borrowed : public ByteStream {
 public:
  explicit Borrowed(ByteStream& s) : s_(s) {}
  Status Write(const void* d, size_t n, Millis t, const StopFlag* stop) override {
    return s_.Write(d, n, t, stop);
  }
  Status ReadSome(void* d, size_t n, size_t* got, Millis t) override {
    return s_.ReadSome(d, n, got, t);
  }
  Status SetBaud(uint32_t) override { return Status::Ok; }
  void DropInput() override {}

 private:
  ByteStream& s_;
};

std::vector<uint8_t> Reply(uint32_t status) {
  return PayloadWriter().U32(status).Take();
}

TEST(ClientTest, SyncSkipsNoiseAndAnswersThatComeLate) {
  MemoryPipe pipe;
  auto line = Line::Over(std::make_unique<Borrowed>(pipe.end(0)), Fast());
  BootClient boot(*line);
  int sequences_begun = 0;
  std::thread peer([&] {
    // Answers each byte of the start sequence as the boot ROM does; the
    // first answer comes a second time, late, just before the second one,
    // and noise precedes the last one.
    ByteStream& s = pipe.end(1);
    size_t pos = 0;
    bool late_sent = false;
    while (pos < sizeof kStartSequence) {
      uint8_t b = 0;
      size_t got = 0;
      if (s.ReadSome(&b, 1, &got, Millis(10000)) != Status::Ok || got == 0) return;
      if (b != kStartSequence[pos]) pos = 0;
      if (b != kStartSequence[pos]) continue;
      if (pos == 0) ++sequences_begun;
      std::vector<uint8_t> answer;
      if (pos == 1 && !late_sent) {
        answer.push_back(static_cast<uint8_t>(~kStartSequence[0]));
        late_sent = true;
      }
      if (pos == 3) answer.insert(answer.end(), {0x00, 0xFF, 0x4B});
      answer.push_back(static_cast<uint8_t>(~b));
      if (s.Write(answer.data(), answer.size(), Millis(1000), nullptr) != Status::Ok) return;
      ++pos;
    }
  });
  EXPECT_TRUE(boot.Sync(3).ok());
  peer.join();
  EXPECT_EQ(sequences_begun, 1) << "passed at the first attempt";
}

TEST(ClientTest, LateAnswersOfAnAbandonedReadNeverReachTheNextOne) {
  MemoryPipe pipe;
  auto line = Line::Over(std::make_unique<Borrowed>(pipe.end(0)), Fast());
  DaClient da(*line);
  std::thread peer([&] {
    Link link(pipe.end(1), Fast().link);
    Message m;
    auto next = [&](uint16_t command) {
      do {
        if (link.Receive(&m, Millis(10000), nullptr) != Status::Ok) return false;
      } while (m.command != command);
      return true;
    };
    // First read: Ready and one chunk, then silence (the phone is slow).
    if (!next(kCmdRead)) return;
    const uint16_t first = m.tag;
    link.Send(kCmdReady, PayloadWriter().U64(8).Take(), nullptr, first);
    link.Send(kCmdData, std::vector<uint8_t>(4, 0xEE), nullptr, first);
    // The client gives up and asks again; only now the first read's rest
    // and its answer come, followed by the second read's answer.
    if (!next(kCmdRead)) return;
    const uint16_t second = m.tag;
    link.Send(kCmdData, std::vector<uint8_t>(4, 0xEE), nullptr, first);
    link.Send(kCmdRead | kReplyBit, Reply(0), nullptr, first);
    link.Send(kCmdReady, PayloadWriter().U64(8).Take(), nullptr, second);
    link.Send(kCmdData, std::vector<uint8_t>(8, 0x11), nullptr, second);
    link.Send(kCmdRead | kReplyBit, Reply(0), nullptr, second);
    link.Flush(Millis(5000), nullptr);
  });
  std::vector<uint8_t> got;
  // The writer refuses the first chunk: the client aborts that read.
  EXPECT_EQ(da.Read(0, 8, 0, [](const uint8_t*, size_t) { return false; }, {}).status,
            Status::IoError);
  EXPECT_TRUE(da.Read(0, 8, 0,
                      [&](const uint8_t* b, size_t n) {
                        got.insert(got.end(), b, b + n);
                        return true;
                      },
                      {})
                  .ok());
  EXPECT_EQ(got, std::vector<uint8_t>(8, 0x11));
  peer.join();
}

TEST(ClientTest, AStopEndsABootRomRequestThePhoneNeverAnswers) {
  MemoryPipe pipe;
  LineOptions options = Fast();
  options.reply_timeout = Millis(600000);  // only the stop can end the wait
  auto line = Line::Over(std::make_unique<Borrowed>(pipe.end(0)), options);
  StopFlag stop{0};
  BootClient boot(*line, &stop);
  std::thread peer([&] {
    // Takes the request in and stays silent; the user stops meanwhile.
    Link link(pipe.end(1), Fast().link);
    Message m;
    if (link.Receive(&m, Millis(10000), nullptr) != Status::Ok) return;
    stop.store(KOLM_STOP_REQUEST);
  });
  EXPECT_EQ(boot.SetBaud(921600).status, Status::Stopped);
  peer.join();
}

TEST(ClientTest, AReplyOfTheWrongShapeIsAProtocolError) {
  MemoryPipe pipe;
  auto line = Line::Over(std::make_unique<Borrowed>(pipe.end(0)), Fast());
  DaClient da(*line);
  std::thread peer([&] {
    Link link(pipe.end(1), Fast().link);
    Message m;
    // A report whose fields are cut short.
    if (link.Receive(&m, Millis(10000), nullptr) != Status::Ok) return;
    link.Send(kCmdDaReport | kReplyBit, PayloadWriter().U32(0).U32(1).Take(), nullptr, m.tag);
    // A read that announces another length than asked for.
    if (link.Receive(&m, Millis(10000), nullptr) != Status::Ok) return;
    link.Send(kCmdReady, PayloadWriter().U64(99).Take(), nullptr, m.tag);
    // The client gives that read up.
    while (link.Receive(&m, Millis(10000), nullptr) == Status::Ok && m.command != kCmdAbort) {
    }
    link.Send(kCmdRead | kReplyBit, Reply(kDeviceAborted), nullptr, m.tag);
    link.Flush(Millis(5000), nullptr);
  });
  DaReport report;
  EXPECT_EQ(da.GetReport(&report).status, Status::ProtocolError);
  std::vector<uint8_t> got;
  EXPECT_EQ(da.Read(0, 8, 0,
                    [&](const uint8_t* b, size_t n) {
                      got.insert(got.end(), b, b + n);
                      return true;
                    },
                    {})
                .status,
            Status::ProtocolError);
  EXPECT_TRUE(got.empty());
  peer.join();
}

}  // namespace
}  // namespace wire
