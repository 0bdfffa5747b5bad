#include "engine/gps_wrapper.h"

#include <dlfcn.h>

#include "platform/norvane/kolm.h"
#include "platform/norvane/stop_flag.h"

namespace {

constexpr uint16_t kPacketLength = 1024;

}  // namespace

int GpsSessionResultCode(int result, bool readback) {
  switch (result & 0xFF) {
    case GPS_KOLM_OK:
      return GPS_S_DONE;
    case GPS_KOLM_INVALID_ARGUMENTS:
      return GPS_S_CALLBACK_MISSING;
    case GPS_KOLM_COM_OPEN_FAIL:
      return GPS_S_COM_OPEN_FAIL;
    case GPS_KOLM_BAUDRATE_FAIL:
      return GPS_S_BAUDRATE_FAIL;
    case GPS_KOLM_DA_DOWNLOAD_FAIL:
      return GPS_S_DOWNLOAD_LOADER_FAIL;
    case GPS_KOLM_NO_RESPONSE:
      return GPS_S_CHIP_NO_RESPONSE;
    default:
      return readback ? GPS_S_READBACK_FW_FAIL : GPS_S_DOWNLOAD_FW_FAIL;
  }
}

int GpsScatterResultCode(int result) {
  switch (result) {
    case 0:
      return GPS_S_DONE;
    case 768:
      return GPS_S_CALLBACK_MISSING;
    case 2816:
      return GPS_S_SCATTER_NO_IMAGE;
    case 3072:
      return GPS_S_SCATTER_OPEN_FAIL;
    case 3328:
      return GPS_S_SCATTER_BAD_FORMAT;
    case 3584:
      return GPS_S_SCATTER_BAD_ADDRESS;
    default:
      return GPS_S_SCATTER_LOAD_FAIL;
  }
}

CKolmDllWrapper::~CKolmDllWrapper() {
  if (m_Module == nullptr) return;
  if (m_DaHandle != nullptr) Call<GPS_DA_Destroy_t>("GPS_DA_Destroy", 0, &m_DaHandle);
  if (m_DlHandle != nullptr) Call<GPS_DL_Destroy_t>("GPS_DL_Destroy", 0, &m_DlHandle);
  if (m_RbHandle != nullptr) Call<GPS_RB_Destroy_t>("GPS_RB_Destroy", 0, &m_RbHandle);
  m_DaHandle = nullptr;
  m_DlHandle = nullptr;
  m_RbHandle = nullptr;
  dlclose(m_Module);
  m_Module = nullptr;
}

void* CKolmDllWrapper::Entry(const char* name) const {
  return m_Module == nullptr ? nullptr : dlsym(m_Module, name);
}

// 4 without the library, 9 without the entry, `fail_code` for a non-zero
// result (0: the result as it came).
template <typename F, typename... Args>
int CKolmDllWrapper::Call(const char* name, int fail_code, Args... args) {
  if (m_Module == nullptr) return GPS_S_DLL_NOT_LOADED;
  void* entry = Entry(name);
  if (entry == nullptr) return GPS_S_DLL_LINK_FAIL;
  const int result = reinterpret_cast<F>(entry)(args...);
  if (result == 0) return GPS_S_DONE;
  return fail_code != 0 ? fail_code : result;
}

int CKolmDllWrapper::LoadGpsLibrary(const std::string& path) {
  if (m_Module != nullptr) return GPS_S_DONE;
  m_Module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return m_Module != nullptr ? GPS_S_DONE : GPS_S_DLL_NOT_LOADED;
}

int CKolmDllWrapper::DebugOn(const std::string& log_path) {
  return Call<GPS_Kolm_DebugOn_t>("GPS_Kolm_DebugOn", GPS_S_DEBUG_ON_FAIL, log_path.c_str());
}

int CKolmDllWrapper::DebugOff() {
  return Call<GPS_Kolm_DebugOff_t>("GPS_Kolm_DebugOff", GPS_S_DEBUG_OFF_FAIL);
}

int CKolmDllWrapper::LoadDa(const std::string& path) {
  int s = Call<GPS_DA_Create_t>("GPS_DA_Create", GPS_S_DA_CREATE_FAIL, &m_DaHandle);
  if (s != 0) return s;
  if (m_DaHandle == nullptr) return GPS_S_NO_HANDLE;
  s = Call<GPS_DA_LoadByFilepath_t>("GPS_DA_LoadByFilepath", GPS_S_DA_CREATE_FAIL, m_DaHandle,
                                    path.c_str());
  if (s != 0) return s;
  return Call<GPS_DA_SetStartAddr_t>("GPS_DA_SetStartAddr", GPS_S_DA_SET_START_ADDR_FAIL,
                                     m_DaHandle, GPS_DA_START_ADDR);
}

int CKolmDllWrapper::LoadDownloadImages(const std::string& scatter_path,
                                        const std::string& firmware_path) {
  int s = Call<GPS_DL_Create_t>("GPS_DL_Create", GPS_S_DL_CREATE_FAIL, &m_DlHandle);
  if (s != 0) return s;
  if (m_DlHandle == nullptr) return GPS_S_NO_HANDLE;
  s = Call<GPS_DL_LoadScatter_t>("GPS_DL_LoadScatter", 0, m_DlHandle, scatter_path.c_str());
  if (s == GPS_S_DLL_NOT_LOADED || s == GPS_S_DLL_LINK_FAIL) return s;
  if ((s = GpsScatterResultCode(s)) != 0) return s;
  unsigned short count = 0;
  s = Call<GPS_DL_GetCount_t>("GPS_DL_GetCount", GPS_S_DL_GET_COUNT_FAIL, m_DlHandle, &count);
  if (s != 0) return s;
  if (count == 0) return GPS_S_SCATTER_NO_IMAGE;
  for (unsigned short i = 0; i < count; ++i) {
    s = Call<GPS_DL_Rom_SetEnableAttr_t>("GPS_DL_Rom_SetEnableAttr", GPS_S_DL_SET_ENABLE_FAIL,
                                         m_DlHandle, i, 1);
    if (s != 0) return s;
  }
  return Call<GPS_DL_Rom_LoadByFilepath_t>("GPS_DL_Rom_LoadByFilepath", GPS_S_FW_INVALID_FORMAT,
                                           m_DlHandle, static_cast<unsigned short>(0),
                                           firmware_path.c_str());
}

int CKolmDllWrapper::PrepareReadback(const std::string& path, uint32_t addr, uint32_t length) {
  int s = Call<GPS_RB_Create_t>("GPS_RB_Create", GPS_S_RB_CREATE_FAIL, &m_RbHandle);
  if (s != 0) return s;
  if (m_RbHandle == nullptr) return GPS_S_NO_HANDLE;
  s = Call<GPS_RB_Append_t>("GPS_RB_Append", GPS_S_RB_APPEND_FAIL, m_RbHandle, path.c_str(), addr,
                            length);
  if (s != 0) return s;
  unsigned short count = 0;
  s = Call<GPS_RB_GetCount_t>("GPS_RB_GetCount", GPS_S_RB_GET_COUNT_FAIL, m_RbHandle, &count);
  if (s != 0) return s;
  if (count == 0) return GPS_S_RB_GET_COUNT_FAIL;
  for (unsigned short i = 0; i < count; ++i) {
    s = Call<GPS_RB_SetEnableAttr_t>("GPS_RB_SetEnableAttr", GPS_S_RB_SET_ENABLE_FAIL, m_RbHandle,
                                     i, 1);
    if (s != 0) return s;
  }
  return 0;
}

int CKolmDllWrapper::BuildSessionRecords(int com_port, const GpsCallbackPair* da) {
  if (m_Module == nullptr || com_port < 1 || com_port > 255) return GPS_S_BUILD_ARG_FAIL;
  m_Com = ComPortSetting{};
  m_Com.m_com_port = static_cast<uint8_t>(com_port);
  m_Com.m_baudrate = UART_BAUD_115200;
  m_Com.m_read_timeout_ms = 0x0FFFFFFF;
  m_Com.m_write_timeout_ms = 0x0FFFFFFF;
  m_Boot = GpsBootArg{};
  m_Boot.m_ext_clock = EXT_26M;
  m_Boot.m_da_handle = m_DaHandle;
  m_Boot.m_cb_download_da_init = da->m_cb_init;
  m_Boot.m_cb_download_da_init_arg = da->m_cb_init_arg;
  m_Boot.m_cb_download_da = da->m_cb_progress;
  m_Boot.m_cb_download_da_arg = da->m_cb_progress_arg;
  m_Boot.m_ms_boot_timeout = 0x0FFFFFFF;
  m_Boot.m_max_start_cmd_retry_count = 1;
  m_Boot.m_p_self = &m_Boot;
  m_Boot.m_power_on_gps = 1;
  m_Boot.m_sync_baudrate = 1;
  return 0;
}

int CKolmDllWrapper::SessionCode(int result, bool readback, const GpsStopFlag* stop) const {
  // A session that ended while a stop was asked for is a stopped one,
  // whatever the library answered.
  if (StopAsked(stop)) return GPS_S_STOPPED;
  return GpsSessionResultCode(result, readback);
}

int CKolmDllWrapper::Download(int com_port, const GpsCallbackPair* da,
                              const GpsCallbackPair* firmware, GpsStopFlag* stop) {
  if (m_Module == nullptr) return GPS_S_DLL_NOT_LOADED;
  if (da == nullptr || firmware == nullptr) return GPS_S_CALLBACK_MISSING;
  m_DaCallbacks = da;
  m_DownloadCallbacks = firmware;
  int s = Call<GPS_DL_SetPacketLength_t>("GPS_DL_SetPacketLength", GPS_S_SET_PACKET_LENGTH_FAIL,
                                         m_DlHandle, kPacketLength);
  if (s != 0) return s;
  if (BuildSessionRecords(com_port, da) != 0) return GPS_S_BUILD_ARG_FAIL;
  GpsDownloadArg arg{};
  arg.m_dl_handle = m_DlHandle;
  arg.m_cb_download_init = firmware->m_cb_init;
  arg.m_cb_download_init_arg = firmware->m_cb_init_arg;
  arg.m_cb_download = firmware->m_cb_progress;
  arg.m_cb_download_arg = firmware->m_cb_progress_arg;
  arg.m_verify_after_download = 1;
  arg.m_erase_before_download = 1;
  // A stop pressed before the session stays asked for: nothing is sent.
  if (StopAsked(stop)) return GPS_S_STOPPED;
  void* entry = Entry("GPS_FlashDownload");
  if (entry == nullptr) return GPS_S_DLL_LINK_FAIL;
  GpsResult result{};
  const int r = reinterpret_cast<GPS_FlashDownload_t>(entry)(&m_Com, &m_Boot, &arg, stop, &result);
  return SessionCode(r, false, stop);
}

int CKolmDllWrapper::Readback(int com_port, const GpsCallbackPair* da,
                              const GpsReadbackCallbackPair* readback, GpsStopFlag* stop) {
  if (m_Module == nullptr) return GPS_S_DLL_NOT_LOADED;
  if (da == nullptr || readback == nullptr) return GPS_S_CALLBACK_MISSING;
  m_DaCallbacks = da;
  m_ReadbackCallbacks = readback;
  int s = Call<GPS_RB_SetPacketLength_t>("GPS_RB_SetPacketLength", GPS_S_SET_PACKET_LENGTH_FAIL,
                                         m_RbHandle, kPacketLength);
  if (s != 0) return s;
  if (BuildSessionRecords(com_port, da) != 0) return GPS_S_BUILD_ARG_FAIL;
  GpsReadbackArg arg{};
  arg.m_rb_handle = m_RbHandle;
  arg.m_cb_readback_init = readback->m_cb_init;
  arg.m_cb_readback_init_arg = readback->m_cb_init_arg;
  arg.m_cb_readback = readback->m_cb_progress;
  arg.m_cb_readback_arg = readback->m_cb_progress_arg;
  if (StopAsked(stop)) return GPS_S_STOPPED;
  void* entry = Entry("GPS_FlashReadback");
  if (entry == nullptr) return GPS_S_DLL_LINK_FAIL;
  GpsResult result{};
  const int r = reinterpret_cast<GPS_FlashReadback_t>(entry)(&m_Com, &m_Boot, &arg, stop, &result);
  return SessionCode(r, true, stop);
}
