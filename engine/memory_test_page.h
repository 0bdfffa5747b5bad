#pragma once
// The Memory Test page as the worker sees it: the tests the user chose, as
// copied at launch, and the result text, which only the main thread touches
// (the worker reaches it through its Synchronize bridges).

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"

// The page's check boxes.
struct MemoryTestChoice {
  bool m_Ram = false;   // RAMCheckBox
  bool m_Nor = false;   // NORCheckBox
  bool m_Nand = false;  // NANDCheckBox
  bool m_RamDataBus = false;
  bool m_RamAddrBus = false;
  bool m_RamPattern = false;
  bool m_RamIncDec = false;
  bool m_NorAddrBus = false;
  bool m_NorPattern = false;
  bool m_NandPattern = false;
};

class MemoryTestPage {
 public:
  virtual ~MemoryTestPage() = default;
  // Launch: the check boxes as they stand.
  virtual MemoryTestChoice Choice() const = 0;
  // m_MT_ResultRichEditor emptied and repainted.
  virtual void ClearResult() = 0;
  // `text` as a new line at the end, in `color` (its own line breaks stay).
  virtual void AppendResultLine(const vcl::AnsiString& text, vcl::TColor color) = 0;
  // `text` added to the end of the last line (the tests' progress).
  virtual void AppendToLastLine(const vcl::AnsiString& text) = 0;
};

// The page the worker reaches; null while none is installed.
MemoryTestPage* GetMemoryTestPage();
void SetMemoryTestPage(MemoryTestPage* page);
