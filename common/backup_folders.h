#pragma once
// The factory-data backup folders, for the window and console mode alike:
// one folder per phone directly inside the folder "backup" of the state
// folder (where the Windows program kept "backup" beside its executable),
// named by the phone's RID, by its COM number or by a configured name.
//
// Nothing here follows a link at or below "backup": every step works
// relative to a descriptor of "backup" opened with O_NOFOLLOW, looks at
// entries without following links and opens folders with O_NOFOLLOW. A link
// where "backup", a phone's folder or its work folder belongs is refused,
// never removed or written through.
//
// A new backup of a phone is written into its work folder "<name>.partial"
// and takes the place of "<name>" only once complete: the two folders are
// exchanged in one step (renameat2 with RENAME_EXCHANGE), and the old backup
// then leaves with the work folder. On a file system that cannot exchange,
// the old folder is renamed to "<name>.previous" first; a crash between the
// two renames leaves it there, and the next backup or restore of the phone
// puts it back. So whenever the process dies, "<name>" holds a whole backup
// (the old one or the new one) once a backup of that phone has succeeded.

#include <string>

// True when `rid` may name a folder: 1 to 50 letters, digits, '-' and '_'.
bool IsRidFolderName(const std::string& rid);

// StateFolder() + "/backup".
std::string BackupRootFolder();
// The folder of the phone named `name` (a RID, a COM number or a
// configured name).
std::string BackupFolderOf(const std::string& name);
// The work folder a new backup of `name` is written into.
std::string BackupWorkFolderOf(const std::string& name);

// Makes BackupRootFolder() (and its parents, the state folder among them)
// when missing.
bool EnsureBackupRoot(std::string* error);

// Resolves a folder text (a Windows-style text such as "C:\backup\line3" or
// a path of this system; relative to the current folder) to the name of a
// folder directly inside BackupRootFolder(). "." and ".." are resolved by
// the text alone; the result is a plain name that is not the backup folder
// itself, nor a work folder of this unit. On refusal `*error` says why.
bool BackupFolderNameOf(const std::string& text, std::string* name, std::string* error);

// What stands where the phone's folder belongs.
enum class BackupFolderState { Missing, Folder, Link, NotAFolder };
BackupFolderState StateOfBackupFolder(const std::string& name);

// Puts back a backup that a crash left as "<name>.previous" when "<name>"
// is missing, and removes a leftover "<name>.previous" otherwise. Makes the
// backup folder when missing. False (with `*error`) when a link stands in
// the way or a step fails.
bool RecoverBackupFolder(const std::string& name, std::string* error);

// Recovers (above), checks that no link stands where the phone's folder
// belongs, and leaves an empty work folder for a new backup of `name` (what
// an earlier backup left there is removed first).
bool PrepareBackupWorkFolder(const std::string& name, std::string* error);
// Puts the complete work folder of `name` in the place of the phone's
// folder and removes the old backup. On failure the old backup stays in
// place.
bool ReplaceBackupFolder(const std::string& name, std::string* error);
// Removes the work folder of `name`, if any.
void DiscardBackupWorkFolder(const std::string& name);

// Before a restore from the folder of `name`: recovers (above), then checks
// that it is a folder that holds no link.
enum class RestoreFolderCheck { Ready, Missing, Refused };
RestoreFolderCheck CheckRestoreFolder(const std::string& name, std::string* error);
// Removes the folder of `name` once it is empty.
bool RemoveEmptyBackupFolder(const std::string& name, std::string* error);

// For tests only: each step that changes the file system calls the hook
// first with the step's name; the exchange can be switched off to take the
// road of file systems without it.
namespace backup_folders_testing {
using StepHook = void (*)(const char* step);
void SetStepHook(StepHook hook);
void SetExchangeAvailable(bool available);
}  // namespace backup_folders_testing
