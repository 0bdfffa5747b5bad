// The hardware panels after the phone accepted one of the Multi-Load loads.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/main_form_status.h"
#include "window_fixture.h"

namespace {

using HardwareStatusWindow = WindowFixture;

TEST_F(HardwareStatusWindow, TheAcceptedLoadIsMarkedSelectedAndListed) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadClick(nullptr);
  for (const std::string& scatter : {MakeLoad("a", "PROJ_A"), MakeLoad("b", "PROJ_B")}) {
    script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
    MainForm->AddaLoad1Click(nullptr);
  }
  ASSERT_EQ(g_MultiLoadTreeRoot->Count(), 2);
  MainForm->ListView1->Items()->Clear();

  ConnectResult report;
  std::memset(&report, 0, sizeof report);
  std::strcpy(report.m_chip_name, "QN418");
  report.m_ram_size = 65536;
  report.m_ram_type = RAM_TYPE_SRAM;
  report.m_dl_handle = g_LoadNodes[0].m_DlHandle;
  MainFormStatus& status = *MainForm->m_OperationStatus;
  status.ShowHardwareStatus(report, "chip", "ram", "details");

  vcl::TStatusPanels& panels = *status.m_HWStatus->Panels();
  EXPECT_EQ(panels[0]->Text(), "QN418");
  EXPECT_EQ(panels[1]->Text(), "512Kb SRAM");
  EXPECT_EQ(panels[2]->Text(), "Project: PROJ_A");
  vcl::TTreeNode* accepted = g_MultiLoadTreeRoot->Item(0);
  EXPECT_EQ(accepted->ImageIndex(), 2);
  EXPECT_EQ(accepted->SelectedIndex(), 2);
  EXPECT_TRUE(accepted->Selected());
  EXPECT_NE(g_MultiLoadTreeRoot->Item(1)->ImageIndex(), 2);
  EXPECT_EQ(MainForm->ListView1->Items()->Count(), 3);

  // A handle no load has marks nothing more.
  report.m_dl_handle = nullptr;
  status.ShowHardwareStatus(report, "chip", "ram", "details");
  EXPECT_NE(g_MultiLoadTreeRoot->Item(1)->ImageIndex(), 2);
}

}  // namespace
