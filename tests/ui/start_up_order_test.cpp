#include <stdlib.h>

#include "app/window_road.h"
#include "window_fixture.h"

namespace {

using FormOrder = WindowFixture;

TEST_F(FormOrder, EveryFormIsCreatedInItsOrderWithTheOneButtonWindowFirst) {
  WritePreset();
  app_->Initialize();
  CreateWindowForms(*app_);
  const char* const names[] = {
      "FormVelka",      "FormTavrin",        "MainForm",     "Form_DA_Option",
      "ext_mem1Form",   "Form_OK",           "Form_About",   "Form_RB_Option",
      "Form_DL_GO",     "Form_RB_GO",        "FormatOption", "frm_KolmStartCmdRetry",
      "COM_Option",     "m_SecuritySetting", "m_OTPSetting", "m_ParameterReadSetting",
      "Form_WF_Option", "Form_CBR_Option"};
  ASSERT_EQ(app_->FormCount(), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(app_->Forms(i)->Name(), names[i]) << i;
  EXPECT_EQ(app_->MainForm(), FormVelka);
  EXPECT_EQ(app_->Title(), "VELKA云手机");
  EXPECT_FALSE(MainForm->Visible());
}

TEST_F(FormOrder, TheMainWindowShowsAtStartUpOnlyWhenTheEnvironmentAsks) {
  WritePreset();
  app_->Initialize();
  CreateWindowForms(*app_);
  for (const char* value : {"", "0", "yes"}) {
    setenv("KESTRIN_SHOW_MAIN_WINDOW", value, 1);
    ShowMainWindowWhenAsked();
    EXPECT_FALSE(MainForm->Visible()) << '"' << value << '"';
  }
  unsetenv("KESTRIN_SHOW_MAIN_WINDOW");
  ShowMainWindowWhenAsked();
  EXPECT_FALSE(MainForm->Visible());
  setenv("KESTRIN_SHOW_MAIN_WINDOW", "1", 1);
  ShowMainWindowWhenAsked();
  unsetenv("KESTRIN_SHOW_MAIN_WINDOW");
  EXPECT_TRUE(MainForm->Visible());
  EXPECT_EQ(app_->MainForm(), FormVelka) << "the one-button window stays the main form";
}

TEST_F(FormOrder, TheWindowRoadEndsOnItsOwnWhenThePresetIsMissing) {
  app_.reset();  // the road makes its own application
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "ROM文件不存在!"));
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Failed to load DA "));
  EXPECT_EQ(RunWindowApplication(), 0);
  MainForm = nullptr;  // freed with its application
}

}  // namespace
