#pragma once
// Library operations the worker calls that a build may lack while the
// libraries grow: they are referenced weakly, so a build without them links,
// and the worker asks LibraryHas() before every call. A missing operation is
// a failure with a message of its own, never a call through a null address.

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"

// Kolm: the phone operations and the port list.
int FlashDownload(const ComPortSetting*, const ConnectArg*, ConnectResult*, DownloadArg*,
                  DownloadResult*, KolmStopFlag*) __attribute__((weak));
int FlashReadback(const ComPortSetting*, const ConnectArg*, ConnectResult*, const ReadbackArg*,
                  ReadbackResult*, KolmStopFlag*) __attribute__((weak));
int FlashFormat(const ComPortSetting*, const ConnectArg*, ConnectResult*, const FormatArg*,
                FormatResult*, KolmStopFlag*) __attribute__((weak));
int FlashParameter(const ComPortSetting*, const ConnectArg*, ConnectResult*, ParameterArg*,
                   ParameterResult*, KolmStopFlag*) __attribute__((weak));
int FlashEnableBoot(const ComPortSetting*, const ConnectArg*, ConnectResult*, const EnableBootArg*,
                    EnableBootResult*, KolmStopFlag*) __attribute__((weak));
int Session_Connect(uint8_t, const SessionConnectArg*, SessionConnectResult*, KolmStopFlag*,
                    SESSION_HANDLE*) __attribute__((weak));
int Session_GetExceptionLog(SESSION_HANDLE, const char*, const char*) __attribute__((weak));
int Session_Disconnect(SESSION_HANDLE*, int, int) __attribute__((weak));
int Kolm_BootTarget(COM_HANDLE, const BootArg*, BootResult*, KolmStopFlag*) __attribute__((weak));
int Kolm_Write16(KOLM_LINK, KolmStopFlag*, uint32_t, uint16_t) __attribute__((weak));
int Kolm_GetCOMPortListByFilter(uint16_t*, uint16_t*, const PortFilter*) __attribute__((weak));
int Kolm_DaReportToString(const ConnectResult*, char*, uint32_t, char*, uint32_t, char*, uint32_t)
    __attribute__((weak));
int Scatter_GetBootSetting(const char*, ScatterBootSetting*, uint32_t) __attribute__((weak));
int DL_GetConnectWord(DL_HANDLE, uint32_t*) __attribute__((weak));
const char* Kolm_StatusToString(int) __attribute__((weak));

// Vaxa.
int Vaxa_Challenge(const uint8_t*, uint32_t, uint8_t*, uint32_t, uint32_t*, void*)
    __attribute__((weak));
int Vaxa_ChallengeEnd(void*) __attribute__((weak));

// Zelto.
const char* ZELTO_StatusToString(int) __attribute__((weak));

// True when the operation at `entry` is part of this build.
template <typename F>
bool LibraryHas(F* entry) {
  return entry != nullptr;
}

// The status name of a Kolm or Zelto status, never null.
const char* KolmStatusTextOf(int status);
const char* ZeltoStatusTextOf(int status);
