#include "norvane/kolm/files/binary_files.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "norvane/kolm/files/load_file.h"
#include "norvane/kolm/files/text.h"
#include "norvane/wire/crc.h"
#include "platform/norvane/kolm_status.h"
#include "platform/win/files.h"

namespace kolm {
namespace {

constexpr char kDaMagic[8] = {'N', 'V', 'D', 'A', 'G', 'E', 'N', 'T'};
constexpr char kImageMagic[8] = {'N', 'V', 'I', 'M', 'G', 'H', 'D', 'R'};
constexpr uint32_t kCertHeaderSize = 48;
constexpr uint32_t kMaxCertBody = 64 * 1024;

uint32_t GetU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string Field(const uint8_t* p, size_t n) {
  return FieldText(reinterpret_cast<const char*>(p), n);
}

void PutField(uint8_t* p, size_t n, const std::string& text) {
  std::memset(p, 0, n);
  std::memcpy(p, text.data(), text.size() < n - 1 ? text.size() : n - 1);
}

const char* CertMagic(CertKind kind) {
  static constexpr char kMagics[3][9] = {"NVAUTH01", "NVSCERT1", "NVROOTC1"};
  return kMagics[static_cast<int>(kind)];
}

int CertInvalid(CertKind kind) {
  switch (kind) {
    case CertKind::Auth:
      return S_AUTH_FILE_INVALID;
    case CertKind::Scert:
      return S_SEC_SCERT_ILLEGAL;
    case CertKind::RootCert:
      return S_ROOTCERT_FILE_INVALID;
  }
  return S_KOLM_ERROR;
}

int CertUnsupported(CertKind kind) {
  switch (kind) {
    case CertKind::Auth:
      return S_AUTH_VERSION_UNSUPPORTED;
    case CertKind::Scert:
      return S_SEC_SCERT_ILLEGAL;
    case CertKind::RootCert:
      return S_ROOTCERT_VERSION_UNSUPPORTED;
  }
  return S_KOLM_ERROR;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  struct stat st {};
  if (path.empty() || ::stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s.exists = true;
  s.size = static_cast<uint64_t>(st.st_size);
  s.mtime_ns = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

int ReadDaFile(const std::string& path, bool require_signature, DaFile* out) {
  *out = DaFile{};
  std::string native = NativePath(path);
  std::ifstream in(native, std::ios::binary);
  if (path.empty() || !in) return S_KOLM_FILE_OPEN_FAIL;
  out->path = path;
  out->stamp = StampOf(native);
  uint8_t header[kDaHeaderSize] = {};
  in.read(reinterpret_cast<char*>(header), kDaHeaderSize);
  size_t got = static_cast<size_t>(in.gcount());
  bool header_ok = got == kDaHeaderSize && std::memcmp(header, kDaMagic, 8) == 0 &&
                   GetU32(header + 8) == kDaHeaderSize &&
                   GetU32(header + 124) == wire::Crc32(header, 124);
  if (!header_ok) {
    if (require_signature) return S_DA_INVALID_FORMAT;
    // A test-mode DA: the whole file is its code.
    if (out->stamp.size == 0 || out->stamp.size > 0xFFFFFFFFull) return S_DA_INVALID_FORMAT;
    out->has_header = false;
    out->code_offset = 0;
    out->code_length = static_cast<uint32_t>(out->stamp.size);
  } else {
    if (GetU32(header + 12) != kDaFormatVersion) return S_DA_HEADER_VERSION_UNSUPPORTED;
    out->has_header = true;
    out->start_addr = GetU32(header + 16);
    out->code_offset = kDaHeaderSize;
    out->code_length = GetU32(header + 20);
    out->code_crc = GetU32(header + 24);
    out->version = Field(header + 28, 16);
    out->build_date = Field(header + 44, 32);
    out->target_chip = GetU32(header + 76);
    if (uint64_t{out->code_length} + kDaHeaderSize != out->stamp.size || out->code_length == 0) {
      return S_DA_INVALID_FORMAT;
    }
  }
  // Check the code's CRC, reading it in pieces.
  in.clear();
  in.seekg(out->code_offset);
  std::vector<uint8_t> buf(64 * 1024);
  uint32_t crc = 0;
  uint64_t left = out->code_length;
  while (left > 0) {
    size_t want = left < buf.size() ? static_cast<size_t>(left) : buf.size();
    in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(want));
    if (static_cast<size_t>(in.gcount()) != want) return S_DA_INVALID_FORMAT;
    crc = wire::Crc32(buf.data(), want, crc);
    left -= want;
  }
  if (out->has_header && crc != out->code_crc) return S_DA_INVALID_FORMAT;
  out->code_crc = crc;
  return S_DONE;
}

bool WriteDaFile(const std::string& path, uint32_t start_addr, const std::string& version,
                 const std::string& build_date, const std::vector<uint8_t>& code) {
  uint8_t header[kDaHeaderSize] = {};
  std::memcpy(header, kDaMagic, 8);
  PutU32(header + 8, kDaHeaderSize);
  PutU32(header + 12, kDaFormatVersion);
  PutU32(header + 16, start_addr);
  PutU32(header + 20, static_cast<uint32_t>(code.size()));
  PutU32(header + 24, wire::Crc32(code.data(), code.size()));
  PutField(header + 28, 13, version);
  PutField(header + 44, 32, build_date);
  PutU32(header + 76, UNKNOWN_BBCHIP_TYPE);
  PutU32(header + 124, wire::Crc32(header, 124));
  win::AtomicFileWriter out;
  return out.Open(NativePath(path)) && out.Write(header, kDaHeaderSize) &&
         out.Write(code.data(), code.size()) && out.Commit();
}

int ReadImageHeaders(const std::string& path, std::vector<BinHeaderInfo>* headers) {
  headers->clear();
  std::ifstream in(NativePath(path), std::ios::binary);
  if (path.empty() || !in) return S_KOLM_FILE_OPEN_FAIL;
  uint8_t fixed[kImageHeaderFixedSize] = {};
  in.read(reinterpret_cast<char*>(fixed), sizeof fixed);
  if (in.gcount() != sizeof fixed || std::memcmp(fixed, kImageMagic, 8) != 0 ||
      GetU32(fixed + 8) != 1) {
    return S_OMBRA_HEADER_NOT_FOUND;
  }
  uint32_t count = GetU32(fixed + 12);
  if (count == 0 || count > KOLM_MAX_BIN_HEADERS) return S_OMBRA_HEADER_NOT_FOUND;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t e[kImageHeaderEntrySize] = {};
    in.read(reinterpret_cast<char*>(e), sizeof e);
    if (in.gcount() != sizeof e) return S_OMBRA_HEADER_NOT_FOUND;
    BinHeaderInfo h{};
    CopyText(h.m_header_name, Field(e, 36));
    CopyText(h.m_header_sub_name, Field(e + 36, 72));
    h.m_header_word1 = GetU32(e + 108);
    h.m_header_word2 = GetU32(e + 112);
    h.m_begin_addr = GetU32(e + 116);
    h.m_length = GetU32(e + 120);
    h.m_magic = GetU32(e + 124);
    headers->push_back(h);
  }
  return S_DONE;
}

int ReadCertFile(const std::string& path, CertKind kind, CertFile* out) {
  *out = CertFile{};
  std::ifstream in(NativePath(path), std::ios::binary);
  if (path.empty() || !in) return S_KOLM_FILE_OPEN_FAIL;
  FileStamp stamp = StampOf(path);
  uint8_t header[kCertHeaderSize] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() != sizeof header || std::memcmp(header, CertMagic(kind), 8) != 0) {
    return CertInvalid(kind);
  }
  uint32_t version = GetU32(header + 8);
  uint32_t length = GetU32(header + 12);
  if (length > kMaxCertBody || stamp.size != uint64_t{kCertHeaderSize} + length + 4) {
    return CertInvalid(kind);
  }
  std::vector<uint8_t> body(length);
  in.read(reinterpret_cast<char*>(body.data()), length);
  uint8_t trailer[4] = {};
  in.read(reinterpret_cast<char*>(trailer), 4);
  if (in.gcount() != 4) return CertInvalid(kind);
  uint32_t crc = wire::Crc32(body.data(), body.size(), wire::Crc32(header, sizeof header));
  if (crc != GetU32(trailer)) return CertInvalid(kind);
  if (version != 1) return CertUnsupported(kind);
  out->path = path;
  out->version = version;
  out->custom_name = Field(header + 16, 32);
  out->body = std::move(body);
  return S_DONE;
}

bool WriteCertFile(const std::string& path, CertKind kind, const std::string& custom_name,
                   const std::vector<uint8_t>& body) {
  uint8_t header[kCertHeaderSize] = {};
  std::memcpy(header, CertMagic(kind), 8);
  PutU32(header + 8, 1);
  PutU32(header + 12, static_cast<uint32_t>(body.size()));
  PutField(header + 16, 32, custom_name);
  uint8_t trailer[4];
  PutU32(trailer, wire::Crc32(body.data(), body.size(), wire::Crc32(header, sizeof header)));
  win::AtomicFileWriter out;
  return out.Open(NativePath(path)) && out.Write(header, sizeof header) &&
         out.Write(body.data(), body.size()) && out.Write(trailer, 4) && out.Commit();
}

}  // namespace kolm
