#pragma once
// Turns the outcome of a protocol step into a Kolm status.

#include "norvane/wire/status.h"

namespace kolm {

// Where on the road a step failed: a silent line means something else
// while syncing with the boot ROM than once the DA runs.
enum class Stage { BootRom, Da };

int StatusOf(const wire::Result& result, Stage stage);

}  // namespace kolm
