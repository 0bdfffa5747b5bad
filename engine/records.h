#pragma once
// The builders of the libraries' argument records. Each zeroes its record
// (and the result record of the same call) and fills it field by field from
// the tool state, the controls copied at launch and the worker's callbacks;
// the worker is the user word of its callbacks. Each returns 0, or -1 with
// the reason in the worker's m_Message when a value does not fit the record.

#include <cstdint>

#include "app/tool_records.h"
#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"
#include "platform/vcl/ansi_string.h"

class tboot_1;

struct BootSecurity;

int BuildComPortSetting(tboot_1& worker, ComPortSetting& setting);
// The boot and security part of both libraries' boot records, from the tool
// state, with the worker as the user word of its callbacks; the caller adds
// the hook after the handshake and UART or USB.
BootSecurity BootSecurityOfRun(tboot_1& worker);
// `chip_word` is the before-DA hook's user word: the detected-chip word of
// the result record of the same call.
int BuildBootArg(tboot_1& worker, BootArg& arg, void* chip_word);
int BuildConnectArg(tboot_1& worker, ConnectArg& arg, ConnectResult& result);
int BuildDownloadArg(tboot_1& worker, DownloadArg& arg, DownloadResult& result);
int BuildReadbackArg(tboot_1& worker, ReadbackArg& arg, ReadbackResult& result);
int BuildFormatArg(tboot_1& worker, FormatArg& arg, FormatResult& result);
int BuildParameterArg(tboot_1& worker, ParameterArg& arg, ParameterResult& result);
int BuildEnableBootArg(tboot_1& worker, EnableBootArg& arg, EnableBootResult& result);
int BuildSessionConnectArg(tboot_1& worker, SessionConnectArg& arg, SessionConnectResult& result);
// The test's own fields come from the memory test; the builder adds the
// progress callback, whose user word is the record itself.
int BuildMemoryTestArg(tboot_1& worker, MemoryTestArg& arg, MemoryTestResult& result,
                       const MemoryTestArg& test);

int BuildZeltoBootArg(tboot_1& worker, ZeltoBootArg& arg, bool usb);
int BuildZeltoConnectArg(tboot_1& worker, ZeltoConnectArg& arg, ZeltoConnectResult& result);
int BuildZeltoUsbConnectArg(tboot_1& worker, ZeltoUsbConnectArg& arg,
                            ZeltoUsbConnectResult& result);
// The path texts are new copies (new[]); FreeZelto...Arg releases them.
int BuildZeltoBackupArg(tboot_1& worker, ZeltoBackupArg& arg, const vcl::AnsiString& folder);
int BuildZeltoRestoreArg(tboot_1& worker, ZeltoRestoreArg& arg, const vcl::AnsiString& folder);
int BuildZeltoUploadArg(tboot_1& worker, ZeltoUploadArg& arg, vcl::AnsiString& imei_text,
                        vcl::AnsiString& mac_text);
int BuildWatchdogArg(uint32_t& watchdog_ms);
int ClearZeltoResult(ZeltoResult& result);
void FreeZeltoBackupArg(ZeltoBackupArg& arg);
void FreeZeltoRestoreArg(ZeltoRestoreArg& arg);
void FreeZeltoUploadArg(ZeltoUploadArg& arg);

// The format action of a FormatOptionCode: g_FormatOption of a format run,
// g_FormatAfterDownloadOption of a download.
FORMAT_ACTION_TYPE_E FormatActionOfOption(int option);
// A byte value of the eMMC ranges as a 32-bit block number; false when it
// does not fit.
bool EmmcBlocks(uint64_t bytes, uint32_t* blocks);

// The parameter data of a load (security setting, customer parameters,
// secure RO, OTP) into the download record.
void CopyLoadParameters(DownloadArg& arg, const ParamDownloadConfig_T& config);
// The six eMMC range words of the format ranges; false (and the reason in
// `error`) when one does not fit 32 bits.
bool EmmcFormatRanges(uint32_t words[6], vcl::AnsiString* error);
