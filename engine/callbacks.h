#pragma once
// The library callbacks of the worker. The libraries call them on the
// worker thread inside a call; they write the worker's stage fields (the
// user word is the worker unless said otherwise) and hand the display work
// to the main thread through the worker's Sync bridges. Each returns 0 to
// let the library go on.

#include <cstdint>

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"
#include "platform/vcl/ansi_string.h"

// Stage starts.
int DaDownloadInitCallback(void* user);
int FlashDownloadInitCallback(void* user);
int PreFormatInitCallback(void* user);
int FsImageInitCallback(void* user);
int PartitionImageInitCallback(void* user);
int BootLoaderInitCallback(void* user);
int PostProcessInitCallback(void* user);
int UpdateParamInitCallback(void* user);
int EnableBootInitCallback(void* user);
int GpsDaDownloadInitCallback(void* user);
int GpsFwDownloadInitCallback(void* user);
int FormatInitCallback(uint32_t storage_type, uint32_t begin, uint32_t length, void* user);
int ReadbackInitCallback(uint32_t storage_type, uint32_t addr, uint32_t length, const char* file,
                         void* user);
int GpsReadbackInitCallback(const char* file, void* user);

// Byte progress.
int DaDownloadProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int FlashDownloadProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int FsImageProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int PartitionImageProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int BootLoaderProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int ReadbackProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int GpsDaDownloadProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int GpsFwDownloadProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int GpsReadbackProgressCallback(uint8_t percent, uint32_t done, uint32_t total, void* user);
int ZeltoProgressCallback(uint8_t percent, uint32_t done, uint32_t total, uint32_t file_index,
                          void* user);

// Percent progress.
int PreFormatProgressCallback(uint8_t percent, void* user);
int FormatProgressCallback(uint8_t percent, void* user);
int PostProcessProgressCallback(uint8_t percent, void* user);
int UpdateParamProgressCallback(uint8_t percent, void* user);
int EnableBootProgressCallback(uint8_t percent, void* user);

// Prompts.
int FirstDownloadPreProcessCallback(void* user);
int FirstDownloadPostProcessCallback(void* user);
int FatChangedCallback(void* user);

// Reports, hooks and the rest.
int DaReportCallback(const ConnectResult* report, void* user);
void RetryWaitCallback(int status, int attempt, void* user);
int PowerOnCallback(COM_HANDLE device, void* user);
int BeforeDaCallback(KOLM_LINK link, KolmStopFlag* stop, void* chip_word);
int FormatReportCallback(const FormatReport* report, void* user);
// The user word is the MemoryTestArg.
int MemoryTestProgressCallback(uint32_t value, void* user);
int EmptyCallback(KOLM_LINK link, KolmStopFlag* stop, void* user);
void ZeltoBackupProgressCallback(uint8_t total, uint8_t current, void* user);
void ZeltoRestoreProgressCallback(uint8_t total, uint8_t current, void* user);
void ZeltoUploadProgressCallback(uint8_t total, uint8_t current, void* user);
// The user word is the AnsiString the lines are appended to.
int ImeiListCallback(uint32_t count, const char* const* names, const char* const* values,
                     void* user);
int MacAddressCallback(const char* message, const char* mac_addr, void* user);

// Texts of the callbacks, kept apart so they can be checked on their own.
// The format report's size: "%db", "%.2fKb"/"%dKb", ... of `bytes` x 8 bits.
vcl::AnsiString FormatSizeText(uint64_t bytes);
// The whole format report message.
vcl::AnsiString FormatReportText(const FormatReport& report);
// "N Bytes / S": the transfer panel's text after `seconds` of the stage.
vcl::AnsiString TransferPanelText(uint32_t bytes, int seconds);
