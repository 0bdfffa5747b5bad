#pragma once
// Messages of the phone's engineering mode, its GPS chip and its USB switch
// (PROTOCOL_ENGINEERING.md describes every exchange). The framing, replies,
// status words and Progress messages are those of protocol.h.

#include <cstdint>

namespace wire {

enum EngineeringCommand : uint16_t {
  // Boot ROM: leave the boot ROM for engineering mode.
  kCmdEngEnter = 0x0501,  // u32 usb (0 UART, 1 USB), u32 count, count u32 rates; reply: u32 rate

  // Engineering mode.
  kCmdEngQuery = 0x0502,           // text function name; status 0 offered, 3187 not
  kCmdEngGetRid = 0x0503,          // reply: blob RID (at most 16 bytes)
  kCmdEngImeiLocations = 0x0504,   // reply: u16 count, count x (text file, u32 offset, u32 length)
  kCmdEngListFiles = 0x0505,       // reply: u16 count, count x (text name, u32 size, u32 crc32)
  kCmdEngReadFile = 0x0506,        // text name, u32 offset, u32 length; reply: blob
  kCmdEngWriteFile = 0x0507,       // u32 area, text name, u32 total, u32 offset, blob chunk
  kCmdEngResetFactory = 0x0508,    // -; Progress meanwhile
  kCmdEngGetIds = 0x0509,          // reply: u16 count, count x (text name, text value),
                                   //        text MAC address, text message
  kCmdEngUsbAfterBackup = 0x050A,  // -
  kCmdEngWatchdog = 0x050B,        // u32 milliseconds
  kCmdEngLeave = 0x050C,           // -; the phone goes back to its boot ROM (or restarts
                                   //  when its watchdog is armed)

  // Boot ROM: the GPS chip behind the phone.
  kCmdGpsOpen = 0x0601,      // u32 power on (1), u32 chip type (0 any); reply: u32 chip id,
                             //   u32 flash size, text chip name
  kCmdGpsDaUpload = 0x0602,  // u32 start address, u32 length, u32 crc32, blob chunk,
                             //   u32 offset (chunks in order; the last one starts the DA)
  kCmdGpsErase = 0x0603,     // u32 address, u32 length
  kCmdGpsWrite = 0x0604,     // u32 address, blob chunk
  kCmdGpsRead = 0x0605,      // u32 address, u32 length; reply: blob
  kCmdGpsClose = 0x0606,     // -; the GPS chip is powered off

  // The data card's USB switch (on the card's control line, boot ROM mode).
  kCmdUsbSwitch = 0x0701,  // u32 mode (1 download, 0 normal); reply: u32 mode now
};

// Areas of kCmdEngWriteFile.
enum class EngArea : uint32_t {
  FactoryData = 1,  // a restore: the file replaces the factory-data file of that name
  Upload = 2,       // an upload: the file goes to the phone's uploaded files
};

// The largest chunk of a file read or write (fits one frame with its fields).
constexpr uint32_t kEngChunk = 32 * 1024;
// The largest chunk of a GPS DA upload, write or read.
constexpr uint32_t kGpsChunk = 4096;

}  // namespace wire
