#pragma once
// The log of the command recording: "command_recording.log" in the state
// folder. Each recording adds the general setting's parameter listing under
// a line with the local time, so that what was recorded can be looked up
// later. The log never stops a recording: a log that cannot be written is
// left as it was.

#include <string>

// The log's path.
std::string RecordingLogPath();
// Adds `listing` to the log. The log is rewritten whole (a reader sees the
// old log or the new one); one that has grown past a megabyte starts over.
void AddToRecordingLog(const std::string& listing);
