#pragma once
// The Memory Test page of the main window: under "Select Memory Test
// Method " a group check box for RAM, NOR and NAND flash with the tests of
// each group (all checked, and disabled until their group is checked),
// "Select All", the result text m_MT_ResultRichEditor, where the worker's
// memory test writes its report and results in colour, and START and STOP.
// Installs itself as the page the worker reaches; the destructor uninstalls
// it. Main thread only.
//
// The group rules: a checked group enables its tests (all of them checked
// again when none was); an unchecked group disables them; unchecking the
// last checked test of a group unchecks the group.

#include <vector>

#include "engine/memory_test_page.h"

class TMainForm;
namespace vcl {
class TButton;
class TCheckBox;
class TGroupBox;
class TLabel;
class TRichEdit;
class TTabSheet;
}  // namespace vcl

class MainFormMemoryTest : public MemoryTestPage {
 public:
  explicit MainFormMemoryTest(TMainForm& form);
  ~MainFormMemoryTest() override;
  MainFormMemoryTest(const MainFormMemoryTest&) = delete;
  MainFormMemoryTest& operator=(const MainFormMemoryTest&) = delete;

  vcl::TTabSheet* ts_MemoryTest = nullptr;
  vcl::TGroupBox* gb_MT_Method = nullptr;
  vcl::TCheckBox* RAMCheckBox = nullptr;
  vcl::TCheckBox* NORCheckBox = nullptr;
  vcl::TCheckBox* NANDCheckBox = nullptr;
  vcl::TCheckBox* cb_MT_RAM_Data_Bus_Test = nullptr;
  vcl::TCheckBox* cb_MT_RAM_Addr_Bus_Test = nullptr;
  vcl::TCheckBox* cb_MT_RAM_Pattern_Test = nullptr;
  vcl::TCheckBox* cb_MT_RAM_Inc_Dec_Test = nullptr;
  vcl::TCheckBox* cb_MT_NOR_Addr_Bus_Test = nullptr;
  vcl::TCheckBox* cb_MT_NOR_Pattern_Test = nullptr;
  vcl::TCheckBox* cb_MT_NAND_Pattern_Test = nullptr;
  vcl::TButton* bt_MT_SelectAll = nullptr;
  vcl::TRichEdit* m_MT_ResultRichEditor = nullptr;
  vcl::TLabel* lb_MT_Warning = nullptr;
  vcl::TButton* m_MT_StartButton = nullptr;
  vcl::TButton* m_MT_StopButton = nullptr;

  // The group rules, run by the check boxes' clicks.
  void GroupClick(vcl::TCheckBox* group);
  void TestClick(vcl::TCheckBox* test);
  // "Select All": every group and every test checked.
  void bt_MT_SelectAllClick();

  MemoryTestChoice Choice() const override;
  void ClearResult() override;
  void AppendResultLine(const vcl::AnsiString& text, vcl::TColor color) override;
  void AppendToLastLine(const vcl::AnsiString& text) override;

 private:
  struct Group {
    vcl::TCheckBox* box;
    std::vector<vcl::TCheckBox*> tests;
  };
  Group* GroupOf(const vcl::TCheckBox* box);
  std::vector<Group> m_Groups;
};
