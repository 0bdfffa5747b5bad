#include "tools/kestrin-mkload/firmware_image.h"

#include <algorithm>
#include <cstring>

namespace mkload {
namespace {

constexpr uint64_t kAlign = 4096;
constexpr uint32_t kCodeBase = 0x08000000;  // where the code runs from
constexpr uint32_t kRamBase = 0x20000000;

uint64_t AlignDown(uint64_t v) {
  return v / kAlign * kAlign;
}

// Low registers, the first ones far more often, as compilers use them.
constexpr uint8_t kRegisters[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7};

const char* const kWords[] = {"network", "registration", "failed",  "call",     "ended",  "battery",
                              "low",     "charging",     "SIM",     "card",     "not",    "ready",
                              "signal",  "lost",         "message", "sent",     "memory", "full",
                              "please",  "wait",         "update",  "complete", "error",  "timeout",
                              "connect", "service",      "invalid", "number",   "%d",     "%s",
                              "0x%08X",  "volume",       "alarm",   "settings", "profile"};

}  // namespace

FirmwareImage::FirmwareImage(uint32_t seed, size_t index, uint64_t size)
    : size_(size),
      code_end_(AlignDown(size / 2)),
      data_end_(AlignDown(size / 2 + size / 5)),
      state_((uint64_t{seed} << 32) ^ (uint64_t{index} * 0x9E3779B97F4A7C15ull) ^ 0x2545F491ull) {}

uint32_t FirmwareImage::Next() {
  // xorshift64*: quick and the same everywhere.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

uint32_t FirmwareImage::Below(uint32_t limit) {
  return limit == 0 ? 0 : Next() % limit;
}

void FirmwareImage::Put16(uint16_t v) {
  if (pending_size_ + 2 > sizeof pending_) return;
  pending_[pending_size_++] = static_cast<uint8_t>(v);
  pending_[pending_size_++] = static_cast<uint8_t>(v >> 8);
}

void FirmwareImage::Put32(uint32_t v) {
  Put16(static_cast<uint16_t>(v));
  Put16(static_cast<uint16_t>(v >> 16));
}

uint32_t FirmwareImage::Skewed(uint32_t limit) {
  // Small values far more often than large ones, as with the instructions,
  // callees and constants of real code.
  const uint32_t a = Below(limit), b = Below(limit);
  return std::min(a, b) * std::min(a, b) / std::max<uint32_t>(limit, 1);
}

void FirmwareImage::MakeIdioms() {
  // Short instruction sequences that compilers emit again and again, each
  // with its own registers and immediates.
  auto reg = [&] { return static_cast<uint16_t>(kRegisters[Below(sizeof kRegisters)]); };
  auto small = [&] { return static_cast<uint16_t>(Below(4) == 0 ? Below(256) : Below(16)); };
  for (auto& idiom : idioms_) {
    idiom.size = 2 + Below(kIdiomLength - 1);
    for (size_t i = 0; i < idiom.size; ++i) {
      uint16_t op = 0;
      switch (Below(10)) {
        case 0:
        case 1:  // movs rd, #imm
          op = static_cast<uint16_t>(0x2000 | reg() << 8 | small());
          break;
        case 2:
        case 3:  // ldr rt, [rn, #imm]
          op = static_cast<uint16_t>(0x6800 | Below(8) << 6 | reg() << 3 | reg());
          break;
        case 4:  // str rt, [rn, #imm]
          op = static_cast<uint16_t>(0x6000 | Below(8) << 6 | reg() << 3 | reg());
          break;
        case 5:  // adds rd, rn, #imm3
          op = static_cast<uint16_t>(0x1C00 | Below(8) << 6 | reg() << 3 | reg());
          break;
        case 6:  // cmp rn, #imm
          op = static_cast<uint16_t>(0x2800 | reg() << 8 | small());
          break;
        case 7:  // b<cond> a little way on
          op = static_cast<uint16_t>(0xD000 | Below(14) << 8 | (2 + Below(20)));
          break;
        case 8:  // mov rd, rm
          op = static_cast<uint16_t>(0x4600 | reg() << 3 | reg());
          break;
        default:  // ldr rt, [pc, #literal]
          op = static_cast<uint16_t>(0x4800 | reg() << 8 | Below(4));
          break;
      }
      idiom.ops[i] = op;
    }
  }
  for (auto& address : callees_) address = kCodeBase + (Below(1u << 18) << 2);
  for (auto& constant : constants_) {
    switch (Below(3)) {
      case 0:
        constant = kRamBase + (Below(1u << 14) << 2);
        break;
      case 1:
        constant = Next();
        break;
      default:
        constant = Below(4096);
        break;
    }
  }
}

void FirmwareImage::MakeCode() {
  if (!idioms_made_) {
    MakeIdioms();
    idioms_made_ = true;
  }
  // One function: prologue, idioms and calls, epilogue, literal pool.
  const uint32_t pc = kCodeBase + static_cast<uint32_t>(at_);
  const uint16_t saved = static_cast<uint16_t>(0xF0 >> (2 * Below(3)));  // r4-r7, r4-r5, r4
  Put16(static_cast<uint16_t>(0xB500 | saved));                          // push {..., lr}
  const uint32_t pieces = 3 + Below(12);
  for (uint32_t i = 0; i < pieces; ++i) {
    if (Below(3) == 0) {
      // bl to a function many call
      const uint32_t here = pc + static_cast<uint32_t>(pending_size_);
      const uint32_t offset = (callees_[Skewed(kCallees)] - here - 4) >> 1;
      Put16(static_cast<uint16_t>(0xF000 | ((offset >> 11) & 0x7FF)));
      Put16(static_cast<uint16_t>(0xF800 | (offset & 0x7FF)));
      continue;
    }
    const Idiom& idiom = idioms_[Skewed(kIdioms)];
    for (size_t k = 0; k < idiom.size; ++k) Put16(idiom.ops[k]);
  }
  Put16(Below(3) == 0 ? 0x4770 : static_cast<uint16_t>(0xBD00 | saved));  // bx lr / pop {..., pc}
  if (pending_size_ % 4 != 0) Put16(0xBF00);                              // nop to align
  const uint32_t literals = 1 + Below(4);
  for (uint32_t i = 0; i < literals; ++i) {
    Put32(Below(2) == 0 ? callees_[Skewed(kCallees)] + 1 : constants_[Skewed(kConstants)]);
  }
}

void FirmwareImage::MakeData() {
  switch (Below(8)) {
    case 0:
    case 1:
    case 2: {  // records: id, flags, pointer, value, reserved
      const uint32_t count = 8 + Below(48);
      const uint32_t base = kRamBase + (Below(1u << 12) << 4);
      for (uint32_t i = 0; i < count; ++i) {
        Put16(static_cast<uint16_t>(record_id_++));
        Put16(static_cast<uint16_t>(1u << Below(4)));
        Put32(base + i * 16);
        Put32(Below(2) == 0 ? Below(100) : Below(65536));
        Put32(0);
      }
      break;
    }
    case 3:
    case 4:
    case 5:
    case 6:
      // Message texts, zero-terminated, aligned.
      for (uint32_t n = 0; n < 12 + Below(20); ++n) {
        const uint32_t words = 2 + Below(5);
        for (uint32_t w = 0; w < words; ++w) {
          const char* word = kWords[Below(sizeof kWords / sizeof kWords[0])];
          const size_t len = std::strlen(word);
          if (pending_size_ + len + 2 > sizeof pending_) break;
          if (w > 0) pending_[pending_size_++] = ' ';
          std::memcpy(pending_ + pending_size_, word, len);
          pending_size_ += len;
        }
        pending_[pending_size_++] = 0;
        while (pending_size_ % 4 != 0) pending_[pending_size_++] = 0;
      }
      break;
    default:
      if (Below(4) == 0) {
        // A checksum table: 256 words that look random.
        for (uint32_t i = 0; i < 256; ++i) Put32(Next());
      } else {
        // A lookup table of a smooth curve.
        const uint32_t step = 1 + Below(64);
        for (uint32_t i = 0; i < 128; ++i) Put16(static_cast<uint16_t>(i * step + Below(4)));
      }
      break;
  }
}

void FirmwareImage::Fill(uint8_t* out, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (at_ >= data_end_ || at_ >= size_) {
      // Erased flash up to the end of the image.
      const size_t k = n - done;
      std::memset(out + done, 0xFF, k);
      at_ += k;
      return;
    }
    const bool code = at_ < code_end_;
    if (pending_at_ == pending_size_) {
      pending_size_ = 0;
      pending_at_ = 0;
      code ? MakeCode() : MakeData();
    }
    // A piece ends at its part's end.
    const uint64_t part_end = code ? code_end_ : data_end_;
    size_t k = std::min(n - done, pending_size_ - pending_at_);
    k = static_cast<size_t>(std::min<uint64_t>(k, part_end - at_));
    std::memcpy(out + done, pending_ + pending_at_, k);
    pending_at_ += k;
    done += k;
    at_ += k;
    if (at_ == code_end_) pending_at_ = pending_size_;  // the data part starts afresh
  }
}

}  // namespace mkload
