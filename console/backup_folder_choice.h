#pragma once
// Which folder inside "backup" a console backup or restore uses: the
// phone's RID when it gives one that may name a folder; else, for a phone
// without RID, the folder the configuration names, or the COM port's name
// when it names none; the COM port's name also for a RID that is no plain
// folder name. A phone that offers the RID but fails to give it fails the
// command.

#include <string>

#include "params/kestrin_parameter.h"

namespace ConsoleMode {

// The name inside "backup" of the folder that `key` of `parameter` names,
// or empty when the key is empty. A folder that does not lie directly
// inside "backup" raises a runtime error naming `key`, `where` (the setting
// and file) and the value.
std::string ConfiguredBackupFolderName(const KestrinParameter& parameter, const char* key,
                                       const std::string& where);

// Asks the connected phone for its RID and chooses the folder's name (see
// above) from it, from `configured` (ConfiguredBackupFolderName) and from
// the general setting's "com-port". False after a line that says why.
bool ChooseBackupFolderName(const KestrinParameter& general, const std::string& configured,
                            std::string* name);

}  // namespace ConsoleMode
