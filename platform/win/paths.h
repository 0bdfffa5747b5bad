#pragma once
// Where files live, and the one mapping from the program's Windows-style
// path texts to the paths of this system:
//   - every "\" becomes "/";
//   - a drive prefix ("C:\", "d:/", or "C:" alone) stands for the per-user
//     state folder, so "C:\dump.txt" is StateFolder() + "/dump.txt";
//   - anything else (relative or absolute) keeps its meaning.
// File names are case-sensitive. Read-only data (schemas, images) belongs
// to the installation: InstallPath("schemas/x.xsd"). Files the Windows
// program kept beside itself and writes (its settings file, "BACKUP.INI")
// live in the config folder; written data (logs, backups) in the state folder.

#include <string>

namespace win {

// $XDG_STATE_HOME/kestrin, default ~/.local/state/kestrin.
std::string StateFolder();
// $XDG_CONFIG_HOME/kestrin, default ~/.config/kestrin.
std::string ConfigFolder();

// The running executable (/proc/self/exe), its folder and its file name.
std::string ExecutablePath();
std::string InstallFolder();
std::string ExecutableName();
// A read-only file of the installation, `relative` to its data folder:
// beside the executable (the build tree) when it is there, else in
// ../share/kestrin (an installed tree); the path beside the executable
// when it is in neither.
std::string InstallPath(const std::string& relative);
// A library the program loads at run time (`name` such as "libmiodll.so"):
// beside the executable, else in ../lib/kestrin.
std::string LibraryPath(const std::string& name);

// The settings file: ConfigFolder() + "/" + ExecutableName() + ".INI".
std::string SettingsFilePath();
// ConfigFolder() + "/BACKUP.INI".
std::string BackupIniPath();

// The mapping described above.
std::string MapPath(const std::string& windows_path);

// Path pieces as the Windows code uses them, splitting on "/" only.
// "a/b/c.txt": ExtractFilePath "a/b/", ExtractFileDir "a/b",
// ExtractFileName "c.txt", ExtractFileExt ".txt" (empty when the name has
// no dot), ChangeFileExt(p, ".INI") "a/b/c.INI".
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// `path` with exactly one "/" at its end ("" stays "").
std::string IncludeTrailingPathDelimiter(const std::string& path);

}  // namespace win
