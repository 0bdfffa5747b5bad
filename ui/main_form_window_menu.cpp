// The main window's Window menu: "Parameters" and "Enable Boot" show their
// pages; the items of File Management and ROM Writer are hidden. A checked
// item's page shows; clicking it again hides the page.
#include "ui/main_form.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"

namespace {

vcl::TMenuItem* AddItem(TMainForm* form, vcl::TMenuItem* parent, const char* caption,
                        const char* name, vcl::TNotifyEvent on_click) {
  vcl::TMenuItem* item = vcl::NewItem(form, caption, std::move(on_click));
  item->SetName(name);
  parent->Add(item);
  return item;
}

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
  mi_Window = AddItem(this, MainMenu1->Items(), "&Window", "mi_Window", nullptr);
  mi_Parameters = AddItem(this, mi_Window, "Parameters", "mi_Parameters",
                          [this](TObject* s) { mi_ParametersClick(s); });
  mi_FileManagement = AddItem(this, mi_Window, "File Management", "mi_FileManagement",
                              [this](TObject* s) { mi_FileManagementClick(s); });
  mi_FileManagement->SetVisible(false);
  mi_ROMWriter = AddItem(this, mi_Window, "ROM Writer", "mi_ROMWriter",
                         [this](TObject* s) { mi_ROMWriterClick(s); });
  mi_ROMWriter->SetVisible(false);
  mi_EnableBoot = AddItem(this, mi_Window, "Enable Boot", "mi_EnableBoot",
                          [this](TObject* s) { mi_EnableBootClick(s); });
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
