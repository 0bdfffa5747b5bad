// The worker's GPS firmware download and readback through the GPS boot
// library (beside the executable, or in ../lib/kestrin when installed) and
// its DA and scatter file (read-only data of the installation).
#include <string>

#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/gps_wrapper.h"
#include "engine/tboot.h"
#include "platform/vcl/application.h"
#include "platform/win/paths.h"

namespace {

const char kGpsLog[] = "C:\\KOLM_DLL_gps.log";

// Loads the library, switches its log on and loads the DA.
int PrepareGps(tboot_1& worker, CKolmDllWrapper& gps) {
  int s = gps.LoadGpsLibrary(win::LibraryPath(GPS_KOLM_LIBRARY_FILE));
  if (s == GPS_S_DLL_NOT_LOADED) {
    worker.Synchronize([] { vcl::ShowMessage("[Error] Loaded GPS KOLM DLL but failed"); });
    return s;
  }
  if (s != 0) return s;
  gps.DebugOn(win::MapPath(kGpsLog));
  return gps.LoadDa(win::InstallPath("gps_DA.bin"));
}

GpsCallbackPair DaCallbacks(tboot_1& worker) {
  GpsCallbackPair pair{};
  pair.m_cb_init = GpsDaDownloadInitCallback;
  pair.m_cb_init_arg = &worker;
  pair.m_cb_progress = GpsDaDownloadProgressCallback;
  pair.m_cb_progress_arg = &worker;
  return pair;
}

}  // namespace

int tboot_1::GPSDownload() {
  const ParamDownloadConfig_T& config =
      g_ParamTargetIsPage ? g_ParamDownloadConfig : g_DefaultLoadNode.m_ParamConfig;
  CKolmDllWrapper gps;
  int s = PrepareGps(*this, gps);
  if (s != 0) return s;
  s = gps.LoadDownloadImages(win::InstallPath("scat.txt"), config.m_gps_firmware_path.str());
  if (s != 0) return s;
  const GpsCallbackPair da = DaCallbacks(*this);
  GpsCallbackPair firmware{};
  firmware.m_cb_init = GpsFwDownloadInitCallback;
  firmware.m_cb_init_arg = this;
  firmware.m_cb_progress = GpsFwDownloadProgressCallback;
  firmware.m_cb_progress_arg = this;
  s = gps.Download(g_ComPort.load(), &da, &firmware, &g_StopFlag);
  if (s != 0) return s;
  gps.DebugOff();
  return 0;
}

int tboot_1::GPSReadback() {
  std::string path;
  uint32_t length = 0;
  if (g_ParamTargetIsPage) {
    path = g_ParamReadbackConfig.m_gps_path.str();
    length = g_ParamReadbackConfig.m_gps_len;
  } else {
    path = g_DefaultLoadNode.m_ParamConfig.m_gps_firmware_path.str();
    length = g_DefaultLoadNode.m_ParamConfig.m_gps_firmware_len;
  }
  CKolmDllWrapper gps;
  int s = PrepareGps(*this, gps);
  if (s != 0) return s;
  if ((s = gps.PrepareReadback(win::MapPath(path), 0, length)) != 0) return s;
  const GpsCallbackPair da = DaCallbacks(*this);
  GpsReadbackCallbackPair readback{};
  readback.m_cb_init = GpsReadbackInitCallback;
  readback.m_cb_init_arg = this;
  readback.m_cb_progress = GpsReadbackProgressCallback;
  readback.m_cb_progress_arg = this;
  s = gps.Readback(g_ComPort.load(), &da, &readback, &g_StopFlag);
  if (s != 0) return s;
  gps.DebugOff();
  return 0;
}
