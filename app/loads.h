#pragma once
// Loading what a run needs into the Kolm handles: the DA file, a scatter or
// config file with its images, the side files beside it, and history
// entries. Every failure is told in a message box with the texts the users
// know, and leaves the previous load in place as far as the library allows.
// Main thread only.

#include "app/tool_records.h"

// Loads a DA file into g_DaHandle (signed unless in Test Mode) and shows it
// on the main window.
bool LoadDownloadAgent(const AnsiString& path);

// Parses a scatter or config file into the node's download handle, binding
// its images when `load_images` is set. Sets the node's ROM-setting version.
bool LoadScatterOrConfigFile(const AnsiString& path, bool load_images, MultiLoadNode& node);

// Reads the side files of the folder of `scatter_path` into the node:
// "SECURE_RO", "CUST_PARA", and the "GPS" folder with its firmware
// ("M-core", else the first "*.bin") and "gps.ini".
void ReadSideFiles(MultiLoadNode& node, const AnsiString& scatter_path);

// Whether the parameter list shows for a load (its secure information
// needs parameter files, or a scatter load has a GPS folder, or, right
// after a scatter-file load, a config-file load on NOR). False in `known`
// when the library could not tell (the list then stays as it was).
bool ParamListWanted(const MultiLoadNode& node, bool after_scatter_load, bool* known);

// Where LoadDownloadSetIntoNode tells the folders it went through.
struct LoadFolders {
  AnsiString last_scatter_folder;  // the scatter file's folder
  AnsiString scatter_folder;       // image 0's folder
};

// Loads a history entry into a node: its scatter file, its images with
// their enable flags ("__NODL" counts as present), and the side files.
bool LoadDownloadSetIntoNode(const DownloadSet& set, MultiLoadNode& node, LoadFolders* folders);

// The history entry of a loaded node.
DownloadSet DownloadSetOfNode(const MultiLoadNode& node);

// The caption of a load in the Multi-Load tree; returns the flash-id
// query's result (0 when it was not asked).
int BuildLoadCaption(const MultiLoadNode& node, AnsiString* project_id, AnsiString* flash_name,
                     AnsiString* flash_id, AnsiString* caption);

// The tree text of an added load: " [Encrypted Bins]" for an encrypted
// load, " [Unknown Bins]" for the empty caption " []", else the caption.
AnsiString TreeTextOfLoad(const MultiLoadNode& node, const AnsiString& caption);

// The message of a refused Multi-Load add or re-open (5033, 5034; none for
// other statuses).
void ShowDuplicateLoadMessage(int status, int flash_id_result, const AnsiString& project_id,
                              const AnsiString& flash_name, const AnsiString& flash_id);

// Tells whether an entry kind marks an image in error.
inline bool IsRomErrorKind(uint32_t kind) {
  return kind >= ROM_KIND_ERROR_FIRST && kind <= ROM_KIND_ERROR_LAST;
}

// Tells whether an image of `kind` cannot go over USB in a load with these
// two USB-download flags: a boot loader without flag 1, a second-stage boot
// loader without either flag.
inline bool IsRomKindWithoutUsb(uint32_t kind, bool usb_flag1, bool usb_flag2) {
  return (kind == ROM_KIND_BOOTLOADER && !usb_flag1) ||
         (kind == ROM_KIND_EXT_BOOTLOADER && !usb_flag1 && !usb_flag2);
}

// Tells whether an image of `kind` in the load of `handle` is to be
// disabled because it cannot go over USB: only in a USB download, and by the
// load's own USB-download flags.
bool NotForUsb(DL_HANDLE handle, uint32_t kind);
