#pragma once
// The power-line signal: how a USB-serial bridge's control line change
// reaches a virtual handset served on a pseudo-terminal, which has no modem
// lines. The bridge library sends it on the line, outside any frame, in
// place of raising or lowering DTR or RTS:
//
//   off size
//   0   4   0x1B 'K' 'P' 'L'
//   4   1   line: 0 power key (DTR), 1 power enable (RTS)
//   5   1   value: 0 low, 1 high
//   6   1   check: 0xA5 ^ line ^ value
//   7   1   0x0D
//
// The serving side finds it among the bytes that are not part of a frame.

#include <array>
#include <cstddef>
#include <cstdint>

namespace wire {

constexpr size_t kPowerLineSignalSize = 8;
constexpr std::array<uint8_t, 4> kPowerLineMagic = {0x1B, 'K', 'P', 'L'};

inline std::array<uint8_t, kPowerLineSignalSize> EncodePowerLineSignal(uint8_t line,
                                                                       uint8_t value) {
  return {kPowerLineMagic[0],
          kPowerLineMagic[1],
          kPowerLineMagic[2],
          kPowerLineMagic[3],
          line,
          value,
          static_cast<uint8_t>(0xA5 ^ line ^ value),
          0x0D};
}

// Finds signals in a stream of bytes fed one at a time.
class PowerLineSignalScanner {
 public:
  // Feeds one byte; true when it completed a sound signal, with its line and
  // value in the out-arguments.
  bool Feed(uint8_t byte, uint8_t* line, uint8_t* value) {
    if (got_ < kPowerLineMagic.size()) {
      if (byte == kPowerLineMagic[got_]) {
        buf_[got_++] = byte;
      } else {
        got_ = byte == kPowerLineMagic[0] ? 1 : 0;
        buf_[0] = byte;
      }
      return false;
    }
    buf_[got_++] = byte;
    if (got_ < kPowerLineSignalSize) return false;
    got_ = 0;
    const uint8_t l = buf_[4], v = buf_[5];
    if (l > 1 || v > 1 || buf_[6] != (0xA5 ^ l ^ v) || buf_[7] != 0x0D) return false;
    *line = l;
    *value = v;
    return true;
  }

 private:
  std::array<uint8_t, kPowerLineSignalSize> buf_{};
  size_t got_ = 0;
};

}  // namespace wire
