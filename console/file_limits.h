#pragma once
// The largest file console mode reads, or lets a library read, for each
// kind of file a configuration or the command line names. Each is far above
// what a real file of its kind holds, and far below what would exhaust the
// memory of the machine.

#include <cstdint>

namespace ConsoleMode {

inline constexpr uint64_t kMaxConfigurationFileBytes = 64u << 20;  // the XML layer's own limit
inline constexpr uint64_t kMaxDownloadAgentBytes = 64u << 20;
inline constexpr uint64_t kMaxScatterFileBytes = 4u << 20;
inline constexpr uint64_t kMaxCertificateFileBytes = 1u << 20;  // authentication and certificates
inline constexpr uint64_t kMaxBackupIniBytes = 1u << 20;
inline constexpr uint64_t kMaxSecureRoBytes = 1u << 20;

}  // namespace ConsoleMode
