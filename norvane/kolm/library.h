#pragma once
// The library's state: the objects behind the handles, the registry of live
// handles, the busy lock and the lock that guards them all.
//
// Every entry point takes the lock for as long as it touches handle state.
// A long operation marks the library busy for its whole run (OperationScope)
// and copies what it needs from the handles first; while it runs, every call
// that would change a handle answers S_KOLM_BUSY.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "norvane/kolm/files/binary_files.h"
#include "norvane/kolm/files/load_file.h"
#include "platform/norvane/kolm_records.h"
#include "platform/norvane/kolm_status.h"

namespace kolm {
// Each object behind a handle names its kind (kKind), so that a handle of
// one kind is never taken for another.
enum class HandleKind { Dl, DlList, Da, Rb, Auth, Scert, RootCert, Session };
}  // namespace kolm

struct RomEntryState {
  kolm::RegionEntry region;
  std::string bound_path;  // the file bound to the entry, as the caller named it
  kolm::FileStamp stamp;   // of that file when it was bound
  bool enable = true;
  bool loaded = false;
  bool in_error = false;
  uint32_t error_reason = 0;
  std::string error_text;
  std::vector<BinHeaderInfo> headers;
};

struct DlHandleObject {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Dl;
  bool has_load = false;
  kolm::LoadFile load;
  std::vector<RomEntryState> entries;
  uint32_t packet_length = 4096;
  int compare_project_id = 0;
  // Why the last DL_CreateROMEntries failed (0: it did not); a download of
  // a handle without a load answers it.
  int load_error = 0;
};

namespace kolm {
// What a call on a handle without a load answers: why its last load was
// refused, or that none was made.
inline int NoLoadStatus(const DlHandleObject& dl) {
  return dl.load_error != 0 ? dl.load_error : S_DL_FILE_NOT_LOADED;
}
}  // namespace kolm

struct DlHandleListObject {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::DlList;
  std::vector<DL_HANDLE> loads;
};

struct DaHandleObject {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Da;
  bool loaded = false;
  bool require_signature = true;
  kolm::DaFile da;
};

struct RbEntryState {
  std::string file;
  uint32_t addr = 0;
  uint32_t length = 0;
  bool enable = true;
  uint32_t read_flag = 0;
};

struct RbHandleObject {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Rb;
  std::vector<RbEntryState> entries;
  uint32_t packet_length = 4096;
};

struct CertHandleState {
  bool loaded = false;
  kolm::CertFile file;
};
struct AuthHandleObject : CertHandleState {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Auth;
};
struct ScertHandleObject : CertHandleState {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Scert;
};
struct RootCertHandleObject : CertHandleState {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::RootCert;
};

namespace kolm {
class Connection;
}

// An open session: the connection to the phone's running DA.
struct SessionObject {
  static constexpr kolm::HandleKind kKind = kolm::HandleKind::Session;
  kolm::Connection* connection = nullptr;  // owned
};

namespace kolm {

class Library {
 public:
  static Library& Get();

  std::mutex mu;
  bool busy = false;  // guarded by mu
  bool multi_memory = false;
  std::unordered_map<const void*, HandleKind> live;

  // The live object behind a handle of the given kind, or null. Needs mu.
  template <class T>
  T* Find(T* handle) {
    auto it = live.find(handle);
    if (handle == nullptr || it == live.end() || it->second != T::kKind) return nullptr;
    return handle;
  }

  template <class T>
  int Create(T** out) {
    if (out == nullptr) return S_KOLM_INVALID_ARGUMENTS;
    T* object = new T();
    live.emplace(object, T::kKind);
    *out = object;
    return 0;
  }

  template <class T>
  int Destroy(T** handle) {
    if (handle == nullptr) return S_KOLM_INVALID_ARGUMENTS;
    T* object = Find(*handle);
    if (object == nullptr) return S_KOLM_INVALID_HANDLE;
    live.erase(object);
    delete object;
    *handle = nullptr;
    return 0;
  }

  // Every live download list, for removing a destroyed load from them.
  std::vector<DlHandleListObject*> Lists();
};

// Holds the library lock; `busy()` tells whether a long operation runs.
class Guard {
 public:
  Guard() : lock_(Library::Get().mu) {}
  bool busy() const { return Library::Get().busy; }
  Library& lib() { return Library::Get(); }

 private:
  std::unique_lock<std::mutex> lock_;
};

// Marks the library busy for the life of the scope; status() is S_KOLM_BUSY
// when another long operation already runs.
class OperationScope {
 public:
  OperationScope();
  ~OperationScope();
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;
  int status() const { return status_; }

 private:
  int status_ = 0;
};

}  // namespace kolm
