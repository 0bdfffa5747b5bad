#pragma once
// CKolmDllWrapper: the GPS boot library loaded at run time by its path,
// every entry resolved by name at each call, every result turned into a
// GPS_STATUS code (gps_status.h), and one download or readback session.
// The wrapper releases what it created (the library and its three handles)
// when it is destroyed, and leaves the stop flag as the user set it.

#include <cstdint>
#include <string>

#include "platform/norvane/gps_kolm.h"
#include "platform/norvane/gps_status.h"

class CKolmDllWrapper {
 public:
  CKolmDllWrapper() = default;
  ~CKolmDllWrapper();
  CKolmDllWrapper(const CKolmDllWrapper&) = delete;
  CKolmDllWrapper& operator=(const CKolmDllWrapper&) = delete;

  // 0, or GPS_S_DLL_NOT_LOADED when the file cannot be loaded.
  int LoadGpsLibrary(const std::string& path);
  int DebugOn(const std::string& log_path);
  int DebugOff();
  // Creates the DA handle, loads the DA file and sets its start address.
  int LoadDa(const std::string& path);
  // Creates the download handle, loads the scatter, enables every image and
  // loads the firmware into image 0.
  int LoadDownloadImages(const std::string& scatter_path, const std::string& firmware_path);
  // Creates the readback handle with one entry: `path` from address `addr`.
  int PrepareReadback(const std::string& path, uint32_t addr, uint32_t length);
  int Download(int com_port, const GpsCallbackPair* da, const GpsCallbackPair* firmware,
               GpsStopFlag* stop);
  int Readback(int com_port, const GpsCallbackPair* da, const GpsReadbackCallbackPair* readback,
               GpsStopFlag* stop);

  bool loaded() const { return m_Module != nullptr; }

 private:
  // The entry `name`, or null.
  void* Entry(const char* name) const;
  template <typename F, typename... Args>
  int Call(const char* name, int fail_code, Args... args);
  int BuildSessionRecords(int com_port, const GpsCallbackPair* da);
  // The code of a session's result.
  int SessionCode(int result, bool readback, const GpsStopFlag* stop) const;

  void* m_Module = nullptr;
  GPS_DA_HANDLE m_DaHandle = nullptr;
  GPS_DL_HANDLE m_DlHandle = nullptr;
  GPS_RB_HANDLE m_RbHandle = nullptr;
  const GpsCallbackPair* m_DaCallbacks = nullptr;
  const GpsCallbackPair* m_DownloadCallbacks = nullptr;
  const GpsReadbackCallbackPair* m_ReadbackCallbacks = nullptr;
  ComPortSetting m_Com{};
  GpsBootArg m_Boot{};
};

// The GPS_FlashDownload or GPS_FlashReadback result's code (its low 8 bits).
int GpsSessionResultCode(int result, bool readback);
// The GPS_DL_LoadScatter result's code.
int GpsScatterResultCode(int result);
