// The download history kept at a download launch: newest first, at most
// ten entries, no two with the same scatter and image paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/download_history.h"
#include "app/tool_state.h"

namespace {

DownloadSet Set(const std::string& scatter, std::vector<std::string> files, bool enable = true) {
  DownloadSet set;
  set.m_Scatter = scatter.c_str();
  for (const std::string& f : files) set.m_BinFiles.push_back({f.c_str(), enable});
  return set;
}

std::vector<std::string> Scatters(const std::list<DownloadSet>& history) {
  std::vector<std::string> out;
  for (const DownloadSet& s : history) out.push_back(s.m_Scatter.c_str());
  return out;
}

class History : public testing::Test {
 protected:
  void SetUp() override {
    g_DownloadHistory.clear();
    g_MultiLoadHistory.clear();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(History, EntriesMoveToTheFrontAndCountByScatterAndPaths) {
  struct Case {
    const char* name;
    DownloadSet again;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the same load", Set("a", {"a1", "a2"}), {"a", "b"}},
      {"only the enabled flags differ", Set("a", {"a1", "a2"}, false), {"a", "b"}},
      {"another image path", Set("a", {"a1", "x"}), {"a", "b", "a"}},
      {"another image count", Set("a", {"a1"}), {"a", "b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    RecordDownloadSet(Set("a", {"a1", "a2"}), false);
    RecordDownloadSet(Set("b", {"b1"}), false);
    RecordDownloadSet(c.again, false);
    EXPECT_EQ(Scatters(g_DownloadHistory), c.expected);
    EXPECT_EQ(g_DownloadHistory.front().m_BinFiles.front().m_Enable,
              c.again.m_BinFiles.front().m_Enable)
        << "the newest entry is the launched set";
  }
}

TEST_F(History, AnEleventhLoadDropsTheOldest) {
  for (int i = 0; i < 11; ++i) RecordDownloadSet(Set("s" + std::to_string(i), {"f"}), false);
  ASSERT_EQ(g_DownloadHistory.size(), kDownloadHistoryMax);
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, "s10");
  EXPECT_EQ(g_DownloadHistory.back().m_Scatter, "s1");
  // A known load at the limit moves and drops nothing.
  RecordDownloadSet(Set("s5", {"f"}), false);
  EXPECT_EQ(g_DownloadHistory.size(), kDownloadHistoryMax);
  EXPECT_EQ(g_DownloadHistory.front().m_Scatter, "s5");
  EXPECT_EQ(g_DownloadHistory.back().m_Scatter, "s1");
}

TEST_F(History, MultiLoadEntryWithTheSameScatterIsReplacedInPlace) {
  g_MultiLoadHistory = {Set("a", {"old"}), Set("b", {"b1"}), Set("c", {"c1"})};
  RecordDownloadSet(Set("b", {"new1", "new2"}), true);
  EXPECT_EQ(Scatters(g_MultiLoadHistory), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(std::next(g_MultiLoadHistory.begin())->m_BinFiles.size(), 2u);

  RecordDownloadSet(Set("z", {"z1"}), true);
  EXPECT_EQ(Scatters(g_MultiLoadHistory), (std::vector<std::string>{"a", "b", "c"}));
  // Outside Multi-Load mode the Multi-Load list stays as it is.
  RecordDownloadSet(Set("a", {"changed"}), false);
  EXPECT_EQ(g_MultiLoadHistory.front().m_BinFiles.front().m_Filepath, "old");
}

}  // namespace
