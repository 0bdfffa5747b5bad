#pragma once
// Turns the outcome of a protocol step into a Kolm status.

#include "norvane/wire/status.h"

namespace kolm {

// Where on the road a step failed: a silent line means something else
// while syncing with the boot ROM than once the DA runs.
enum class Stage { BootRom, Da };

int StatusOf(const wire::Result& result, Stage stage);

// A failure of the line itself, whatever the step: the line dropped, the
// port failed, frames kept arriving damaged, the phone stayed busy, or the
// caller stopped. Such a failure keeps its own status.
bool IsLineFailure(const wire::Result& result);

}  // namespace kolm
