#include "norvane/handset/span_set.h"

#include <algorithm>

namespace handset {

void SpanSet::Add(uint64_t begin, uint64_t end) {
  if (begin >= end) return;
  std::vector<Span> merged;
  merged.reserve(spans_.size() + 1);
  Span added{begin, end};
  bool placed = false;
  for (const Span& s : spans_) {
    if (s.end < added.begin) {
      merged.push_back(s);
    } else if (added.end < s.begin) {
      if (!placed) merged.push_back(added);
      placed = true;
      merged.push_back(s);
    } else {
      added.begin = std::min(added.begin, s.begin);
      added.end = std::max(added.end, s.end);
    }
  }
  if (!placed) merged.push_back(added);
  spans_ = std::move(merged);
}

void SpanSet::Remove(uint64_t begin, uint64_t end) {
  if (begin >= end) return;
  std::vector<Span> kept;
  kept.reserve(spans_.size() + 1);
  for (const Span& s : spans_) {
    if (s.end <= begin || end <= s.begin) {
      kept.push_back(s);
      continue;
    }
    if (s.begin < begin) kept.push_back({s.begin, begin});
    if (end < s.end) kept.push_back({end, s.end});
  }
  spans_ = std::move(kept);
}

std::vector<Span> SpanSet::Within(uint64_t begin, uint64_t end) const {
  std::vector<Span> parts;
  for (const Span& s : spans_) {
    const uint64_t b = std::max(begin, s.begin);
    const uint64_t e = std::min(end, s.end);
    if (b < e) parts.push_back({b, e});
  }
  return parts;
}

std::vector<Span> SpanSet::Outside(uint64_t begin, uint64_t end) const {
  std::vector<Span> parts;
  uint64_t at = begin;
  for (const Span& s : Within(begin, end)) {
    if (at < s.begin) parts.push_back({at, s.begin});
    at = s.end;
  }
  if (at < end) parts.push_back({at, end});
  return parts;
}

}  // namespace handset
