#pragma once
// Messages between host and phone, carried one per Data frame (link.h).
// PROTOCOL.md describes every exchange; this header holds the numbers.
//
// A request is a message with a request command. The phone answers it with
// one message whose command is the request's with kReplyBit set and whose
// payload starts with a u32 status (device_status.h), then the reply's
// fields. Long operations send Progress messages before the reply. Streams:
// after a Write request the phone answers Ready, the host sends Data
// messages, and the phone answers with the reply once all bytes arrived (or
// early, on a failure, then skips the rest of that stream's Data). After a
// Read request the phone sends Ready (with the length), Data messages and
// the reply. Abort from the host ends the phone's current operation with
// kDeviceAborted.

#include <cstdint>

namespace wire {

constexpr uint16_t kReplyBit = 0x8000;

enum Command : uint16_t {
  // Any mode.
  kCmdData = 0x0001,      // one chunk of a stream
  kCmdProgress = 0x0002,  // phone: u64 done, u64 total, u32 value
  kCmdAbort = 0x0003,     // host: end the operation under way
  kCmdReady = 0x0004,     // phone: a stream may start; u64 length
  kCmdPing = 0x0005,      // echo of the payload
  kCmdWrite16 = 0x0006,   // u32 address, u16 value: one register write
  // Stream chunks in other shapes, sent only where Capabilities agreed on them.
  kCmdDataErased = 0x0007,    // u32 length: that many bytes of the stream, all 0xFF
  kCmdDataDeflated = 0x0008,  // u32 length, then those bytes as a zlib stream

  // Boot ROM.
  kCmdGetChipInfo = 0x0101,
  kCmdSetBaud = 0x0102,     // u32 baud; reply at the old rate, then both switch
  kCmdAuthStart = 0x0103,   // reply: blob challenge
  kCmdAuthAnswer = 0x0104,  // blob answer (HMAC-SHA256 of the challenge)
  kCmdSendCert = 0x0105,    // u32 kind (CertKind), blob certificate
  kCmdDaUpload = 0x0106,    // u32 load address, u32 length, u32 crc32; stream
  kCmdDaJump = 0x0107,      // u32 address; the DA runs from here on

  // Download agent: flash.
  kCmdDaReport = 0x0201,
  kCmdErase = 0x0202,   // u64 address, u64 length, u32 flags (kEraseValidate)
  kCmdWrite = 0x0203,   // u64 address, u64 length, u32 flags (kWriteEraseFirst); stream to phone
  kCmdRead = 0x0204,    // u64 address, u64 length, u32 chunk (bytes per Data); stream to host
  kCmdFormat = 0x0205,  // u64 address, u64 length, u32 flags (kFormat*)
  kCmdEnableBoot = 0x0206,    // blob boot certificate
  kCmdDisconnect = 0x0207,    // u32 reset (1: the phone restarts into its boot ROM)
  kCmdPlanWrites = 0x0208,    // u32 count, count x (u64 address, u64 length): this session's writes
  kCmdCapabilities = 0x0209,  // u32 what the host can do (kCap*); reply: u32 what both will use

  // Download agent: parameter areas.
  kCmdOtpRead = 0x0301,        // u32 address, u32 length; reply: blob
  kCmdOtpWrite = 0x0302,       // u32 operation (OtpOperation), u32 address, blob
  kCmdAreaRead = 0x0303,       // u32 area (ParamArea); reply: blob
  kCmdAreaWrite = 0x0304,      // u32 area, blob
  kCmdSecurityRead = 0x0305,   // reply: u32 setting
  kCmdSecurityWrite = 0x0306,  // u32 setting

  // Download agent: memories.
  kCmdRamDetect = 0x0401,     // u32 word count, that many u32 EMI words (0: none)
  kCmdMemoryTest = 0x0402,    // MemoryTestRequest fields
  kCmdExceptionLog = 0x0403,  // text name; stream to host
};

// The boot ROM's start sequence: the host sends these bytes one at a time;
// the phone answers each with its complement. After the last answer both
// sides speak frames, with sequence numbers from 0.
constexpr uint8_t kStartSequence[4] = {0x4E, 0x52, 0x56, 0x21};

constexpr uint32_t kEraseValidate = 0x1;  // check every erased byte reads 0xFF
// Erase the blocks the range touches first, each at most once a session,
// keeping their bytes outside the range and the session's planned writes.
constexpr uint32_t kWriteEraseFirst = 0x1;
constexpr uint32_t kMaxPlanRanges = 1024;  // ranges of one PlanWrites
constexpr uint32_t kFormatWhole = 0x1;     // the whole flash, address and length ignored
constexpr uint32_t kFormatValidate = 0x2;

// What the two sides of a DA session can do beyond plain Data chunks; the
// host asks with Capabilities, and both use what both can do.
constexpr uint32_t kCapErasedChunks = 0x1;    // DataErased both ways
constexpr uint32_t kCapDeflatedChunks = 0x2;  // DataDeflated both ways
constexpr uint32_t kCapAll = kCapErasedChunks | kCapDeflatedChunks;

// True for the messages that carry a stream chunk.
inline bool IsStreamChunk(uint16_t command) {
  return command == kCmdData || command == kCmdDataErased || command == kCmdDataDeflated;
}

enum class CertKind : uint32_t { Certificate = 1, RootCertificate = 2 };
enum class ParamArea : uint32_t { SecRo = 1, CustPara = 2 };
enum class OtpOperation : uint32_t { Write = 0, WriteAndLock = 1, Lock = 2 };

// Storage kinds as HW_StorageType_E numbers them.
enum class StorageKind : uint32_t { Nor = 0, Nand = 1, Emmc = 2 };
// External RAM kinds of a detection result.
enum class RamKind : uint32_t { None = 0, Sram = 1, Dram = 2 };

// Memory test devices and kinds, as the Kolm memory-test record numbers them.
enum class MemoryDevice : uint32_t { NorFlash = 0, NandFlash = 1, Sram = 2, Dram = 3 };
enum class MemoryTestKind : uint32_t { Pattern = 1, IncDec = 2, AddressBus = 3, DataBus = 4 };

}  // namespace wire
