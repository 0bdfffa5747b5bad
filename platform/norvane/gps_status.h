// Status codes of the GPS firmware wrapper.
//
// The wrapper around the GPS boot library turns every result of the library
// into one of these codes; 0 is success. Each constant is named
// GPS_S_<WHAT>; the tool's error message explains the codes that a user can
// act on.
#pragma once

#include <cstdint>

enum GPS_STATUS : int32_t {
  GPS_S_DONE = 0,
  // A COM, boot, download or readback record cannot be built.
  GPS_S_BUILD_ARG_FAIL = 2,
  // A stage's callback record is missing, or the library refused the
  // records it was given.
  GPS_S_CALLBACK_MISSING = 3,
  // The GPS boot library is not loaded.
  GPS_S_DLL_NOT_LOADED = 4,
  // A create call gave no handle.
  GPS_S_NO_HANDLE = 5,
  // The scatter file could not be loaded, or there is no download handle.
  GPS_S_SCATTER_LOAD_FAIL = 7,
  GPS_S_DLL_LOAD_FAIL = 8,
  // An entry of the library was not found.
  GPS_S_DLL_LINK_FAIL = 9,
  GPS_S_DL_CREATE_FAIL = 10,
  GPS_S_DA_CREATE_FAIL = 11,
  GPS_S_RB_CREATE_FAIL = 12,
  GPS_S_DL_DESTROY_FAIL = 13,
  GPS_S_DA_DESTROY_FAIL = 14,
  GPS_S_RB_DESTROY_FAIL = 15,
  GPS_S_DA_SET_START_ADDR_FAIL = 16,
  // The scatter file holds no image.
  GPS_S_SCATTER_NO_IMAGE = 17,
  GPS_S_SCATTER_BAD_FORMAT = 18,
  GPS_S_SCATTER_OPEN_FAIL = 19,
  GPS_S_SCATTER_BAD_ADDRESS = 20,
  GPS_S_DL_GET_COUNT_FAIL = 21,
  GPS_S_DL_SET_ENABLE_FAIL = 23,
  // The firmware file is not a valid GPS firmware.
  GPS_S_FW_INVALID_FORMAT = 24,
  GPS_S_RB_APPEND_FAIL = 25,
  GPS_S_RB_GET_COUNT_FAIL = 26,
  GPS_S_RB_SET_ENABLE_FAIL = 27,
  GPS_S_SET_PACKET_LENGTH_FAIL = 28,
  // The session ended while a stop was asked for.
  GPS_S_STOPPED = 29,
  // The GPS chip did not answer the boot handshake.
  GPS_S_CHIP_NO_RESPONSE = 30,
  GPS_S_COM_OPEN_FAIL = 31,
  // The GPS chip refused the baud-rate change.
  GPS_S_BAUDRATE_FAIL = 32,
  GPS_S_DOWNLOAD_LOADER_FAIL = 33,
  GPS_S_DOWNLOAD_FW_FAIL = 34,
  GPS_S_READBACK_FW_FAIL = 35,
  GPS_S_DEBUG_ON_FAIL = 36,
  GPS_S_DEBUG_OFF_FAIL = 37,
};
