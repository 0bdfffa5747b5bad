#include <atomic>

#include "app/multi_load.h"
#include "window_fixture.h"

namespace {

// A worker that keeps calling the main thread until it is asked to stop,
// as a long operation does with its progress.
class ChattyWorker : public vcl::TThread {
 public:
  explicit ChattyWorker(std::atomic<int>& calls) : vcl::TThread(true), calls_(calls) {
    SetFreeOnTerminate(true);
  }

 protected:
  void Execute() override {
    g_Busy = 1;
    while (g_StopFlag != STOP_REQUEST_VALUE) Synchronize([this] { ++calls_; });
    g_Busy = 0;
    vcl::WakeSynchronizeWaiters();
  }

 private:
  std::atomic<int>& calls_;
};

using StartUp = WindowFixture;

TEST_F(StartUp, TheVelkaWindowIsTheMainFormAndTheMainWindowStaysHidden) {
  WritePreset();
  CreateForms();
  EXPECT_EQ(app_->MainForm(), FormVelka);
  EXPECT_EQ(app_->Forms(2), MainForm);
  EXPECT_FALSE(MainForm->Visible());
  EXPECT_EQ(FormVelka->Caption(), "VELKA云手机");
  EXPECT_FALSE(app_->Terminated());
}

TEST_F(StartUp, ThePresetBecomesTheLoadOfTheMainWindow) {
  WritePreset();
  CreateForms();
  const std::string scatter = work_ + "/rom/HOLVEN60M_WAP_11B_BB.cfg";
  ASSERT_EQ(g_DownloadHistory.size(), 1u);
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, scatter.c_str());
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, scatter.c_str());
  EXPECT_EQ(MainForm->ed_LinkMapFile->Text(), scatter.c_str());
  EXPECT_EQ(MainForm->ed_DA_File->Text(), (work_ + "/NRV_AllInOne_DA.bin").c_str());
  ASSERT_EQ(MainForm->ListView1->Items()->Count(), 4);
  EXPECT_EQ(MainForm->ListView1->Items()->Item(2)->Caption(), "ROM");
  EXPECT_EQ(MainForm->ListView1->Items()->Item(2)->SubItems()->Strings(3),
            (work_ + "/rom/ROM").c_str());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(MainForm->ListView1->Items()->Item(i)->Checked()) << i;
  EXPECT_EQ(g_DefaultLoadNode.m_ParamConfig.m_gpio_gps_power_pin, 0xFFFFu);
}

TEST_F(StartUp, WithoutSettingsTheBaudRateIs921600AndPacketsAre4K) {
  WritePreset();
  CreateForms();
  EXPECT_EQ(g_BaudrateIndex, 1);
  EXPECT_EQ(g_PacketLength, 4096);
  EXPECT_TRUE(MainForm->mi_921600->Checked());
  EXPECT_TRUE(MainForm->PL_Items[2]->Checked());
  EXPECT_EQ(MainForm->sb_Main->Panels()->Items(2)->Text(), "COM1");
  EXPECT_EQ(MainForm->sb_Main->Panels()->Items(3)->Text(), "921600 bps");
  EXPECT_TRUE(MainForm->NoMultiLoad->Checked());
  EXPECT_FALSE(MainForm->TreeView1->Visible());
  EXPECT_EQ(g_MultiLoadTreeRoot->Text(), "Multi-Load");
  EXPECT_EQ(g_CurrentLoadNode, &g_DefaultLoadNode);
}

TEST_F(StartUp, AMissingPresetIsToldAndEndsTheApplicationAfterStartUp) {
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "ROM文件不存在!"));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Failed to load DA "));
  CreateForms();
  EXPECT_TRUE(app_->Terminated());
  // The rest of start-up still ran.
  EXPECT_NE(g_DaHandle, nullptr);
  EXPECT_TRUE(MainForm->mi_921600->Checked());
  EXPECT_EQ(script_.Asked().size(), 2u);
}

using Closing = WindowFixture;

TEST_F(Closing, ReleasesTheHandlesSavesAndEndsTheApplication) {
  WritePreset();
  CreateForms();
  vcl::TCloseAction action = vcl::caHide;
  MainForm->FormClose(MainForm, action);
  EXPECT_EQ(g_DaHandle, nullptr);
  EXPECT_EQ(g_RbHandle, nullptr);
  EXPECT_EQ(g_DefaultLoadNode.m_DlHandle, nullptr);
  EXPECT_EQ(g_DlHandleList, nullptr);
  EXPECT_EQ(g_AuthHandle, nullptr);
  EXPECT_TRUE(app_->Terminated());
  EXPECT_NE(SettingsText().find("[DL_HISTORY_0]"), std::string::npos);
}

TEST_F(Closing, WhileBusyAndAnsweredNoNothingIsTouched) {
  WritePreset();
  CreateForms();
  std::atomic<int> calls{0};
  (new ChattyWorker(calls))->Resume();
  vcl::ServeSynchronizeUntil([&] { return calls > 0; });

  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDNO, "There is still an ongoing operation. Do you really want to exit?"));
  vcl::TCloseAction action = vcl::caHide;
  MainForm->FormClose(MainForm, action);
  EXPECT_EQ(action, vcl::caNone);
  EXPECT_NE(g_DaHandle, nullptr);
  EXPECT_EQ(g_Busy, 1);
  EXPECT_FALSE(app_->Terminated());
  EXPECT_EQ(script_.Asked().back().caption, "Kestrin");

  g_StopFlag = STOP_REQUEST_VALUE;
  vcl::WaitForRunningThreads();
}

TEST_F(Closing, WhileBusyAndAnsweredYesStopsTheRunAndWaitsBeforeReleasing) {
  WritePreset();
  CreateForms();
  std::atomic<int> calls{0};
  (new ChattyWorker(calls))->Resume();
  vcl::ServeSynchronizeUntil([&] { return calls > 0; });

  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDYES));
  vcl::TCloseAction action = vcl::caHide;
  MainForm->FormClose(MainForm, action);
  EXPECT_EQ(vcl::TThread::RunningCount(), 0);
  EXPECT_EQ(g_Busy, 0);
  EXPECT_EQ(g_DaHandle, nullptr);
  EXPECT_TRUE(app_->Terminated());
}

TEST_F(Closing, TheOneButtonWindowsCloseStopsARunningOperationToo) {
  WritePreset();
  CreateForms();
  std::atomic<int> calls{0};
  (new ChattyWorker(calls))->Resume();
  vcl::ServeSynchronizeUntil([&] { return calls > 0; });
  FormVelka->m_Updating = true;
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDYES, "当前正在刷机, 是否退出?"));
  FormVelka->bgCloseClick(FormVelka);
  EXPECT_EQ(vcl::TThread::RunningCount(), 0);
  EXPECT_TRUE(app_->Terminated());
}

using MultiLoadWindow = WindowFixture;

TEST_F(MultiLoadWindow, TreeLoadsAndHistoryStayInStep) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadClick(nullptr);
  ASSERT_TRUE(MainForm->TreeView1->Visible());
  EXPECT_EQ(g_CurrentLoadNode, nullptr);

  const std::string a = MakeLoad("a", "PROJ_A");
  const std::string b = MakeLoad("b", "PROJ_B");
  for (const std::string& scatter : {a, b}) {
    script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
    MainForm->AddaLoad1Click(nullptr);
  }
  ASSERT_EQ(g_MultiLoadTreeRoot->Count(), 2);
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(0)->Text(), "PROJ_A");
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(1)->Text(), "PROJ_B");
  EXPECT_EQ(g_CurrentLoadNode, &g_LoadNodes[1]);
  EXPECT_EQ(MainForm->ListView1->Items()->Count(), 3);

  // The same project again is refused; the tree keeps its two loads.
  script_.Expect(vcl::ScriptedAnswer::File(MakeLoad("a2", "PROJ_A").c_str()));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Load for PROJ_A "));
  MainForm->AddaLoad1Click(nullptr);
  EXPECT_EQ(g_MultiLoadTreeRoot->Count(), 2);
  EXPECT_EQ(g_LoadNodes.size(), 2u);

  // Re-opening the first load keeps its place.
  MainForm->TreeView1->SetSelected(g_MultiLoadTreeRoot->Item(0));
  script_.Expect(vcl::ScriptedAnswer::File(MakeLoad("c", "PROJ_C").c_str()));
  MainForm->FileOpenLinkMapExecute(nullptr);
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(0)->Text(), "PROJ_C");
  EXPECT_EQ(g_MultiLoadHistory.front().m_Scatter, (work_ + "/c/NRV_SCATTER.txt").c_str());
  EXPECT_EQ(g_CurrentLoadNode, &g_LoadNodes[0]);

  // Deleting the selected load.
  MainForm->DeleteaLoad1Click(nullptr);
  ASSERT_EQ(g_MultiLoadTreeRoot->Count(), 1);
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(0)->Text(), "PROJ_B");
  EXPECT_EQ(g_MultiLoadHistory.size(), 1u);
  EXPECT_EQ(g_CurrentLoadNode, nullptr);
  EXPECT_EQ(MainForm->ListView1->Items()->Count(), 0);
}

TEST_F(MultiLoadWindow, WithTheRootSelectedTheScatterActionAsksForALoad) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadClick(nullptr);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Please choose a load first."));
  MainForm->FileOpenLinkMapExecute(nullptr);
}

TEST_F(MultiLoadWindow, ALoadsOfTheLastRunAreRestoredAtStartUp) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadClick(nullptr);
  for (const char* project : {"P1", "P2"}) {
    script_.Expect(vcl::ScriptedAnswer::File(MakeLoad(project, project).c_str()));
    MainForm->AddaLoad1Click(nullptr);
  }
  vcl::TCloseAction action = vcl::caHide;
  MainForm->FormClose(MainForm, action);
  app_.reset();
  ResetToolState();

  app_ = std::make_unique<vcl::TApplication>();
  CreateForms();
  EXPECT_EQ(g_MultiLoadOption, 1);
  EXPECT_TRUE(MainForm->MultiLoad->Checked());
  ASSERT_EQ(g_MultiLoadTreeRoot->Count(), 2);
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(1)->Text(), "P2");
  EXPECT_EQ(g_LoadNodes.size(), 2u);
  EXPECT_EQ(g_MultiLoadHistory.size(), 2u);
}

using HistoryMenu = WindowFixture;

TEST_F(HistoryMenu, ListsTheHistoryAndReloadsTheChosenEntryFirst) {
  WritePreset();
  CreateForms();
  const std::string other = MakeLoad("other", "OTHER");
  DownloadSet set;
  set.m_Scatter = other.c_str();
  for (const char* name : {"BOOTLOADER.bin", "ROM.bin", "IMAGE_2.bin"}) {
    set.m_BinFiles.push_back({(work_ + "/other/" + name).c_str(), true});
  }
  g_DownloadHistory.push_back(set);

  MainForm->File1Click(nullptr);
  EXPECT_TRUE(MainForm->m_DL_History[0]->Visible());
  EXPECT_TRUE(MainForm->m_DL_History[1]->Visible());
  EXPECT_FALSE(MainForm->m_DL_History[2]->Visible());
  EXPECT_EQ(MainForm->m_DL_History[1]->Caption(), ("2: " + other).c_str());

  MainForm->OnDownloadHistoryClick(MainForm->m_DL_History[1]);
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, other.c_str());
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, other.c_str());
  EXPECT_EQ(MainForm->ListView1->Items()->Count(), 3);
  EXPECT_EQ(MainForm->ed_LinkMapFile->Text(), other.c_str());
}

TEST_F(HistoryMenu, AnEntryThatFailsToReloadLeavesTheHistory) {
  WritePreset();
  CreateForms();
  DownloadSet gone;
  gone.m_Scatter = (work_ + "/gone.txt").c_str();
  g_DownloadHistory.push_front(gone);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Scatter: "));
  MainForm->File1Click(nullptr);
  MainForm->OnDownloadHistoryClick(MainForm->m_DL_History[0]);
  ASSERT_EQ(g_DownloadHistory.size(), 1u);
  EXPECT_NE(g_DownloadHistory.front().m_Scatter, gone.m_Scatter);
}

using ImageList = WindowFixture;

TEST_F(ImageList, UncheckingARowDisablesItsImage) {
  WritePreset();
  CreateForms();
  vcl::TListItem* rom = MainForm->ListView1->Items()->Item(2);
  rom->SetChecked(false);
  RomInfo info{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 2, &info), 0);
  EXPECT_EQ(info.m_enable, 0u);
  // Checking one boot-loader row enables them all.
  MainForm->ListView1->Items()->Item(0)->SetChecked(false);
  MainForm->ListView1->Items()->Item(1)->SetChecked(false);
  MainForm->ListView1->Items()->Item(1)->SetChecked(true);
  EXPECT_TRUE(MainForm->ListView1->Items()->Item(0)->Checked());
  EXPECT_FALSE(MainForm->ListView1->Items()->Item(2)->Checked());
}

}  // namespace

namespace {

using ImageFile = WindowFixture;

TEST_F(ImageFile, ClickingASelectedRowLoadsAnotherFileForIt) {
  WritePreset();
  CreateForms();
  const std::string other = work_ + "/VIVA_NEW";
  std::ofstream(other) << std::string(1024, 'v');
  MainForm->ListView1->SetSelected(MainForm->ListView1->Items()->Item(3));
  script_.Expect(vcl::ScriptedAnswer::File(other.c_str()));
  MainForm->ListView1Click(MainForm->ListView1);
  RomInfo info{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 3, &info), 0);
  EXPECT_EQ(std::string(info.m_filepath), other);
  EXPECT_EQ(MainForm->ListView1->Items()->Item(3)->SubItems()->Strings(3), other.c_str());
  EXPECT_EQ(MainForm->m_ScatterFolder, work_.c_str());
}

TEST_F(ImageFile, AFileTooLargeForItsRegionIsNamedInTheMessage) {
  WritePreset();
  CreateForms();
  const std::string big = work_ + "/BIG";
  std::ofstream(big) << std::string(1024 * 1024, 'b');
  MainForm->ListView1->SetSelected(MainForm->ListView1->Items()->Item(3));
  script_.Expect(vcl::ScriptedAnswer::File(big.c_str()));
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, ("\"" + big + "\" is too large and causes regions to overlap!").c_str()));
  MainForm->ListView1Click(MainForm->ListView1);
  RomInfo info{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 3, &info), 0);
  EXPECT_EQ(std::string(info.m_filepath), work_ + "/rom/VIVA");
}

}  // namespace

namespace {

using LoadMessages = WindowFixture;

TEST_F(LoadMessages, ImagesInErrorAreListedInOneItemFailedBox) {
  WritePreset();
  CreateForms();
  const std::string scatter = MakeLoad("broken", "BROKEN");
  std::filesystem::remove(work_ + "/broken/ROM.bin");
  std::filesystem::remove(work_ + "/broken/IMAGE_2.bin");
  script_.Expect(vcl::ScriptedAnswer::File(scatter.c_str()));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Item[2] ROM: "));
  MainForm->FileOpenLinkMapExecute(nullptr);
  const auto& box = script_.Asked().back();
  EXPECT_EQ(box.caption, "Item Failed");
  EXPECT_GT(box.text.Pos("Item[3] IMAGE_2: "), 0);
  EXPECT_EQ(MainForm->ListView1->Items()->Item(1)->Caption(), "Error:ROM");
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, scatter.c_str());
  EXPECT_EQ(MainForm->m_LastScatterDialogFolder, (work_ + "/broken").c_str());
}

using MultiLoadModes = WindowFixture;

TEST_F(MultiLoadModes, SwitchingTheKindAsksBeforeDroppingTheLoads) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadWithMMAAClick(nullptr);
  EXPECT_EQ(g_MultiLoadTreeRoot->Text(), "Multi-Load (Multi-Memory)");
  EXPECT_EQ(g_MultiMemory, 1);
  script_.Expect(vcl::ScriptedAnswer::File(MakeLoad("a", "A").c_str()));
  MainForm->AddaLoad1Click(nullptr);
  ASSERT_EQ(g_LoadNodes.size(), 1u);

  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDCANCEL, "This action will clear the load lists in MultiLoad With Multi-Memory."));
  MainForm->MultiLoadClick(nullptr);
  EXPECT_TRUE(MainForm->MultiLoadWithMMAA->Checked());
  EXPECT_EQ(g_LoadNodes.size(), 1u);

  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK));
  MainForm->MultiLoadClick(nullptr);
  EXPECT_TRUE(MainForm->MultiLoad->Checked());
  EXPECT_EQ(g_MultiLoadOption, 1);
  EXPECT_EQ(g_MultiMemory, 0);
  EXPECT_TRUE(g_LoadNodes.empty());
  EXPECT_TRUE(g_MultiLoadHistory.empty());
  EXPECT_EQ(g_MultiLoadTreeRoot->Count(), 0);
  EXPECT_EQ(g_MultiLoadTreeRoot->Text(), "Multi-Load");

  // Clicking the checked kind again goes back to a single load.
  MainForm->MultiLoadClick(nullptr);
  EXPECT_TRUE(MainForm->NoMultiLoad->Checked());
  EXPECT_EQ(g_CurrentLoadNode, &g_DefaultLoadNode);
  EXPECT_FALSE(MainForm->TreeView1->Visible());
}

TEST_F(MultiLoadModes, NeedTheChipVersionCheck) {
  WritePreset();
  CreateForms();
  g_CheckEcoVersion = 0;
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK,
      "Enable the Check Baseband Chip HW Version field (in Baseband Chip Options) to "
      "use this feature."));
  MainForm->MultiLoadClick(nullptr);
  EXPECT_FALSE(MainForm->MultiLoad->Checked());
  EXPECT_EQ(g_MultiLoadOption, 0);
  g_CheckEcoVersion = 1;
}

}  // namespace

namespace {

using MultiLoadHistoryMenu = WindowFixture;

TEST_F(MultiLoadHistoryMenu, AHistoryItemBecomesANewLoadOrIsToldItCannotParse) {
  WritePreset();
  CreateForms();
  MainForm->MultiLoadClick(nullptr);
  const std::string bad = work_ + "/bad.txt";
  std::ofstream(bad) << "NORVANE-SCATTER 1\nnot a key\n";
  g_DownloadHistory.push_back({bad.c_str(), {}});

  MainForm->File1Click(nullptr);
  MainForm->OnDownloadHistoryClick(MainForm->m_DL_History[0]);  // the preset
  ASSERT_EQ(g_MultiLoadTreeRoot->Count(), 1);
  EXPECT_EQ(g_MultiLoadTreeRoot->Item(0)->Text(), "HOLVEN60M_WAP_11B");

  MainForm->File1Click(nullptr);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Invalid scatter/config file"));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Fail to parse scatter file.\n"));
  MainForm->OnDownloadHistoryClick(MainForm->m_DL_History[1]);
  EXPECT_EQ(g_MultiLoadTreeRoot->Count(), 1);
  EXPECT_EQ(g_LoadNodes.size(), 1u);
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, bad.c_str());
}

}  // namespace
