// ZELTO_StatusToString: a text for every status of zelto_status.h.

#include "platform/norvane/zelto.h"

const char* ZELTO_StatusToString(int status) {
  switch (status) {
    case ZELTO_OK:
      return "ZELTO_OK";
    case ZELTO_FAILED:
      return "ZELTO_FAILED: the operation failed (no phone came)";
    case ZELTO_NOT_INITIALIZED:
      return "ZELTO_NOT_INITIALIZED: ZELTO_Init was not called";
    case ZELTO_ALREADY_CONNECTED:
      return "ZELTO_ALREADY_CONNECTED: the phone is connected already";
    case ZELTO_NOT_CONNECTED:
      return "ZELTO_NOT_CONNECTED: no phone is connected";
    case ZELTO_INVALID_ARGUMENT:
      return "ZELTO_INVALID_ARGUMENT: a record, path or buffer is missing or empty";
    case ZELTO_COM_OPEN_FAILED:
      return "ZELTO_COM_OPEN_FAILED: the COM port cannot be opened";
    case ZELTO_BOOT_FAILED:
      return "ZELTO_BOOT_FAILED: the phone's boot ROM did not answer";
    case ZELTO_AUTH_FAILED:
      return "ZELTO_AUTH_FAILED: the phone refused the authentication";
    case ZELTO_TIMEOUT:
      return "ZELTO_TIMEOUT: the phone did not answer in time";
    case ZELTO_CANCELLED:
      return "ZELTO_CANCELLED: stopped on request";
    case ZELTO_LINE_ERROR:
      return "ZELTO_LINE_ERROR: the line to the phone broke";
    case ZELTO_TARGET_ERROR:
      return "ZELTO_TARGET_ERROR: the phone answered with an error";
    case ZELTO_TARGET_BUSY:
      return "ZELTO_TARGET_BUSY: the phone is busy";
    case ZELTO_INI_FILE_ERROR:
      return "ZELTO_INI_FILE_ERROR: BACKUP.INI is missing or not valid";
    case ZELTO_FOLDER_ERROR:
      return "ZELTO_FOLDER_ERROR: the backup folder is missing or cannot be used";
    case ZELTO_FILE_READ_ERROR:
      return "ZELTO_FILE_READ_ERROR: a file cannot be read";
    case ZELTO_FILE_WRITE_ERROR:
      return "ZELTO_FILE_WRITE_ERROR: a file cannot be written";
    case ZELTO_BACKUP_INCOMPLETE:
      return "ZELTO_BACKUP_INCOMPLETE: the backup folder lacks a file or a file is damaged";
    case ZELTO_RESTORE_MISMATCH:
      return "ZELTO_RESTORE_MISMATCH: the phone does not hold the restored data";
    case ZELTO_BUFFER_TOO_SMALL:
      return "ZELTO_BUFFER_TOO_SMALL: the buffer cannot take the answer";
    case ZELTO_BUSY:
      return "ZELTO_BUSY: another call of the library is running";
    case ZELTO_LOG_FILE_ERROR:
      return "ZELTO_LOG_FILE_ERROR: the debug log cannot be opened";
    case ZELTO_FUNCTION_NOT_SUPPORTED:
      return "ZELTO_FUNCTION_NOT_SUPPORTED: the phone lacks the function";
    default:
      return "ZELTO_UNKNOWN_STATUS";
  }
}
