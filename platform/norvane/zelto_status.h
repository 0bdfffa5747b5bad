#pragma once
// Status codes of the Zelto library. 0 is success; ZELTO_StatusToString
// gives the text of every code (and a text naming an unknown one).

#include <cstdint>

enum ZELTO_STATUS : int {
  ZELTO_OK = 0,
  ZELTO_FAILED = 1,                   // no phone came (e.g. no USB COM port), general failure
  ZELTO_NOT_INITIALIZED = 2,          // called before ZELTO_Init
  ZELTO_ALREADY_CONNECTED = 3,        // a connect while the connection is open
  ZELTO_NOT_CONNECTED = 4,            // an engineering-mode call without a connection
  ZELTO_INVALID_ARGUMENT = 5,         // a null record, path or buffer, a zero capacity
  ZELTO_COM_OPEN_FAILED = 6,          // the COM port cannot be opened
  ZELTO_BOOT_FAILED = 7,              // the boot ROM did not answer the handshake
  ZELTO_AUTH_FAILED = 8,              // the phone refused the authentication answer
  ZELTO_TIMEOUT = 9,                  // the phone did not answer within the time limit
  ZELTO_CANCELLED = 10,               // stopped by the stop flag or ZELTO_CancelBlockingCall
  ZELTO_LINE_ERROR = 11,              // the line broke or kept corrupting frames
  ZELTO_TARGET_ERROR = 12,            // the phone answered with an error
  ZELTO_TARGET_BUSY = 13,             // the phone answered busy
  ZELTO_INI_FILE_ERROR = 14,          // BACKUP.INI missing or not in its format
  ZELTO_FOLDER_ERROR = 15,            // the backup or restore folder is missing or unusable
  ZELTO_FILE_READ_ERROR = 16,         // a file on the PC cannot be read
  ZELTO_FILE_WRITE_ERROR = 17,        // a file on the PC cannot be written
  ZELTO_BACKUP_INCOMPLETE = 18,       // the backup folder lacks a file or a file is damaged
  ZELTO_RESTORE_MISMATCH = 19,        // the phone does not hold what was restored
  ZELTO_BUFFER_TOO_SMALL = 20,        // the caller's buffer cannot take the answer
  ZELTO_BUSY = 21,                    // another call of the library is running
  ZELTO_LOG_FILE_ERROR = 22,          // the debug log cannot be opened
  ZELTO_FUNCTION_NOT_SUPPORTED = 31,  // the phone lacks the function asked for
};
