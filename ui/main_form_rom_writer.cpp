#include "ui/main_form_rom_writer.h"

#include "ui/main_form.h"
#include "ui/page_builder.h"

MainFormRomWriter::MainFormRomWriter(TMainForm& form) {
  ts_ROMWriter = pages::AddToolPage(form.PageControl1, "ts_ROMWriter", "ROM Writer");
  // Extracting an NFB image is not offered: the button starts nothing.
  m_RW_StartButton = pages::AddButton(ts_ROMWriter, "m_RW_StartButton", "Extract NFB", 8, 10, 120);
  m_RW_StopButton = pages::AddStopButton(ts_ROMWriter, "m_RW_StopButton", 138, 10);
  gb_ExtractNFB =
      pages::AddGroup(ts_ROMWriter, "gb_ExtractNFB", " Intermediate Binary File ", 8, 48, 720, 60);
  bt_SaveExtractNFB =
      pages::AddButton(gb_ExtractNFB, "bt_SaveExtractNFB", "Save As ...", 10, 22, 90);
  ed_SaveExtractNFB = pages::AddEdit(gb_ExtractNFB, "ed_SaveExtractNFB", 110, 24, 598);
  ed_SaveExtractNFB->SetText("C:\\NRV_ExtractNFB.bin");
  ed_SaveExtractNFB->SetEnabled(false);

  TMainForm* f = &form;
  m_RW_StopButton->OnClick = [f](vcl::TObject* s) { f->m_RW_StopButtonClick(s); };
  bt_SaveExtractNFB->OnClick = [f](vcl::TObject* s) { f->bt_SaveExtractNFBClick(s); };
}
