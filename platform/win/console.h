#pragma once
// Console mode's standing with its parent. A process here already holds
// its parent's standard streams (a terminal, pipes or files); there is no
// console to attach to beyond those.

#include <cstdint>

namespace win {

// The parent's process id, or 0 when there is none: the process is the
// first of its pid namespace, or its parent lies outside the namespace.
// A parent that is an init process (pid 1: a container's init, a
// subreaper, or the system's own) is still a parent.
int32_t GetParentProcessId();

// "Attaches" to the parent's console: succeeds when standard output can be
// written to (a terminal, pipe, file or socket open for writing), fails when
// it is closed or read-only. Neither a terminal nor a standard input is
// needed: scripts and CI run console mode with pipes and no standard input.
// A closed standard input or error is opened on /dev/null, so that no file
// the program opens later takes its number and receives its output.
bool AttachParentConsole();

}  // namespace win
