#pragma once
// The per-user runtime folder: $XDG_RUNTIME_DIR/kestrin, or
// /tmp/kestrin-<uid> when XDG_RUNTIME_DIR is not set. It holds the port
// folder and the window-message sockets.

#include <string>

namespace win {

std::string RuntimeFolder();

// Creates `path` and its missing parents (new folders get mode 0700).
// The last folder must end up a real folder (not a link) owned by this
// user and not writable by others, so that nobody else can plant entries
// in it; false otherwise.
bool EnsurePrivateFolder(const std::string& path);

}  // namespace win
