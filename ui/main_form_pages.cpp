// The main window's tool pages, in their tab order after Download and Read
// Back, the Read Back page's parameter list, and the events of the load's
// two parameter lists.
#include "engine/operation_window.h"
#include "ui/frm_otpsetting.h"
#include "ui/frm_parameterreadsetting.h"
#include "ui/frm_securitysetting.h"
#include "ui/main_form.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_memtest.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"
#include "ui/page_builder.h"

void TMainForm::CreateToolPages() {
  m_ParametersPage = std::make_unique<MainFormParametersPage>(*this);
  m_MemoryTestPage = std::make_unique<MainFormMemoryTest>(*this);
  m_FileManagementPage = std::make_unique<MainFormFileManagement>(*this);
  m_RomWriterPage = std::make_unique<MainFormRomWriter>(*this);
  m_EnableBootPage = std::make_unique<MainFormEnableBoot>(*this);

  // The read list sits under the readback list.
  m_ReadParamListView = pages::AddCheckListView(ts_ReadBack, "m_ReadParamListView",
                                                {{"Parameters", 150}, {"Information", 500}});
  m_ReadParamListView->SetAlign(vcl::alBottom);
  m_ReadParamListView->SetHeight(110);

  m_ParamListView->OnChanging = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c,
                                       bool& allow) { m_ParamListViewChanging(s, i, c, allow); };
  m_ParamListView->OnChange = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c) {
    m_ParamListViewChange(s, i, c);
  };
  m_ParamListView->OnClick = [this](TObject* s) { m_ParamListViewClick(s); };
  m_ParamListView->OnDblClick = [this](TObject* s) { m_ParamListViewDblClick(s); };
  m_ReadParamListView->OnChanging = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c,
                                           bool& allow) {
    m_ReadParamListViewChanging(s, i, c, allow);
  };
  m_ReadParamListView->OnChange = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c) {
    m_ReadParamListViewChange(s, i, c);
  };
  m_ReadParamListView->OnClick = [this](TObject* s) { m_ReadParamListViewClick(s); };
  m_ReadParamListView->OnDblClick = [this](TObject* s) { m_ReadParamListViewDblClick(s); };

  CreateWindowMenu();
}

void TMainForm::EnableParameterSettings(bool on) {
  if (m_ParametersPage) m_ParametersPage->EnableSettings(on);
  if (m_ReadParamListView != nullptr) m_ReadParamListView->SetEnabled(on);
  // A dialog left open would change the blocks, and free the buffers, that
  // the worker hands to the library.
  if (m_OTPSetting != nullptr) {
    m_OTPSetting->m_OK->SetEnabled(on);
    m_OTPSetting->BitBtn1->SetEnabled(on);
  }
  if (m_SecuritySetting != nullptr) m_SecuritySetting->m_OK->SetEnabled(on);
  if (m_ParameterReadSetting != nullptr) m_ParameterReadSetting->m_OK->SetEnabled(on);
}

void TMainForm::CaptureToolPageControls(LaunchControls& controls) const {
  if (m_ParametersPage) m_ParametersPage->Capture(controls);
  if (m_FileManagementPage) m_FileManagementPage->Capture(controls);
}
