#pragma once
// The window application as start-up builds it, offscreen, in a fresh
// working folder with its own config and state folders, and a scripted
// modal service whose surprises fail the test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/tool_state.h"
#include "app/window_road.h"
#include "frontend/tavrin_form.h"
#include "frontend/velka_form.h"
#include "platform/vcl/vcl.h"
#include "platform/win/paths.h"
#include "platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"
#include "ui/main_form.h"

class WindowFixture : public testing::Test {
 protected:
  WindowFixture()
      : script_([](const std::string& message) { ADD_FAILURE() << message; }), scope_(script_) {}

  void SetUp() override {
    ASSERT_FALSE(root_folder_.path().empty()) << "no temporary folder";
    root_ = root_folder_.path();
    work_ = root_ + "/work";
    std::filesystem::create_directories(work_);
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(work_);
    // The button's pictures, which the window reads from images/ of the
    // folder it starts in, as the build puts them beside the sample preset.
    std::filesystem::copy(std::string(KESTRIN_BINARY_DIR) + "/bin/examples/images",
                          work_ + "/images");
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
    ResetToolState();
    vcl::EnsureQtApplication();
    app_ = std::make_unique<vcl::TApplication>();
  }

  void TearDown() override {
    if (MainForm != nullptr && !MainForm->m_Released) {
      vcl::TCloseAction action = vcl::caHide;
      g_Busy = 0;
      MainForm->FormClose(MainForm, action);
    }
    app_.reset();
    FormVelka = nullptr;
    FormTavrin = nullptr;
    MainForm = nullptr;
    std::filesystem::current_path(old_cwd_);
    // Empty, so that a test that starts over with SetUp finds it fresh; the
    // folder itself goes with the fixture.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }

  // The tool state as the program starts with it.
  static void ResetToolState() { g_ToolState = {}; }

  // The one-button window's preset under work/rom, and the DA in work/.
  void WritePreset() {
    std::string error;
    ASSERT_TRUE(mkload::WriteLoad(mkload::PresetSpec(work_ + "/rom"), &error)) << error;
    std::filesystem::copy_file(work_ + "/rom/NRV_AllInOne_DA.bin", work_ + "/NRV_AllInOne_DA.bin");
  }

  // A plain load under work/NAME; returns its scatter file.
  std::string MakeLoad(const std::string& name, const std::string& project) {
    mkload::LoadSpec spec;
    spec.folder = work_ + "/" + name;
    spec.project = project;
    spec.images = mkload::PlainImages(3, 48 * 1024);
    std::string error;
    EXPECT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    return spec.folder + "/NRV_SCATTER.txt";
  }

  // The first three forms of start-up, in their order.
  void CreateForms() {
    app_->Initialize();
    app_->SetTitle("VELKA云手机");
    app_->CreateForm(FormVelka);
    app_->CreateForm(FormTavrin);
    app_->CreateForm(MainForm);
  }

  // Every form of start-up, in its order, as the application creates them.
  void CreateAllForms() {
    app_->Initialize();
    CreateWindowForms(*app_);
  }

  static std::string SettingsText() {
    std::ifstream in(win::SettingsFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder root_folder_{TempRoot(), "kestrin-window"};
  std::string root_;
  std::string work_;
  std::filesystem::path old_cwd_;
  vcl::ScriptedModalService script_;
  vcl::ScopedModalService scope_;
  std::unique_ptr<vcl::TApplication> app_;
};
