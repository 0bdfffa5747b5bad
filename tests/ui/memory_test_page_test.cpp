// The Memory Test page through its check boxes: every test waits for its
// group, the group rules, "Select All", and the choice a launch copies.
#include <vector>

#include "engine/tboot.h"
#include "pages_fixture.h"

namespace {

class MemoryTestPageTest : public PagesFixture {
 protected:
  MainFormMemoryTest& Page() { return *MainForm->m_MemoryTestPage; }
  std::vector<vcl::TCheckBox*> RamTests() {
    return {Page().cb_MT_RAM_Data_Bus_Test, Page().cb_MT_RAM_Addr_Bus_Test,
            Page().cb_MT_RAM_Pattern_Test, Page().cb_MT_RAM_Inc_Dec_Test};
  }
  std::vector<vcl::TCheckBox*> NorTests() {
    return {Page().cb_MT_NOR_Addr_Bus_Test, Page().cb_MT_NOR_Pattern_Test};
  }
};

TEST_F(MemoryTestPageTest, EveryTestIsChosenAndWaitsForItsGroup) {
  MainFormMemoryTest& p = Page();
  EXPECT_TRUE(p.ts_MemoryTest->TabVisible());
  EXPECT_EQ(p.gb_MT_Method->Caption(), "Select Memory Test Method ");
  const struct {
    vcl::TCheckBox* box;
    const char* caption;
  } tests[] = {
      {p.cb_MT_RAM_Data_Bus_Test, "Data Bus Test"},
      {p.cb_MT_RAM_Addr_Bus_Test, "Addr Bus Test"},
      {p.cb_MT_RAM_Pattern_Test, "Dedicated Pattern Test"},
      {p.cb_MT_RAM_Inc_Dec_Test, "Inc/Dec Pattern Test"},
      {p.cb_MT_NOR_Addr_Bus_Test, "Addr Bus Test"},
      {p.cb_MT_NOR_Pattern_Test, "Dedicated Pattern Test"},
      {p.cb_MT_NAND_Pattern_Test, "Dedicated Pattern Test"},
  };
  for (const auto& t : tests) {
    SCOPED_TRACE(t.box->Name().c_str());
    EXPECT_EQ(t.box->Caption(), t.caption);
    EXPECT_TRUE(t.box->Checked());
    EXPECT_FALSE(t.box->Enabled());
    Click(t.box);  // waits for its group
    EXPECT_TRUE(t.box->Checked());
  }
  for (vcl::TCheckBox* group : {p.RAMCheckBox, p.NORCheckBox, p.NANDCheckBox}) {
    EXPECT_FALSE(group->Checked()) << group->Name().c_str();
    EXPECT_TRUE(group->Enabled());
  }
  EXPECT_EQ(p.bt_MT_SelectAll->Caption(), "Select All");
  EXPECT_EQ(p.lb_MT_Warning->Caption(),
            "WARNING: QN410B and QN403 must test  external RAM and Flash separately!");
  EXPECT_EQ(p.m_MT_StartButton->Caption(), "START");
  EXPECT_TRUE(p.m_MT_StartButton->Enabled());
  EXPECT_EQ(p.m_MT_StopButton->Caption(), "STOP");
  EXPECT_FALSE(p.m_MT_StopButton->Enabled());
}

TEST_F(MemoryTestPageTest, TakingOffAGroupsLastTestTakesOffTheGroup) {
  MainFormMemoryTest& p = Page();
  Click(p.RAMCheckBox);
  for (vcl::TCheckBox* test : RamTests()) EXPECT_TRUE(test->Enabled()) << test->Name().c_str();
  for (vcl::TCheckBox* test : NorTests()) EXPECT_FALSE(test->Enabled()) << "another group";

  // Data Bus Test unchecked while the other three are: the group goes off
  // and its four tests wait again.
  for (vcl::TCheckBox* test :
       {p.cb_MT_RAM_Addr_Bus_Test, p.cb_MT_RAM_Pattern_Test, p.cb_MT_RAM_Inc_Dec_Test}) {
    Click(test);
    EXPECT_TRUE(p.RAMCheckBox->Checked()) << "Data Bus Test is still chosen";
  }
  Click(p.cb_MT_RAM_Data_Bus_Test);
  EXPECT_FALSE(p.RAMCheckBox->Checked());
  for (vcl::TCheckBox* test : RamTests()) {
    EXPECT_FALSE(test->Enabled()) << test->Name().c_str();
    EXPECT_FALSE(test->Checked()) << test->Name().c_str();
  }

  // The group chosen again runs all its tests.
  Click(p.RAMCheckBox);
  for (vcl::TCheckBox* test : RamTests()) {
    EXPECT_TRUE(test->Enabled()) << test->Name().c_str();
    EXPECT_TRUE(test->Checked()) << test->Name().c_str();
  }
  // The group taken off keeps its tests' choice for later.
  Click(p.cb_MT_RAM_Inc_Dec_Test);
  Click(p.RAMCheckBox);
  for (vcl::TCheckBox* test : RamTests()) EXPECT_FALSE(test->Enabled());
  Click(p.RAMCheckBox);
  EXPECT_FALSE(p.cb_MT_RAM_Inc_Dec_Test->Checked());
  EXPECT_TRUE(p.cb_MT_RAM_Data_Bus_Test->Checked());

  // The NAND group has a single test.
  Click(p.NANDCheckBox);
  Click(p.cb_MT_NAND_Pattern_Test);
  EXPECT_FALSE(p.NANDCheckBox->Checked());
  EXPECT_FALSE(p.cb_MT_NAND_Pattern_Test->Enabled());
}

TEST_F(MemoryTestPageTest, SelectAllChoosesEveryGroupAndTestForTheNextLaunch) {
  MainFormMemoryTest& p = Page();
  Click(p.NORCheckBox);
  Click(p.cb_MT_NOR_Pattern_Test);
  Click(p.bt_MT_SelectAll);
  for (vcl::TCheckBox* box :
       {p.RAMCheckBox, p.NORCheckBox, p.NANDCheckBox, p.cb_MT_RAM_Data_Bus_Test,
        p.cb_MT_RAM_Addr_Bus_Test, p.cb_MT_RAM_Pattern_Test, p.cb_MT_RAM_Inc_Dec_Test,
        p.cb_MT_NOR_Addr_Bus_Test, p.cb_MT_NOR_Pattern_Test, p.cb_MT_NAND_Pattern_Test}) {
    EXPECT_TRUE(box->Checked()) << box->Name().c_str();
    EXPECT_TRUE(box->Enabled()) << box->Name().c_str();
  }
  Click(p.cb_MT_RAM_Pattern_Test);
  Click(p.NANDCheckBox);
  // A launch copies the page's choice.
  tboot_1 launched(true);
  const MemoryTestChoice& c = launched.m_MemoryTestChoice;
  EXPECT_TRUE(c.m_Ram);
  EXPECT_TRUE(c.m_Nor);
  EXPECT_FALSE(c.m_Nand);
  EXPECT_TRUE(c.m_RamDataBus);
  EXPECT_FALSE(c.m_RamPattern);
  EXPECT_TRUE(c.m_NorPattern);
}

}  // namespace
