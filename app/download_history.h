#pragma once
// The download history kept at every download launch: the entry of the
// load is built from its DL handle and moved or inserted at the front.

#include "app/tool_records.h"

// The history entry of `node`: its scatter path and its images in index
// order (no images when the handle cannot list them).
DownloadSet BuildDownloadSet(const MultiLoadNode& node);

// Records `set` as the newest entry of g_DownloadHistory (at most
// kDownloadHistoryMax, no two equal); in Multi-Load mode also replaces, in
// place, the g_MultiLoadHistory entry with the same scatter path.
void RecordDownloadSet(const DownloadSet& set, bool multi_load);
