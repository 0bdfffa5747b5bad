#pragma once
// Helpers of the Kolm tests: a temporary folder, small files, and loads
// written by the load maker.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "file_contents.h"
#include "platform/norvane/kolm.h"
#include "platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace kolm_test {

// Names a case by its description.
template <class Param>
std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  return CaseName(info.param.what);
}

using TempFolder = ::TempFolder;

// A load of `images` images sharing `total` bytes, written into `folder`.
inline mkload::LoadSpec WriteSampleLoad(const std::string& folder, int images = 3,
                                        uint64_t total = 96 * 1024,
                                        const std::string& project = "KESTRIN_SAMPLE",
                                        bool config = false) {
  mkload::LoadSpec spec;
  spec.folder = folder;
  spec.project = project;
  spec.config_file = config;
  if (config) spec.setting_file = "NRV_LOAD.cfg";
  spec.certificates = true;
  spec.images = mkload::PlainImages(images, total);
  std::string error;
  if (!mkload::WriteLoad(spec, &error)) std::abort();
  return spec;
}

// Parses a scatter or config file into a new download handle, with its
// images bound. The handle is null when a step failed; `status` says which.
struct LoadedHandle {
  DL_HANDLE handle = nullptr;
  int status = 0;
  ~LoadedHandle() {
    if (handle != nullptr) DL_Destroy(&handle);
  }
};

inline void LoadInto(LoadedHandle* out, const std::string& setting_file, bool auto_load = true) {
  RomSetting setting{};
  out->status = RomSetting_Load(setting_file.c_str(), &setting, 0);
  if (out->status != 0) return;
  DL_Create(&out->handle);
  out->status = DL_CreateROMEntries(out->handle, &setting);
  if (out->status == 0 && auto_load) out->status = DL_AutoLoadRomImages(out->handle);
}

}  // namespace kolm_test
