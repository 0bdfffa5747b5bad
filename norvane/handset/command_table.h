#pragma once
// The phone's commands, by group. Each group (boot ROM, DA flash, DA
// parameters, DA memories, and whatever a later mode adds) has its own
// unit with an Add...Commands function that puts its handlers in the table;
// the handset dispatches every request through it.

#include <cstdint>
#include <map>

#include "norvane/wire/link.h"

namespace handset {

class Session;

// What the phone is running. A request is handled only in its entry's mode.
enum class Mode {
  Any,          // answered in every mode
  BootRom,      // after the start sequence, before the DA runs
  Da,           // the download agent
  Engineering,  // engineering mode (engineering_mode.cpp)
  Gps,          // the GPS chip's DA runs (gps_chip.cpp)
};

using Handler = void (*)(Session& session, const wire::Message& request);

struct CommandEntry {
  uint16_t command = 0;
  Mode mode = Mode::Any;
  const char* name = "";      // for FailNext and the log, e.g. "write"
  const char* function = "";  // the profile function it needs, or "" for none
  Handler handler = nullptr;
};

class CommandTable {
 public:
  void Add(const CommandEntry& entry) { entries_[entry.command] = entry; }
  const CommandEntry* Find(uint16_t command) const {
    const auto it = entries_.find(command);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<uint16_t, CommandEntry> entries_;
};

void AddBootRomCommands(CommandTable& table);
void AddDaFlashCommands(CommandTable& table);
void AddDaParamCommands(CommandTable& table);
void AddDaMemoryCommands(CommandTable& table);

// The table with every group above.
const CommandTable& StandardCommands();

}  // namespace handset
