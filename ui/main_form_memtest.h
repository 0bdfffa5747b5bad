#pragma once
// The Memory Test page of the main window: the group and test check boxes
// and the result text m_MT_ResultRichEditor, where the worker's memory test
// writes its report and results in colour. Installs itself as the page the
// worker reaches; the destructor uninstalls it. Main thread only.

#include "engine/memory_test_page.h"

class TMainForm;
namespace vcl {
class TCheckBox;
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
  vcl::TRichEdit* m_MT_ResultRichEditor = nullptr;

  MemoryTestChoice Choice() const override;
  void ClearResult() override;
  void AppendResultLine(const vcl::AnsiString& text, vcl::TColor color) override;
  void AppendToLastLine(const vcl::AnsiString& text) override;
};
