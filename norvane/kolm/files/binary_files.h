#pragma once
// The binary files of a load (see norvane/FORMATS.md): the DA file, the bin
// headers of an image, and the authentication, certificate and
// root-certificate files.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/norvane/kolm_records.h"

namespace kolm {

// What identifies a file's contents cheaply: size and modification time.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// ------------------------------------------------------------------- DA

constexpr uint32_t kDaHeaderSize = 128;
constexpr uint32_t kDaFormatVersion = 1;
constexpr uint32_t kDaDefaultStartAddr = 0x40000800;

struct DaFile {
  std::string path;
  FileStamp stamp;
  bool has_header = false;  // false: a test-mode DA taken whole
  uint32_t start_addr = kDaDefaultStartAddr;
  uint32_t code_offset = 0;
  uint32_t code_length = 0;
  uint32_t code_crc = 0;
  uint32_t target_chip = UNKNOWN_BBCHIP_TYPE;  // 255: any chip
  std::string version;
  std::string build_date;
};

// Status 0, S_KOLM_FILE_OPEN_FAIL, S_DA_INVALID_FORMAT (no valid header or a
// damaged code) or S_DA_HEADER_VERSION_UNSUPPORTED.
int ReadDaFile(const std::string& path, bool require_signature, DaFile* out);

// Writes a DA file (used by the load maker and the tests).
bool WriteDaFile(const std::string& path, uint32_t start_addr, const std::string& version,
                 const std::string& build_date, const std::vector<uint8_t>& code);

// --------------------------------------------------------- image headers

constexpr uint32_t kImageHeaderFixedSize = 16;
constexpr uint32_t kImageHeaderEntrySize = 128;

// Reads the bin headers at the start of an image. Status 0 (headers
// filled), S_KOLM_FILE_OPEN_FAIL or S_OMBRA_HEADER_NOT_FOUND.
int ReadImageHeaders(const std::string& path, std::vector<BinHeaderInfo>* headers);

// ------------------------------------------------------ certificate files

enum class CertKind { Auth, Scert, RootCert };

struct CertFile {
  std::string path;
  uint32_t version = 0;
  std::string custom_name;
  std::vector<uint8_t> body;
};

// Status 0, S_KOLM_FILE_OPEN_FAIL, or the kind's invalid-file and
// unsupported-version codes.
int ReadCertFile(const std::string& path, CertKind kind, CertFile* out);
bool WriteCertFile(const std::string& path, CertKind kind, const std::string& custom_name,
                   const std::vector<uint8_t>& body);

}  // namespace kolm
