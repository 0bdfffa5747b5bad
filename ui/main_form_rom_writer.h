#pragma once
// The ROM Writer page of the main window (its tab hidden, as is its Window
// item): "Extract NFB" does nothing; " Intermediate Binary File " chooses
// the file the extraction would write. Main thread only.

#include "platform/vcl/vcl.h"

class TMainForm;

class MainFormRomWriter {
 public:
  explicit MainFormRomWriter(TMainForm& form);
  MainFormRomWriter(const MainFormRomWriter&) = delete;
  MainFormRomWriter& operator=(const MainFormRomWriter&) = delete;

  vcl::TTabSheet* ts_ROMWriter = nullptr;
  vcl::TButton* m_RW_StartButton = nullptr;  // "Extract NFB"
  vcl::TButton* m_RW_StopButton = nullptr;
  vcl::TGroupBox* gb_ExtractNFB = nullptr;
  vcl::TButton* bt_SaveExtractNFB = nullptr;  // "Save As ..."
  vcl::TEdit* ed_SaveExtractNFB = nullptr;
};
