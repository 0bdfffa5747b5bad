#pragma once
// The settings file of the window application, in the per-user config
// folder, which is created when missing so that the first save works.

#include "platform/vcl/ansi_string.h"

vcl::AnsiString ToolSettingsFile();
