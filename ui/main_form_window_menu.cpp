// The main window's Window menu: "Parameters" and "Enable Boot" show their
// pages; the items of File Management and ROM Writer are hidden. A checked
// item's page shows; clicking it again hides the page.
#include "ui/main_form.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"
#include "ui/menu_items.h"

namespace {

// Shows the page and brings it to the front, or hides it when its item was
// checked; the item's check mark follows the page's tab.
void TogglePage(vcl::TPageControl* pages, vcl::TTabSheet* page, vcl::TMenuItem* item) {
  const bool show = !page->TabVisible();
  page->SetTabVisible(show);
  item->SetChecked(show);
  if (show) {
    pages->SetActivePage(page);
  } else if (pages->ActivePage() == page || pages->ActivePage() == nullptr) {
    pages->SetActivePageIndex(0);
  }
}

}  // namespace

void TMainForm::CreateWindowMenu() {
  mi_Window = menus::AddItem(this, MainMenu1->Items(), "&Window", "mi_Window");
  mi_Parameters = menus::AddItem(this, mi_Window, "Parameters", "mi_Parameters",
                                 &TMainForm::mi_ParametersClick);
  mi_FileManagement = menus::AddItem(this, mi_Window, "File Management", "mi_FileManagement",
                                     &TMainForm::mi_FileManagementClick);
  mi_FileManagement->SetVisible(false);
  mi_ROMWriter =
      menus::AddItem(this, mi_Window, "ROM Writer", "mi_ROMWriter", &TMainForm::mi_ROMWriterClick);
  mi_ROMWriter->SetVisible(false);
  mi_EnableBoot = menus::AddItem(this, mi_Window, "Enable Boot", "mi_EnableBoot",
                                 &TMainForm::mi_EnableBootClick);
}

void TMainForm::mi_ParametersClick(TObject*) {
  TogglePage(PageControl1, m_ParametersPage->ts_Parameter, mi_Parameters);
}

void TMainForm::mi_FileManagementClick(TObject*) {
  TogglePage(PageControl1, m_FileManagementPage->ts_FileManagement, mi_FileManagement);
}

void TMainForm::mi_ROMWriterClick(TObject*) {
  TogglePage(PageControl1, m_RomWriterPage->ts_ROMWriter, mi_ROMWriter);
}

void TMainForm::mi_EnableBootClick(TObject*) {
  TogglePage(PageControl1, m_EnableBootPage->ts_EnableBoot, mi_EnableBoot);
}
