#include "app/multi_load.h"

#include "app/loads.h"
#include "load_fixture.h"

namespace {

class MultiLoadModel : public LoadFixture {
 protected:
  // A node loaded from a new load folder with its own handle.
  MultiLoadNode LoadedNode(const std::string& name, const std::string& project) {
    MultiLoadNode node;
    EXPECT_EQ(DL_Create(&node.m_DlHandle), 0);
    const std::string scatter = Scatter(MakeLoad(name, project));
    EXPECT_TRUE(LoadScatterOrConfigFile(scatter.c_str(), true, node));
    node.m_ScatterPath = scatter.c_str();
    return node;
  }
  static uint16_t ListCount() {
    uint16_t count = 0;
    DLList_GetCount(g_DlHandleList, &count);
    return count;
  }
  static std::vector<std::string> HistoryScatters() {
    std::vector<std::string> scatters;
    for (const DownloadSet& set : g_MultiLoadHistory) scatters.push_back(set.m_Scatter.str());
    return scatters;
  }
  static std::vector<std::string> NodeScatters() {
    std::vector<std::string> scatters;
    for (const MultiLoadNode& node : g_LoadNodes) scatters.push_back(node.m_ScatterPath.str());
    return scatters;
  }
};

TEST_F(MultiLoadModel, AddingKeepsNodesHandlesAndHistoryInStep) {
  for (const char* project : {"P1", "P2", "P3"}) {
    ASSERT_EQ(AddLoadToMultiLoad(LoadedNode(project, project)), 0);
  }
  EXPECT_EQ(g_LoadNodes.size(), 3u);
  EXPECT_EQ(ListCount(), 3);
  EXPECT_EQ(HistoryScatters(), NodeScatters());
  EXPECT_EQ(g_MultiLoadHistory.back().m_BinFiles.size(), 3u);
}

TEST_F(MultiLoadModel, TheCurrentLoadFollowsItsElementWhenTheVectorGrows) {
  ASSERT_EQ(AddLoadToMultiLoad(LoadedNode("a", "A")), 0);
  g_CurrentLoadNode = &g_LoadNodes[0];
  g_SelectedLoadNode = &g_LoadNodes[0];
  const AnsiString scatter = g_LoadNodes[0].m_ScatterPath;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "p" + std::to_string(i);
    ASSERT_EQ(AddLoadToMultiLoad(LoadedNode(name, name)), 0);
  }
  EXPECT_EQ(g_CurrentLoadNode, &g_LoadNodes[0]);
  EXPECT_EQ(g_SelectedLoadNode, &g_LoadNodes[0]);
  EXPECT_EQ(g_CurrentLoadNode->m_ScatterPath, scatter);
}

TEST_F(MultiLoadModel, ADuplicateProjectIsRefusedAndChangesNothing) {
  ASSERT_EQ(AddLoadToMultiLoad(LoadedNode("a", "SAME")), 0);
  MultiLoadNode twin = LoadedNode("b", "SAME");
  const int status = AddLoadToMultiLoad(twin);
  EXPECT_TRUE(status == S_DL_LIST_SAME_FLASH_ID || status == S_DL_LIST_SAME_BB_CHIP_VERSION)
      << status;
  EXPECT_EQ(g_LoadNodes.size(), 1u);
  EXPECT_EQ(g_MultiLoadHistory.size(), 1u);
  EXPECT_EQ(ListCount(), 1);

  AnsiString project, flash_name, flash_id, caption;
  const int id_result = BuildLoadCaption(twin, &project, &flash_name, &flash_id, &caption);
  ExpectMessage("already exists!");
  ShowDuplicateLoadMessage(status, id_result, project, flash_name, flash_id);
  EXPECT_EQ(Messages().back().rfind("Load for SAME ", 0), 0u) << Messages().back();
  DL_Destroy(&twin.m_DlHandle);
}

TEST_F(MultiLoadModel, ReopeningReplacesTheLoadInPlace) {
  for (const char* project : {"P1", "P2", "P3"}) {
    ASSERT_EQ(AddLoadToMultiLoad(LoadedNode(project, project)), 0);
  }
  const DL_HANDLE old_handle = g_LoadNodes[1].m_DlHandle;
  MultiLoadNode fresh = LoadedNode("new", "P2_NEW");
  ASSERT_EQ(ReplaceLoadAt(1, fresh), 0);
  EXPECT_EQ(g_LoadNodes[1].m_DlHandle, fresh.m_DlHandle);
  EXPECT_EQ(g_LoadNodes[1].m_ScatterPath, fresh.m_ScatterPath);
  EXPECT_EQ(HistoryScatters(), NodeScatters());
  EXPECT_EQ(ListCount(), 3);
  // The old handle is gone from the library, the fresh one is in the list.
  uint16_t count = 0;
  EXPECT_NE(DL_GetCount(old_handle, &count), 0);
  EXPECT_NE(DLList_Add(g_DlHandleList, fresh.m_DlHandle), 0);
}

TEST_F(MultiLoadModel, ReopeningWithAnotherLoadsProjectKeepsTheOldLoad) {
  ASSERT_EQ(AddLoadToMultiLoad(LoadedNode("a", "A")), 0);
  ASSERT_EQ(AddLoadToMultiLoad(LoadedNode("b", "B")), 0);
  const DL_HANDLE kept = g_LoadNodes[1].m_DlHandle;
  MultiLoadNode clash = LoadedNode("c", "A");
  EXPECT_NE(ReplaceLoadAt(1, clash), 0);
  EXPECT_EQ(g_LoadNodes[1].m_DlHandle, kept);
  EXPECT_EQ(ListCount(), 2);
  DL_Destroy(&clash.m_DlHandle);
}

TEST_F(MultiLoadModel, DeletingErasesNodeEntryAndHandle) {
  for (const char* project : {"P1", "P2", "P3"}) {
    ASSERT_EQ(AddLoadToMultiLoad(LoadedNode(project, project)), 0);
  }
  const AnsiString last = g_LoadNodes[2].m_ScatterPath;
  g_CurrentLoadNode = &g_LoadNodes[2];
  DeleteLoadAt(0);
  EXPECT_EQ(g_LoadNodes.size(), 2u);
  EXPECT_EQ(g_LoadNodes[1].m_ScatterPath, last);
  EXPECT_EQ(HistoryScatters(), NodeScatters());
  EXPECT_EQ(ListCount(), 2);
  EXPECT_EQ(g_CurrentLoadNode, nullptr);
  EXPECT_EQ(g_SelectedLoadNode, nullptr);
}

TEST_F(MultiLoadModel, RestoreRebuildsEveryLoadOfTheHistory) {
  for (const char* project : {"P1", "P2"}) {
    MultiLoadNode node = LoadedNode(project, project);
    g_MultiLoadHistory.push_back(DownloadSetOfNode(node));
    DL_Destroy(&node.m_DlHandle);
  }
  std::vector<std::string> texts;
  EXPECT_TRUE(RestoreMultiLoadHistory([&](size_t index, const AnsiString& text) {
    EXPECT_EQ(index, texts.size());
    texts.push_back(text.str());
  }));
  EXPECT_EQ(texts, (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(HistoryScatters(), NodeScatters());
  EXPECT_EQ(ListCount(), 2);
}

TEST_F(MultiLoadModel, AFailedRestoreDropsOnlyThatEntry) {
  std::vector<DownloadSet> sets;
  for (const char* project : {"P1", "P2", "P3"}) {
    MultiLoadNode node = LoadedNode(project, project);
    sets.push_back(DownloadSetOfNode(node));
    DL_Destroy(&node.m_DlHandle);
  }
  sets[1].m_BinFiles[0].m_Filepath = (dir_ / "gone.bin").c_str();
  sets.push_back(sets[0]);  // a second load of P1: refused as a duplicate
  for (const DownloadSet& set : sets) g_MultiLoadHistory.push_back(set);

  ExpectMessage("File[0] No such file or directory");
  ExpectMessage("Load for P1 already exists!");
  EXPECT_FALSE(RestoreMultiLoadHistory(nullptr));
  EXPECT_EQ(NodeScatters(),
            (std::vector<std::string>{sets[0].m_Scatter.str(), sets[2].m_Scatter.str()}));
  EXPECT_EQ(HistoryScatters(), NodeScatters());
  EXPECT_EQ(ListCount(), 2);
}

TEST_F(MultiLoadModel, CaptionsShowFlashIdsInMultiMemoryMode) {
  MultiLoadNode node = LoadedNode("a", "PROJ");
  AnsiString project, flash_name, flash_id, caption;
  EXPECT_EQ(BuildLoadCaption(node, &project, &flash_name, &flash_id, &caption), 0);
  EXPECT_EQ(caption, "PROJ");
  EXPECT_EQ(TreeTextOfLoad(node, caption), "PROJ");
  g_MultiMemory = 1;
  // The sample load has no flash id: the flash name stands in.
  EXPECT_NE(BuildLoadCaption(node, &project, &flash_name, &flash_id, &caption), 0);
  EXPECT_EQ(caption, "PROJ [NRV_NOR_64M_B]");
  g_MultiMemory = 0;
  DL_Destroy(&node.m_DlHandle);
}

}  // namespace
