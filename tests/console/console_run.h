#pragma once
// Runs console mode in this process against a virtual phone: a load made by
// the load maker, a phone served on a pty pair as COM N, configuration files
// assembled from short fragments, and the console's output captured.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_main.h"
#include "norvane/handset/test_phone.h"
#include "platform/norvane/kolm.h"
#include "platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"

#include "file_contents.h"
#include "test_folder.h"

namespace console_test {

// The program's arguments as main hands them over: its path, then `arguments`.
inline std::vector<std::string> ProgramArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"kestrin"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}

// Captures what is written to std::cout while it lives.
class CoutCapture {
 public:
  CoutCapture() : m_Old(std::cout.rdbuf(m_Buffer.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(m_Old); }
  std::string Text() const { return m_Buffer.str(); }

 private:
  std::ostringstream m_Buffer;
  std::streambuf* m_Old;
};

// A phone with 1 MiB of NOR flash in 4 KiB blocks.
inline handset::Profile SmallPhone() {
  handset::Profile p;
  p.functions = handset::AllFunctions();
  p.flash_size = 1u << 20;
  p.block_size = 4096;
  p.page_size = 512;
  p.flash_name = "NRV_NOR_64M_B";
  return p;
}

struct Image {
  std::string name;
  uint32_t begin = 0;
  std::string bytes;
};

class ConsoleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run's folder (test_folder.h): removed when the test passes.
    m_Dir = kestrin_test::FreshTestFolder();
    std::error_code ec;
    std::filesystem::create_directories(m_Dir + "/state", ec);
    setenv("XDG_STATE_HOME", (m_Dir + "/state").c_str(), 1);
    // A runtime folder of the test's own, so that tests that run side by
    // side never meet each other's windows.
    m_Runtime = std::make_unique<TempFolder>(SocketTempRoot(), "kestrin-console");
    ASSERT_FALSE(m_Runtime->path().empty());
    setenv("XDG_RUNTIME_DIR", m_Runtime->path().c_str(), 1);
  }

  void TearDown() override {
    m_Phone.reset();
    m_Runtime.reset();
  }

  // Serves a phone in a fresh folder as COM 7; `extraIni` (engineering
  // sections) follows the profile in its handset.ini.
  void StartPhone(const handset::Profile& profile = SmallPhone(), const std::string& extraIni = "",
                  const handset::PhoneServer::Options& server = {}) {
    std::string error;
    const std::string folder = m_Dir + "/phone";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ASSERT_TRUE(handset::SaveProfile(folder, profile, &error)) << error;
    if (!extraIni.empty()) {
      std::ofstream(folder + "/handset.ini", std::ios::app) << "\n" << extraIni << "\n";
    }
    handset::TestPhone::Options options;
    options.server = server;
    m_Phone = handset::TestPhone::Start(folder, options, &error);
    ASSERT_NE(m_Phone, nullptr) << error;
  }

  // Writes a load of `images` images into `folder` (below the test's).
  void MakeLoad(int images = 3, uint64_t total = 48 * 1024, const std::string& folder = "load",
                bool configFile = false, uint32_t seed = 1) {
    m_Load = mkload::LoadSpec{};
    m_Load.seed = seed;
    m_Load.certificates = true;
    m_Load.folder = m_Dir + "/" + folder;
    m_Load.config_file = configFile;
    if (configFile) m_Load.setting_file = "NRV_LOAD.cfg";
    m_Load.images = mkload::PlainImages(images, total);
    std::string error;
    ASSERT_TRUE(mkload::WriteLoad(m_Load, &error)) << error;
  }

  std::string LoadPath(const std::string& file) const { return m_Load.folder + "/" + file; }
  std::string DaPath() const { return LoadPath(m_Load.da_file); }
  std::string ScatterPath() const { return LoadPath(m_Load.setting_file); }

  // The images of the load with their flash addresses, as the library
  // resolves them.
  std::vector<Image> Images() const {
    std::vector<Image> images;
    RomSetting setting{};
    DL_HANDLE handle = nullptr;
    if (RomSetting_Load(ScatterPath().c_str(), &setting, 0) != 0) return images;
    DL_Create(&handle);
    DL_CreateROMEntries(handle, &setting);
    if (setting.m_version == 1) {
      DL_AutoLoadRomImagesByFile(handle, ScatterPath().c_str(), 3, 1);
    } else {
      DL_AutoLoadRomImages(handle);
    }
    uint16_t count = 0;
    DL_GetCount(handle, &count);
    std::vector<RomInfo> infos(std::max<uint16_t>(count, 1));
    DL_Rom_GetInfoAll(handle, infos.data(), static_cast<uint16_t>(infos.size()));
    for (uint16_t i = 0; i < count; ++i) {
      images.push_back({infos[i].m_name, infos[i].m_begin_addr, FileBytes(infos[i].m_filepath)});
    }
    DL_Rom_UnloadAll(handle);
    DL_Destroy(&handle);
    return images;
  }

  // `length` bytes of the phone's flash from `begin`.
  std::string Flash(uint32_t begin, size_t length) const {
    const std::string flash = FileBytes(m_Dir + "/phone/flash.bin");
    if (begin >= flash.size()) return std::string();
    return flash.substr(begin, length);
  }

  bool ImageInFlash(const Image& image) const {
    return !image.bytes.empty() && Flash(image.begin, image.bytes.size()) == image.bytes;
  }

  // The general setting of a configuration: the load's DA, the phone's
  // port, short time-outs; `extra` goes inside it.
  std::string General(const std::string& extra = "") const {
    const int com = m_Phone ? m_Phone->com() : 7;
    return "<general-setting>"
           "<download-agent-file-path>" +
           DaPath() +
           "</download-agent-file-path>"
           "<com-port>" +
           std::to_string(com) +
           "</com-port>"
           "<com-port-read-timeout>3000</com-port-read-timeout>"
           "<com-port-write-timeout>3000</com-port-write-timeout>" +
           extra + "</general-setting>";
  }

  // A download setting of the load's scatter file and the given images.
  std::string Download(const std::vector<std::string>& items, const std::string& extra = "",
                       const std::string& scatter = "") const {
    std::string list;
    for (const std::string& item : items) list += "<download-item>" + item + "</download-item>";
    return "<download-setting><scatter-file-path>" + (scatter.empty() ? ScatterPath() : scatter) +
           "</scatter-file-path><download-list>" + list + "</download-list>" + extra +
           "</download-setting>";
  }

  // A configuration file of `version` holding `settings`.
  std::string WriteConfig(const std::string& settings, const std::string& version = "4.0",
                          const std::string& name = "config.xml") const {
    const std::string path = m_Dir + "/" + name;
    std::string body = settings;
    if (version == "1.0") body = "<settings>" + settings + "</settings>";
    PutFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kestrin-config version=\"" +
                      version + "\">" + body + "</kestrin-config>\n");
    return path;
  }

  // Runs console mode with `arguments` after the program's path.
  int Run(const std::vector<std::string>& arguments) {
    CoutCapture capture;
    const int code = ConsoleModeMain(ProgramArguments(arguments));
    m_Output = capture.Text();
    return code;
  }

  bool Printed(const std::string& text) const { return m_Output.find(text) != std::string::npos; }

  std::string m_Dir;
  std::unique_ptr<TempFolder> m_Runtime;
  std::unique_ptr<handset::TestPhone> m_Phone;
  mkload::LoadSpec m_Load;
  std::string m_Output;
};

}  // namespace console_test
