#pragma once
// A console command runs one operation on the phone and answers true, or
// false once it has written its own message. A macro command runs a list of
// commands in order until one fails.

#include <vector>

#include "common/shared_ptr.h"

class Command {
 public:
  virtual ~Command() = default;
  virtual bool Execute() = 0;
};

class MacroCommand : public Command {
 public:
  // Appends a share of `command` to the end of the list.
  void Add(const SharedPtr<Command>& command) { m_Commands.push_back(command); }
  // Runs the commands in order; stops at the first that fails, or before
  // the next once a stop is asked for (stop_flag.h), and answers false. An
  // empty list answers true.
  bool Execute() override;
  size_t GetCount() const { return m_Commands.size(); }

 private:
  std::vector<SharedPtr<Command>> m_Commands;
};
