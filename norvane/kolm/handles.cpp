// Creating and destroying handles, the DA handle, the certificate handles.
#include "norvane/kolm/debug_log.h"
#include "norvane/kolm/files/text.h"
#include "norvane/kolm/library.h"
#include "norvane/wire/da_body.h"
#include "platform/norvane/kolm.h"

using kolm::Guard;

namespace {

template <class T>
int CreateHandle(T** out) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  return g.lib().Create(out);
}

template <class T>
int DestroyHandle(T** handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  return g.lib().Destroy(handle);
}

template <class T>
int LoadCert(T* handle, const char* path, kolm::CertKind kind) {
  if (path == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  kolm::CertFile file;
  // Read outside the lock; the handle is checked again before it changes.
  int status = kolm::ReadCertFile(path, kind, &file);
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  T* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  kolm::Log("load certificate \"%s\": %d", path, status);
  if (status != S_DONE) return status;
  object->loaded = true;
  object->file = std::move(file);
  return S_DONE;
}

template <class T>
int UnloadCert(T* handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  T* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  object->loaded = false;
  object->file = kolm::CertFile{};
  return S_DONE;
}

void FillDaInfo(const DaHandleObject& da, DaInfo* info) {
  *info = DaInfo{};
  kolm::CopyText(info->m_filepath, da.da.path);
  info->m_start_addr = da.da.start_addr;
  info->m_code_length = da.da.code_length;
  info->m_code_crc = da.da.code_crc;
  kolm::CopyText(info->m_version, da.da.version);
  kolm::CopyText(info->m_build_date, da.da.build_date);
}

}  // namespace

int DL_Create(DL_HANDLE* handle) {
  return CreateHandle(handle);
}
int DA_Create(DA_HANDLE* handle) {
  return CreateHandle(handle);
}
int RB_Create(RB_HANDLE* handle) {
  return CreateHandle(handle);
}
int DLList_Create(DL_HANDLE_LIST* list) {
  return CreateHandle(list);
}
int AUTH_Create(AUTH_HANDLE* handle) {
  return CreateHandle(handle);
}
int SCERT_Create(SCERT_HANDLE* handle) {
  return CreateHandle(handle);
}
int ROOTCERT_Create(ROOTCERT_HANDLE* handle) {
  return CreateHandle(handle);
}

int DL_Destroy(DL_HANDLE* handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  if (handle == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  if (g.lib().Find(*handle) == nullptr) return S_KOLM_INVALID_HANDLE;
  // A destroyed load leaves every download list it was in.
  for (DlHandleListObject* list : g.lib().Lists()) {
    std::erase(list->loads, *handle);
  }
  return g.lib().Destroy(handle);
}
int DA_Destroy(DA_HANDLE* handle) {
  return DestroyHandle(handle);
}
int RB_Destroy(RB_HANDLE* handle) {
  return DestroyHandle(handle);
}
int DLList_Destroy(DL_HANDLE_LIST* list) {
  return DestroyHandle(list);
}
int AUTH_Destroy(AUTH_HANDLE* handle) {
  return DestroyHandle(handle);
}
int SCERT_Destroy(SCERT_HANDLE* handle) {
  return DestroyHandle(handle);
}
int ROOTCERT_Destroy(ROOTCERT_HANDLE* handle) {
  return DestroyHandle(handle);
}

// ------------------------------------------------------------------ DA

int DA_Load(DA_HANDLE handle, const char* path, int mode) {
  if (mode != DA_LOAD_TEST_MODE && mode != DA_LOAD_SIGNED && mode != DA_LOAD_RAW_CODE) {
    return S_KOLM_INVALID_ARGUMENTS;
  }
  const bool require_header = mode != DA_LOAD_RAW_CODE;
  std::string file = path != nullptr ? path : "";
  kolm::DaFile da;
  int status = kolm::ReadDaFile(file, require_header, &da);
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DaHandleObject* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  kolm::Log("DA_Load \"%s\" (mode %d): %d", file.c_str(), mode, status);
  if (status != S_DONE) return status;
  wire::PrepareDaSeal();  // the DA is sealed at every connect
  object->loaded = true;
  object->require_signature = require_header;
  object->da = std::move(da);
  return S_DONE;
}

int DA_Unload(DA_HANDLE handle) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DaHandleObject* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  object->loaded = false;
  object->da = kolm::DaFile{};
  return S_DONE;
}

int DA_IsReady(DA_HANDLE handle, DaInfo* info, int check_file) {
  Guard g;
  DaHandleObject* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  if (info != nullptr) FillDaInfo(*object, info);
  if (!object->loaded) return S_DL_FILE_NOT_LOADED;
  if (check_file != 0 && !(kolm::StampOf(object->da.path) == object->da.stamp)) {
    return S_DL_FILE_CHANGED;
  }
  return S_DONE;
}

int DA_GetInfo(DA_HANDLE handle, DaInfo* info) {
  if (info == nullptr) return S_KOLM_INVALID_ARGUMENTS;
  Guard g;
  DaHandleObject* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  FillDaInfo(*object, info);
  return object->loaded ? S_DONE : S_DL_FILE_NOT_LOADED;
}

int DA_SetStartAddr(DA_HANDLE handle, uint32_t start_addr) {
  Guard g;
  if (g.busy()) return S_KOLM_BUSY;
  DaHandleObject* object = g.lib().Find(handle);
  if (object == nullptr) return S_KOLM_INVALID_HANDLE;
  if (start_addr % 4 != 0) return S_KOLM_INVALID_ARGUMENTS;
  object->da.start_addr = start_addr;
  return S_DONE;
}

// -------------------------------------------------------- certificates

int AUTH_Load(AUTH_HANDLE handle, const char* path) {
  return LoadCert(handle, path, kolm::CertKind::Auth);
}
int AUTH_Unload(AUTH_HANDLE handle) {
  return UnloadCert(handle);
}
int SCERT_Load(SCERT_HANDLE handle, const char* path) {
  return LoadCert(handle, path, kolm::CertKind::Scert);
}
int SCERT_Unload(SCERT_HANDLE handle) {
  return UnloadCert(handle);
}
int ROOTCERT_Load(ROOTCERT_HANDLE handle, const char* path) {
  return LoadCert(handle, path, kolm::CertKind::RootCert);
}
int ROOTCERT_Unload(ROOTCERT_HANDLE handle) {
  return UnloadCert(handle);
}

int ROOTCERT_LoadFromDL(ROOTCERT_HANDLE handle, DL_HANDLE load) {
  std::string path;
  {
    Guard g;
    if (g.busy()) return S_KOLM_BUSY;
    DlHandleObject* dl = g.lib().Find(load);
    if (dl == nullptr || g.lib().Find(handle) == nullptr) return S_KOLM_INVALID_HANDLE;
    if (!dl->has_load || dl->load.rootcert.empty()) return S_ROOTCERT_FILE_REQUIRED;
    path = kolm::ResolveBeside(dl->load.folder, dl->load.rootcert);
  }
  return LoadCert(handle, path.c_str(), kolm::CertKind::RootCert);
}
