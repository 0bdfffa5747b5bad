// The EMI dialog's "Enable Manual DRAM EMI Configuration" reaches the run:
// a phone whose external RAM answers only to EMI words shows it in the
// hardware panel exactly when the box was ticked and stored with OK.
#include <ostream>

#include "controls_fixture.h"
#include "ui/ext_mem1.h"

namespace {

struct DramCase {
  const char* name;
  bool tick;
  bool store;  // OK, else Cancel
  bool ram_found;
  friend std::ostream& operator<<(std::ostream& out, const DramCase& c) { return out << c.name; }
};

class DramSetting : public ControlsFixture, public testing::WithParamInterface<DramCase> {};

TEST_P(DramSetting, TheStoredChoiceReachesThePhone) {
  handset::Profile hidden_ram = PhoneProfile();
  hidden_ram.ext_ram_found_at_connect = false;
  hidden_ram.ext_ram_needs_emi = true;
  hidden_ram.ext_ram_size = 8u << 20;
  ServePhone(&hidden_ram);

  ext_mem1Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ext_mem1Form->Widget()));
  ASSERT_FALSE(ext_mem1Form->m_EnableDRAMSetting->Checked());
  if (GetParam().tick) ui_test::ClickControl(*ext_mem1Form->m_EnableDRAMSetting);
  ASSERT_EQ(ext_mem1Form->m_EnableDRAMSetting->Checked(), GetParam().tick);
  ui_test::ClickControl(GetParam().store ? *ext_mem1Form->btn_EMI_OK
                                         : *ext_mem1Form->btn_EMI_Cancel);
  EXPECT_FALSE(ext_mem1Form->Visible());

  ui_test::ClickToolButton(*MainForm->tb_DL_StartButton);
  ExpectUpdateDone();
  WaitForRun();
  EXPECT_EQ(LastStatus(), "更新完成");
  const AnsiString ram = MainForm->m_OperationStatus->m_HWStatus->Panels()->Items(1)->Text();
  if (GetParam().ram_found) {
    EXPECT_EQ(ram, "64Mb DRAM");
  } else {
    EXPECT_EQ(ram.Pos("Mb"), 0) << ram.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, DramSetting,
                         testing::Values(DramCase{"TickedAndStored", true, true, true},
                                         DramCase{"TickedAndCancelled", true, false, false},
                                         DramCase{"LeftOff", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
