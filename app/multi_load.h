#pragma once
// The loads of Multi-Load mode. g_LoadNodes, the children of the Multi-Load
// tree and g_MultiLoadHistory hold their entries in the same order, and each
// load's download handle is in g_DlHandleList in that order too. These
// functions keep the nodes, the handle list and the history in step; the
// main window keeps its tree in step with them.
//
// g_CurrentLoadNode and g_SelectedLoadNode point into g_LoadNodes in
// Multi-Load mode; whenever the vector may move its elements they are
// pointed at the same loads again.

#include <cstddef>
#include <functional>

#include "app/tool_records.h"

// Index of a node of g_LoadNodes, or -1 (null, the default node, or another).
int IndexOfLoadNode(const MultiLoadNode* node);
// The element at `index`, or null.
MultiLoadNode* LoadNodeAt(int index);

// Appends a node to g_LoadNodes; returns its index.
size_t AppendLoadNode(const MultiLoadNode& node);

// Adds a loaded node: DLList_Add, then the node and its history entry.
// Returns the library's status (0: added, at the end).
int AddLoadToMultiLoad(const MultiLoadNode& node);

// Re-opens load `index` with `fresh` (a node already loaded with its own
// handle): refused with the library's status when `fresh` would duplicate
// another load. Otherwise the old load's handle is unloaded and destroyed,
// the fresh handle takes its place in g_DlHandleList, the node replaces the
// element, and its history entry replaces the old one.
int ReplaceLoadAt(size_t index, const MultiLoadNode& fresh);

// Deletes load `index`: out of the handle list, unloaded, destroyed, its
// buffers freed; the node and its history entry erased.
// g_CurrentLoadNode and g_SelectedLoadNode become null.
void DeleteLoadAt(size_t index);

// Drops every load (the Multi-Load kind changed): a new, empty handle list;
// nodes gone. Their handles stay alive: the library may still hold them.
void ClearMultiLoads();

// Builds a node from a Multi-Load history entry (messages as a restore at
// start-up shows them) and adds its handle to g_DlHandleList. On success the
// node is ready to append and `tree_text` is its caption; on failure the
// node's handle is destroyed.
bool RestoreLoadFromEntry(const DownloadSet& entry, MultiLoadNode& node, AnsiString* tree_text);

// Rebuilds every load of g_MultiLoadHistory (start-up). An entry that fails
// to restore is dropped from the history after its message, so that nodes,
// handles, tree and history stay in step; the others are restored.
// `on_restored` (may be null) gets each restored load's index and tree text
// after it was appended. True when every entry was restored.
bool RestoreMultiLoadHistory(const std::function<void(size_t, const AnsiString&)>& on_restored);
