#pragma once
// The bytes of a firmware-like image, made as a stream: what a phone's
// flash image holds, rather than noise. Of every image:
//
//   - the first half is code: functions of Thumb-like instructions, made of
//     sequences that recur (as a compiler's do) and calls to functions
//     many call, each with its prologue, epilogue and literal pool;
//   - the next fifth is data: tables of records, message texts, and now
//     and then a table of checksums (which looks random);
//   - the rest is 0xFF, as flash holds it where nothing was written, up to
//     the end of the image (the end of its region).
//
// The same seed and image number always give the same bytes.

#include <cstddef>
#include <cstdint>

namespace mkload {

class FirmwareImage {
 public:
  FirmwareImage(uint32_t seed, size_t index, uint64_t size);

  // The next `n` bytes of the image.
  void Fill(uint8_t* out, size_t n);

 private:
  uint32_t Next();                  // the generator's next number
  uint32_t Below(uint32_t limit);   // 0 ... limit - 1
  uint32_t Skewed(uint32_t limit);  // 0 ... limit - 1, the small ones far more often
  void MakeIdioms();
  // Refills `pending_` with the next piece of the part `at_` lies in.
  void MakeCode();
  void MakeData();
  void Put16(uint16_t v);
  void Put32(uint32_t v);

  uint64_t size_;
  uint64_t code_end_;
  uint64_t data_end_;
  uint64_t at_ = 0;  // bytes handed out
  uint64_t state_;
  uint8_t pending_[4096];
  size_t pending_size_ = 0;
  size_t pending_at_ = 0;
  uint32_t record_id_ = 0;

  // What the code is made of, drawn once per image.
  static constexpr size_t kIdioms = 96;
  static constexpr size_t kIdiomLength = 8;
  static constexpr size_t kCallees = 256;
  static constexpr size_t kConstants = 128;
  struct Idiom {
    uint16_t ops[kIdiomLength];
    size_t size;
  };
  bool idioms_made_ = false;
  Idiom idioms_[kIdioms];
  uint32_t callees_[kCallees];
  uint32_t constants_[kConstants];
};

}  // namespace mkload
