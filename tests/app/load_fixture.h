#pragma once
// A load folder written by kestrin-mkload, the Kolm handles the window
// creates at start-up, and a scripted modal service that records every
// message box (an unexpected one fails the test).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/multi_load.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/scripted_modal_service.h"
#include "platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"

inline void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class LoadFixture : public testing::Test {
 protected:
  LoadFixture()
      : modal_([](const std::string& message) { ADD_FAILURE() << message; }), scoped_(modal_) {}

  // The tool state as the program starts with it, and the handles that
  // start-up creates.
  void SetUp() override {
    g_ToolState = {};
    ASSERT_EQ(DA_Create(&g_DaHandle), 0);
    ASSERT_EQ(RB_Create(&g_RbHandle), 0);
    ASSERT_EQ(DLList_Create(&g_DlHandleList), 0);
    ASSERT_EQ(DL_Create(&g_DefaultLoadNode.m_DlHandle), 0);
    Kolm_SetMultiMemoryMode(0);
  }

  void TearDown() override {
    while (!g_LoadNodes.empty()) DeleteLoadAt(g_LoadNodes.size() - 1);
    g_MultiLoadHistory.clear();
    g_DownloadHistory.clear();
    FreeParamBuffers(g_DefaultLoadNode.m_ParamConfig);
    DL_Destroy(&g_DefaultLoadNode.m_DlHandle);
    DA_Destroy(&g_DaHandle);
    RB_Destroy(&g_RbHandle);
    DLList_Destroy(&g_DlHandleList);
    g_ToolState = {};
  }

  // Writes a load into `name` under the test folder; returns its folder.
  std::string MakeLoad(const std::string& name, const std::string& project = "KESTRIN_SAMPLE",
                       bool config = false, int images = 3) {
    mkload::LoadSpec spec;
    spec.folder = dir_ / name;
    spec.project = project;
    spec.config_file = config;
    if (config) spec.setting_file = "NRV_LOAD.cfg";
    spec.images = mkload::PlainImages(images, 48 * 1024);
    std::string error;
    EXPECT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    return spec.folder;
  }
  static std::string Scatter(const std::string& folder) { return folder + "/NRV_SCATTER.txt"; }

  // Expects the next message box to show exactly `text`.
  void ExpectMessage(const std::string& text) {
    modal_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, text));
  }
  // Every message shown so far, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& q : modal_.Asked()) texts.push_back(q.text.str());
    return texts;
  }

  TempFolder dir_;
  vcl::ScriptedModalService modal_;
  vcl::ScopedModalService scoped_;
};
