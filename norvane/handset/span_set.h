#pragma once
// A set of byte ranges of the flash, kept as sorted, disjoint spans
// [begin, end): what a session has erased, what it plans to write.

#include <cstdint>
#include <vector>

namespace handset {

struct Span {
  uint64_t begin = 0;
  uint64_t end = 0;  // one past the last byte
};

class SpanSet {
 public:
  // Adds [begin, end), merging it with the spans it touches.
  void Add(uint64_t begin, uint64_t end);
  // Takes [begin, end) out of the set.
  void Remove(uint64_t begin, uint64_t end);
  void Clear() { spans_.clear(); }
  bool empty() const { return spans_.empty(); }
  // The parts of [begin, end) that the set holds, in order.
  std::vector<Span> Within(uint64_t begin, uint64_t end) const;
  // The parts of [begin, end) that the set does not hold, in order.
  std::vector<Span> Outside(uint64_t begin, uint64_t end) const;
  const std::vector<Span>& spans() const { return spans_; }

 private:
  std::vector<Span> spans_;
};

}  // namespace handset
