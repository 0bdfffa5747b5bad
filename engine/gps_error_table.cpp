// The explanation of every GPS firmware status that a user can act on.

#include "engine/gps_error_table.h"

#include <algorithm>
#include <iterator>

#include "platform/norvane/gps_status.h"

namespace {

constexpr GpsErrorRow kGpsErrorRows[] = {
    {GPS_S_DLL_LOAD_FAIL, "[GPS FW] Dynamic-Load GPS DLL fails!"},
    {GPS_S_DLL_LINK_FAIL, "[GPS FW] Dynamic-Link GPS DLL fails!"},
    {GPS_S_DL_CREATE_FAIL, "[GPS FW] Create DL Handle fails!"},
    {GPS_S_DA_CREATE_FAIL, "[GPS FW] Create DA Handle fails!"},
    {GPS_S_RB_CREATE_FAIL, "[GPS FW] Create RB Handle fails!"},
    {GPS_S_DL_DESTROY_FAIL, "[GPS FW] Destroy DL Object fails!"},
    {GPS_S_DA_DESTROY_FAIL, "[GPS FW] Destroy DA Object fails!"},
    {GPS_S_RB_DESTROY_FAIL, "[GPS FW] Destroy RB Object fails!"},
    {GPS_S_FW_INVALID_FORMAT,
     "[GPS FW] You select an invalid format GPS FW!\r\n"
     "Please select a correct GPS FW!"},
    {GPS_S_COM_OPEN_FAIL, "[GPS FW] Cannot open COM PORT!"},
    {GPS_S_DOWNLOAD_LOADER_FAIL,
     "[GPS FW] Download GPS Loader fails!\n"
     "\n"
     "Possible reasons:\n"
     "1. There doesn't exit GPS Module.\n"
     "2. GPIO_GPS_POWER_ON_PIN may be incorrectly defined!\n"
     "3. DL Cable is unstable, please try again."},
    {GPS_S_DOWNLOAD_FW_FAIL,
     "[GPS FW] Download GPS FW fails!\n"
     "\n"
     "Possible reasons:\n"
     "1. There doesn't exit GPS Module.\n"
     "2. GPIO_GPS_POWER_ON_PIN may be incorrectly defined!\n"
     "3. DL Cable is unstable, please try again."},
    {GPS_S_READBACK_FW_FAIL,
     "[GPS FW] Readback GPS FW fails!\n"
     "\n"
     "Possible reasons:\n"
     "1. There doesn't exit GPS Module.\n"
     "2. GPIO_GPS_POWER_ON_PIN may be incorrectly defined!\n"
     "3. DL Cable is unstable, please try again."},
    {GPS_S_DEBUG_ON_FAIL, "[GPS FW] Open Debug Log fails!"},
    {GPS_S_DEBUG_OFF_FAIL, "[GPS FW] Close Debug Log fails!"},
};

}  // namespace

std::span<const GpsErrorRow> GpsErrorRows() {
  return kGpsErrorRows;
}

const char* FindGpsExplanation(int32_t status) {
  const auto* end = std::end(kGpsErrorRows);
  const auto* row = std::find_if(std::begin(kGpsErrorRows), end,
                                 [status](const GpsErrorRow& r) { return r.status == status; });
  return row == end ? nullptr : row->explanation;
}
