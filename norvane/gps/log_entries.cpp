// GPS_Kolm_DebugOn, GPS_Kolm_DebugOff and the status texts.

#include "norvane/gps/debug_log.h"
#include "norvane/gps/handles.h"

int GPS_Kolm_DebugOn(const char* log_path) {
  if (log_path == nullptr || log_path[0] == '\0') return GPS_KOLM_INVALID_ARGUMENTS;
  // "C:\KOLM_DLL_gps.log" stands for the per-user state folder: made when missing.
  if (!gps::OpenDebugLog(gps::HostPath(log_path))) return GPS_KOLM_LOG_OPEN_FAIL;
  gps::DebugLine("GPS_Kolm_DebugOn");
  return GPS_KOLM_OK;
}

int GPS_Kolm_DebugOff() {
  gps::DebugLine("GPS_Kolm_DebugOff");
  gps::CloseDebugLog();
  return GPS_KOLM_OK;
}

const char* GPS_Kolm_StatusToString(int status) {
  switch (status) {
    case GPS_KOLM_OK:
      return "GPS_KOLM_OK";
    case GPS_KOLM_INVALID_ARGUMENTS:
      return "GPS_KOLM_INVALID_ARGUMENTS: a record, handle or callback is missing";
    case GPS_KOLM_COM_OPEN_FAIL:
      return "GPS_KOLM_COM_OPEN_FAIL: the COM port cannot be opened";
    case GPS_KOLM_BAUDRATE_FAIL:
      return "GPS_KOLM_BAUDRATE_FAIL: the GPS chip refused the line speed";
    case GPS_KOLM_DA_DOWNLOAD_FAIL:
      return "GPS_KOLM_DA_DOWNLOAD_FAIL: the GPS DA could not be sent or did not start";
    case GPS_KOLM_NO_RESPONSE:
      return "GPS_KOLM_NO_RESPONSE: the GPS chip does not answer";
    case GPS_KOLM_STOPPED:
      return "GPS_KOLM_STOPPED: stopped on request";
    case GPS_KOLM_FLASH_WRITE_FAIL:
      return "GPS_KOLM_FLASH_WRITE_FAIL: the GPS flash refused a write or an erase";
    case GPS_KOLM_FLASH_READ_FAIL:
      return "GPS_KOLM_FLASH_READ_FAIL: the GPS flash refused a read";
    case GPS_KOLM_VERIFY_FAIL:
      return "GPS_KOLM_VERIFY_FAIL: the GPS flash does not hold the image written";
    case GPS_KOLM_LINE_ERROR:
      return "GPS_KOLM_LINE_ERROR: the line broke or kept corrupting frames";
    case GPS_KOLM_TIMEOUT:
      return "GPS_KOLM_TIMEOUT: the GPS chip did not answer in time";
    case GPS_KOLM_FILE_WRITE_FAIL:
      return "GPS_KOLM_FILE_WRITE_FAIL: a readback file cannot be written";
    case GPS_KOLM_INVALID_HANDLE:
      return "GPS_KOLM_INVALID_HANDLE: not a live handle of this library";
    case GPS_KOLM_FILE_OPEN_FAIL:
      return "GPS_KOLM_FILE_OPEN_FAIL: a file cannot be read";
    case GPS_KOLM_DA_INVALID_FORMAT:
      return "GPS_KOLM_DA_INVALID_FORMAT: not a GPS DA file";
    case GPS_KOLM_FW_INVALID_FORMAT:
      return "GPS_KOLM_FW_INVALID_FORMAT: the firmware file is empty or larger than its region";
    case GPS_KOLM_INDEX_OUT_OF_RANGE:
      return "GPS_KOLM_INDEX_OUT_OF_RANGE: no entry with that index";
    case GPS_KOLM_INVALID_PACKET_LENGTH:
      return "GPS_KOLM_INVALID_PACKET_LENGTH: packet lengths are 256 to 4096 in steps of 256";
    case GPS_KOLM_INVALID_RANGE:
      return "GPS_KOLM_INVALID_RANGE: an empty readback range or one beyond 4 GiB";
    case GPS_KOLM_LOG_OPEN_FAIL:
      return "GPS_KOLM_LOG_OPEN_FAIL: the debug log cannot be opened";
    case GPS_KOLM_LOG_NOT_ON:
      return "GPS_KOLM_LOG_NOT_ON: the debug log is off";
    case GPS_KOLM_SCATTER_INVALID_ARGUMENTS:
      return "GPS_KOLM_SCATTER_INVALID_ARGUMENTS: no download handle or path";
    case GPS_KOLM_SCATTER_NO_IMAGE:
      return "GPS_KOLM_SCATTER_NO_IMAGE: the scatter file names no region";
    case GPS_KOLM_SCATTER_FILE_OPEN_FAIL:
      return "GPS_KOLM_SCATTER_FILE_OPEN_FAIL: the scatter file cannot be opened";
    case GPS_KOLM_SCATTER_SYNTAX_ERROR:
      return "GPS_KOLM_SCATTER_SYNTAX_ERROR: a scatter line is not NAME ADDRESS LENGTH";
    case GPS_KOLM_SCATTER_REGION_ERROR:
      return "GPS_KOLM_SCATTER_REGION_ERROR: scatter regions overlap or are empty";
    default:
      return "GPS_KOLM_UNKNOWN_STATUS";
  }
}
