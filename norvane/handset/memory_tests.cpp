#include "norvane/handset/memory_tests.h"

#include <algorithm>

#include "norvane/wire/device_status.h"

namespace handset {
namespace {

using wire::MemoryTestOutcome;

// Bits stuck low in the 32-bit word at `word_address`.
uint32_t StuckAt(const Profile& p, uint64_t word_address) {
  uint32_t mask = 0;
  for (const auto& c : p.bad_cells) {
    if ((c.address & ~3u) == word_address) mask |= c.stuck_low;
  }
  return mask;
}

MemoryTestOutcome Failed(uint32_t status, uint64_t address, uint32_t expected, uint32_t actual) {
  MemoryTestOutcome o;
  o.status = status;
  o.bad_address = address;
  o.expected = expected;
  o.actual = actual;
  return o;
}

MemoryTestOutcome Aborted() {
  MemoryTestOutcome o;
  o.status = wire::kDeviceAborted;
  return o;
}

// The 32-bit word a pattern of the given access width fills memory with.
uint32_t PatternWord(uint32_t pattern, uint32_t width) {
  if (width == 0) return (pattern & 0xFF) * 0x01010101u;
  if (width == 1) return (pattern & 0xFFFF) * 0x00010001u;
  return pattern;
}

uint32_t CheckAlignment(const wire::MemoryTestRequest& r) {
  if (r.access_width == 1) {
    if (r.start % 2 != 0) return wire::kDeviceAddressNotAligned2;
    if (r.size % 2 != 0) return wire::kDeviceSizeNotAligned2;
  } else if (r.access_width == 2) {
    if (r.start % 4 != 0) return wire::kDeviceAddressNotAligned4;
    if (r.size % 4 != 0) return wire::kDeviceSizeNotAligned4;
  } else if (r.access_width != 0) {
    return wire::kDeviceBadRequest;
  }
  return wire::kDeviceOk;
}

// The bad cells of [start, start + size), lowest address first.
std::vector<BadCell> CellsIn(const Profile& p, uint64_t start, uint64_t size) {
  std::vector<BadCell> cells;
  for (const auto& c : p.bad_cells) {
    if (c.address >= start && c.address < start + size) cells.push_back(c);
  }
  std::sort(cells.begin(), cells.end(),
            [](const BadCell& a, const BadCell& b) { return a.address < b.address; });
  return cells;
}

MemoryTestOutcome RamTest(const Profile& p, const wire::RamInfo& ram,
                          const wire::MemoryTestRequest& r, const TestStep& step) {
  if (ram.status != 0 || ram.kind == wire::RamKind::None) {
    return Failed(wire::kDeviceNoExtRam, 0, 0, 0);
  }
  const uint64_t size = r.size != 0 ? r.size : ram.size;
  switch (r.kind) {
    case wire::MemoryTestKind::DataBus: {
      // Walking ones at word 0.
      const uint32_t stuck = StuckAt(p, 0);
      for (uint32_t bit = 0; bit < 32; ++bit) {
        if (!step(bit)) return Aborted();
        const uint32_t want = 1u << bit;
        if ((want & ~stuck) != want)
          return Failed(wire::kDevicePinAlwaysLow, 0, want, want & ~stuck);
      }
      return {};
    }
    case wire::MemoryTestKind::AddressBus: {
      // A marker at word 0 and at every power-of-two word address.
      uint32_t line = 0;
      for (uint64_t a = 0; a < size; a = a == 0 ? 4 : a * 2, ++line) {
        if (!step(line)) return Aborted();
        // The marker and then its complement: a bit stuck low spoils one
        // of them, and that one is reported.
        const uint32_t stuck = StuckAt(p, a);
        if (stuck != 0) {
          const uint32_t marker = (0xAAAAAAAAu & stuck) != 0 ? 0xAAAAAAAAu : 0x55555555u;
          return Failed(wire::kDeviceBusError, a, marker, marker & ~stuck);
        }
      }
      return {};
    }
    case wire::MemoryTestKind::Pattern:
    case wire::MemoryTestKind::IncDec: {
      if (const uint32_t bad = CheckAlignment(r); bad != 0) return Failed(bad, r.start, 0, 0);
      if (r.start > ram.size || size > ram.size - r.start) {
        return Failed(wire::kDeviceBusError, r.start + size, 0, 0);
      }
      const bool pattern = r.kind == wire::MemoryTestKind::Pattern;
      if (!step(pattern ? r.pattern : 0)) return Aborted();
      for (const auto& c : CellsIn(p, r.start, size)) {
        const uint64_t word = c.address & ~3u;
        if (pattern) {
          const uint32_t want = PatternWord(r.pattern, r.access_width);
          if ((want & ~c.stuck_low) != want) {
            return Failed(wire::kDevicePatternError, word, want, want & ~c.stuck_low);
          }
          continue;
        }
        // Increment: each word holds its index; decrement: its complement.
        const uint32_t up = static_cast<uint32_t>(word / 4);
        if ((up & ~c.stuck_low) != up) {
          return Failed(wire::kDeviceIncrementError, word, up, up & ~c.stuck_low);
        }
        const uint32_t down = ~up;
        if ((down & ~c.stuck_low) != down) {
          return Failed(wire::kDeviceDecrementError, word, down, down & ~c.stuck_low);
        }
      }
      if (!step(pattern ? r.pattern : 1)) return Aborted();
      return {};
    }
  }
  return Failed(wire::kDeviceBadRequest, 0, 0, 0);
}

MemoryTestOutcome FlashTest(const Profile& p, const wire::MemoryTestRequest& r,
                            const TestStep& step) {
  const bool nor = r.device == wire::MemoryDevice::NorFlash;
  if (nor != (p.storage == wire::StorageKind::Nor)) {
    return Failed(nor ? wire::kDeviceNoNorFlash : wire::kDeviceNoNandFlash, 0, 0, 0);
  }
  if (r.kind == wire::MemoryTestKind::AddressBus) {
    uint32_t line = 0;
    for (uint64_t a = p.block_size; a < p.flash_size; a *= 2, ++line) {
      if (!step(line)) return Aborted();
    }
    return {};
  }
  if (r.kind != wire::MemoryTestKind::Pattern) return Failed(wire::kDeviceBadRequest, 0, 0, 0);
  if (!step(r.pattern)) return Aborted();
  MemoryTestOutcome o;
  if (!nor) {
    o.bad_block_count = static_cast<uint32_t>(p.bad_blocks.size());
    if (std::find(p.bad_blocks.begin(), p.bad_blocks.end(), 0u) != p.bad_blocks.end()) {
      o.status = wire::kDeviceNandBlock0Bad;
    }
  }
  return o;
}

}  // namespace

MemoryTestOutcome RunMemoryTest(const Profile& profile, const wire::RamInfo& ram,
                                const wire::MemoryTestRequest& request, const TestStep& step) {
  switch (request.device) {
    case wire::MemoryDevice::Sram:
    case wire::MemoryDevice::Dram:
      return RamTest(profile, ram, request, step);
    case wire::MemoryDevice::NorFlash:
    case wire::MemoryDevice::NandFlash:
      return FlashTest(profile, request, step);
  }
  return Failed(wire::kDeviceBadRequest, 0, 0, 0);
}

}  // namespace handset
