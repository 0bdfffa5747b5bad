// Loads the parameter sets from any document the way the console's setting
// readers do (one key per element, nested names joined by "$", the download
// list as a list), then dumps them and fills every record from them. A bad
// value may raise a std::runtime_error; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_schema.h"
#include "params/download_parameter.h"
#include "params/engineering_parameters.h"
#include "params/format_parameter.h"
#include "params/general_parameter.h"
#include "platform/norvane/zelto.h"
#include "xml/document.h"

namespace {

void LoadKeys(KestrinParameter& set, const XML::Node& element, const std::string& prefix,
              int depth) {
  const size_t count = element.GetNumChildNodes();
  for (size_t i = 0; i < count; ++i) {
    XML::Node child = element.GetChildNode(i);
    const std::string name = child.GetName();
    if (name == "download-list") {
      std::vector<std::string> items;
      for (size_t j = 0; j < child.GetNumChildNodes(); ++j) {
        items.push_back(child.GetChildNode(j).GetText());
      }
      set["download-list$download-item"] = KestrinParameter::MakeArray(items);
    } else if (child.SelectNode("*", 0).IsNull() || depth > 3) {
      set[prefix + name] = child.GetValue(Variant::Kind::Text);
    } else {
      LoadKeys(set, child, prefix + name + "$", depth + 1);
    }
  }
}

template <typename Set>
void Load(Set& set, const XML::Node& root, const char* name) {
  set.Init();
  XML::Node element = root.SelectNode(name, 0);
  if (!element.IsNull()) LoadKeys(set, element, "", 0);
  std::ostringstream dump;
  try {
    set.Dump(dump);
  } catch (const std::runtime_error&) {
  }
}

template <typename Call>
void Try(Call call) {
  try {
    call();
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The "ERROR_ENUM_STRING: " lines go straight to the standard output.
  std::cout.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<XML::Document> doc;
  try {
    doc = XML::Document::FromText(std::string(reinterpret_cast<const char*>(data), size), "f.xml");
    doc->Validate(FuzzSchemaPath());
  } catch (const std::runtime_error&) {
    if (doc == nullptr) return 0;
  }
  const XML::Node root = doc->GetRootNode();

  GeneralKestrinParameter general;
  Load(general, root, "general-setting");
  Try([&] {
    ComPortSetting setting{};
    general.FillComPortSetting(setting);
  });
  Try([&] {
    ConnectArg arg{};
    general.FillConnectArg(arg, nullptr, nullptr, nullptr, nullptr);
  });
  Try([&] {
    ZeltoConnectArg arg{};
    general.FillZeltoConnectArg(arg, nullptr, nullptr, nullptr);
  });
  Try([&] {
    ZeltoUsbConnectArg arg{};
    general.FillZeltoUsbConnectArg(arg, nullptr, nullptr, nullptr);
  });

  DownloadKestrinParameter download;
  Load(download, root, "download-setting");
  Try([&] {
    DownloadArg arg{};
    DL_HANDLE handle = nullptr;
    download.FillDownloadArg(arg, handle);
  });

  FormatKestrinParameter format;
  Load(format, root, "format-setting");
  Try([&] {
    FormatArg arg{};
    format.FillFormatArg(arg);
  });

  BackupKestrinParameter backup;
  Load(backup, root, "backup-setting");
  Try([&] {
    ZeltoBackupArg arg{};
    backup.FillBackupArg(arg);
  });

  RestoreKestrinParameter restore;
  Load(restore, root, "restore-setting");
  Try([&] {
    ZeltoRestoreArg arg{};
    restore.FillRestoreArg(arg);
  });

  ResetToFactoryDefaultKestrinParameter reset;
  Load(reset, root, "reset-to-factory-default-setting");

  // Copies carry the same keys.
  GeneralKestrinParameter copy(general);
  if (copy.GetCount() != general.GetCount()) __builtin_trap();
  return 0;
}
