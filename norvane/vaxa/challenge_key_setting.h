#pragma once
// The challenge key setting: the key the answers are made with.

#include <cstdint>
#include <string>
#include <vector>

namespace vaxa {

// Where the key setting is read from: $KESTRIN_CHALLENGE_KEY_FILE, else
// $XDG_CONFIG_HOME/kestrin/challenge.key (~/.config/kestrin/challenge.key).
std::string KeyFilePath();

// The key: the setting's file when it exists (hexadecimal text), else the
// built-in default. False when the file exists but cannot be read (a
// folder, unreadable, larger than 4 KiB) or holds no valid key.
bool ChallengeKey(std::vector<uint8_t>* key);

}  // namespace vaxa
