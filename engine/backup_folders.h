#pragma once
// The factory-data backup folders: one folder per phone inside the folder
// "backup" of the state folder (where the Windows program's folder beside
// its executable lives here), named by the phone's RID or by its COM
// number. Every path these helpers hand out stays inside "backup".
//
// A new backup is written into a work folder beside the phone's folder
// (name + ".new"; a RID folder name never holds a dot) and replaces the old
// folder only once it is complete, so a failed backup never harms a good one.

#include <string>

// True when `rid` may name a folder: 1 to 50 letters, digits, '-' and '_'.
bool IsRidFolderName(const std::string& rid);

// StateFolder() + "/backup".
std::string BackupRootFolder();
// The folder of the phone named `name` (a RID or a COM number).
std::string BackupFolderOf(const std::string& name);
// The work folder a new backup of `name` is written into.
std::string BackupWorkFolderOf(const std::string& name);

// True when `path` (a Windows-style text or a path of this system) names a
// folder strictly inside BackupRootFolder(), after "." and ".." are
// resolved and links followed.
bool IsInsideBackupRoot(const std::string& path);

// Makes BackupRootFolder() (and its parents) when missing.
bool EnsureBackupRoot(std::string* error);
// An empty work folder for a new backup of `name` (what an earlier failed
// backup left there is removed first).
bool PrepareBackupWorkFolder(const std::string& name, std::string* error);
// Puts the complete work folder of `name` in the place of the phone's
// folder: the old folder is moved aside, the new one renamed into place,
// then the old one is removed. On failure the old folder is back in place.
bool ReplaceBackupFolder(const std::string& name, std::string* error);
// Removes the work folder of `name`, if any.
void DiscardBackupWorkFolder(const std::string& name);
