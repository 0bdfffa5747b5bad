// The current load's two parameter lists clicked with the mouse: a click on
// an item's check box changes only that area's enable; a click on its text
// opens the area's setting for the load.
#include <filesystem>

#include "app/list_rows.h"
#include "pages_fixture.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

class ParamLists : public PagesFixture {
 protected:
  // A load that needs parameter files, takes customer parameters and has a
  // GPS folder, opened with the toolbar's scatter button.
  void SetUp() override {
    PagesFixture::SetUp();
    mkload::LoadSpec spec;
    spec.folder = work_ + "/params";
    spec.project = "PARAMS";
    spec.param_files = true;
    spec.cust_para = true;
    spec.images = mkload::PlainImages(2, 16 * 1024);
    std::string error;
    ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    PutFile(spec.folder + "/SECURE_RO", std::string(16, 'S'));
    PutFile(spec.folder + "/CUST_PARA", std::string(8, 'C'));
    std::filesystem::create_directories(spec.folder + "/GPS");
    PutFile(spec.folder + "/GPS/M-core", std::string(100, 'G'));
    PutFile(spec.folder + "/GPS/gps.ini", "[GPIO]\ngpio_gps_power_pin=3\n");
    ExpectFile("Open Scatter File ...", spec.folder + "/NRV_SCATTER.txt");
    Form().tb_OpenLinkMap->QtAction()->trigger();
    ASSERT_EQ(script_.Remaining(), 0u);
    load_ = &g_CurrentLoadNode->m_ParamConfig;
  }

  // The write list's row of `kind`.
  int RowOf(vcl::TListView* list, int kind) {
    for (int i = 0; i < list->Items()->Count(); ++i) {
      if (ParamItemKindOf(list->Items()->Item(i)->Data()) == kind) return i;
    }
    ADD_FAILURE() << "no row of kind " << kind;
    return 0;
  }

  static bool AnyDialogShows() {
    return m_OTPSetting->Visible() || m_SecuritySetting->Visible() ||
           m_ParameterReadSetting->Visible();
  }

  static void HideDialogs() {
    m_OTPSetting->Hide();
    m_SecuritySetting->Hide();
    m_ParameterReadSetting->Hide();
  }

  ParamDownloadConfig_T* load_ = nullptr;
};

struct Enable {
  int kind;
  uint32_t ParamDownloadConfig_T::*write;
  uint32_t ParamReadbackConfig_T::*read;  // null: not in the read list
};

const Enable kEnables[] = {
    {PARAM_KIND_OTP, &ParamDownloadConfig_T::m_otp_enable, &ParamReadbackConfig_T::m_otp_enable},
    {PARAM_KIND_SEC_SETTING, &ParamDownloadConfig_T::m_sec_setting_enable, nullptr},
    {PARAM_KIND_SEC_RO, &ParamDownloadConfig_T::m_sec_ro_enable,
     &ParamReadbackConfig_T::m_sec_ro_enable},
    {PARAM_KIND_CUST_PARA, &ParamDownloadConfig_T::m_cust_para_enable,
     &ParamReadbackConfig_T::m_cust_para_enable},
    {PARAM_KIND_GPS, &ParamDownloadConfig_T::m_gps_enable, &ParamReadbackConfig_T::m_gps_enable},
};

TEST_F(ParamLists, TheLoadsListShowsEveryAreaWithItsKind) {
  vcl::TListView* list = Form().m_ParamListView;
  EXPECT_TRUE(list->Visible());
  ASSERT_EQ(list->Items()->Count(), 5);
  const char* const names[] = {"OTP", "Security Setting", "Secure RO Data", "Custom Parameters",
                               "GPS ROM"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list->Items()->Item(i)->Caption(), names[i]);
    EXPECT_EQ(ParamItemKindOf(list->Items()->Item(i)->Data()), i);
  }
  EXPECT_TRUE(list->Items()->Item(2)->Checked()) << "the load's SECURE_RO was read";
  vcl::TListView* read = Form().m_ReadParamListView;
  ASSERT_EQ(read->Items()->Count(), 4);
  const int read_kinds[] = {PARAM_KIND_OTP, PARAM_KIND_SEC_RO, PARAM_KIND_CUST_PARA,
                            PARAM_KIND_GPS};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ParamItemKindOf(read->Items()->Item(i)->Data()), read_kinds[i]);
}

TEST_F(ParamLists, ACheckBoxClickChangesOnlyItsAreasEnable) {
  ShowOnPage(Form().ts_Download);
  vcl::TListView* list = Form().m_ParamListView;
  for (const Enable& e : kEnables) {
    SCOPED_TRACE(e.kind);
    const int row = RowOf(list, e.kind);
    const ParamDownloadConfig_T before = *load_;
    const bool was = list->Items()->Item(row)->Checked();
    ClickItem(list, row, true);
    EXPECT_NE(list->Items()->Item(row)->Checked(), was) << "the click hit the check box";
    EXPECT_EQ((*load_).*e.write, was ? 0u : 1u);
    for (const Enable& other : kEnables) {
      if (other.kind != e.kind) {
        EXPECT_EQ((*load_).*other.write, before.*other.write);
      }
    }
    EXPECT_EQ(load_->m_sec_ro_path, before.m_sec_ro_path);
    EXPECT_EQ(load_->m_otp_path, before.m_otp_path);
    EXPECT_FALSE(AnyDialogShows()) << "a toggle opens nothing";
    EXPECT_EQ(g_ParamListToggledIndex, -1) << "the click that followed forgot the toggle";
  }
}

TEST_F(ParamLists, AClickOnAnItemsTextOpensItsSettingForTheLoad) {
  ShowOnPage(Form().ts_Download);
  vcl::TListView* list = Form().m_ParamListView;
  const std::string folder = root_ + "/other";
  std::filesystem::create_directories(folder);
  PutFile(folder + "/sec_ro.bin", std::string(32, 's'));
  PutFile(folder + "/cust.bin", std::string(12, 'c'));
  PutFile(folder + "/gps.bin", std::string(200, 'g'));
  PutFile(folder + "/gps.ini", "[GPIO]\n");

  g_ParamTargetIsPage = 1;
  ClickItem(list, RowOf(list, PARAM_KIND_OTP), false);
  EXPECT_EQ(g_ParamTargetIsPage, 0);
  EXPECT_TRUE(m_OTPSetting->Visible());
  EXPECT_TRUE(m_OTPSetting->m_Write->Checked()) << "a new load writes OTP";
  HideDialogs();

  load_->m_sec_setting = 0x2;
  ClickItem(list, RowOf(list, PARAM_KIND_SEC_SETTING), false);
  EXPECT_TRUE(m_SecuritySetting->Visible());
  EXPECT_TRUE(m_SecuritySetting->m_Boxes[1]->Checked()) << "the load's setting";
  HideDialogs();

  ExpectFile("Open Secure RO file ...", folder + "/sec_ro.bin");
  ClickItem(list, RowOf(list, PARAM_KIND_SEC_RO), false);
  EXPECT_EQ(load_->m_sec_ro_path, (folder + "/sec_ro.bin").c_str());
  EXPECT_EQ(load_->m_sec_ro_len, 32u);
  EXPECT_EQ(list->Items()->Item(RowOf(list, PARAM_KIND_SEC_RO))->SubItems()->Strings(0),
            AnsiString("len(32): ") + folder.c_str() + "/sec_ro.bin")
      << "the list shows what was loaded";

  ExpectFile("Open Customer Parameter file ...", folder + "/cust.bin");
  ClickItem(list, RowOf(list, PARAM_KIND_CUST_PARA), false);
  EXPECT_EQ(load_->m_cust_para_path, (folder + "/cust.bin").c_str());
  EXPECT_EQ(load_->m_cust_para_len, 12u);

  ExpectFile("Open GPS firmware ...", folder + "/gps.bin");
  ClickItem(list, RowOf(list, PARAM_KIND_GPS), false);
  EXPECT_EQ(load_->m_gps_firmware_path, (folder + "/gps.bin").c_str());
  EXPECT_EQ(load_->m_gpio_gps_power_pin, 0xFFFFu) << "a GPIO section without the key";
  EXPECT_TRUE(Params().m_Gps.m_WriteInfo->Text().IsEmpty())
      << "the page's summary is not the load's";
  EXPECT_EQ(script_.Remaining(), 0u);
}

TEST_F(ParamLists, ACheckBoxClickBesideTheSelectedItemOpensNothing) {
  ShowOnPage(Form().ts_Download);
  vcl::TListView* list = Form().m_ParamListView;
  ClickItem(list, RowOf(list, PARAM_KIND_SEC_SETTING), false);
  ASSERT_TRUE(m_SecuritySetting->Visible());
  HideDialogs();
  // The selected item stays the security setting; the secure RO item's box
  // is clicked: no file dialog, only its enable.
  const uint32_t was = load_->m_sec_ro_enable;
  ClickItem(list, RowOf(list, PARAM_KIND_SEC_RO), true);
  EXPECT_NE(load_->m_sec_ro_enable, was);
  EXPECT_FALSE(AnyDialogShows());
  EXPECT_TRUE(list->Items()->Item(RowOf(list, PARAM_KIND_SEC_SETTING))->Selected());
}

TEST_F(ParamLists, ADoubleClickOpensLikeAClick) {
  ShowOnPage(Form().ts_Download);
  DoubleClickItem(Form().m_ParamListView, RowOf(Form().m_ParamListView, PARAM_KIND_OTP));
  EXPECT_TRUE(m_OTPSetting->Visible());
  HideDialogs();
  ShowOnPage(Form().ts_ReadBack);
  DoubleClickItem(Form().m_ReadParamListView, RowOf(Form().m_ReadParamListView, PARAM_KIND_GPS));
  EXPECT_TRUE(m_ParameterReadSetting->Visible());
  EXPECT_EQ(g_ParamReadSettingKind, 4);
}

TEST_F(ParamLists, TheReadListTogglesReadsAndOpensTheReadSettingOfEachArea) {
  ShowOnPage(Form().ts_ReadBack);
  vcl::TListView* list = Form().m_ReadParamListView;
  for (const Enable& e : kEnables) {
    if (e.read == nullptr) continue;
    SCOPED_TRACE(e.kind);
    const ParamReadbackConfig_T before = g_LoadParamReadbackConfig;
    ClickItem(list, RowOf(list, e.kind), true);
    EXPECT_EQ(g_LoadParamReadbackConfig.*e.read, before.*e.read ? 0u : 1u);
    EXPECT_EQ(g_ParamReadbackConfig.*e.read, 0u) << "the page's reads are not the load's";
    EXPECT_FALSE(AnyDialogShows());
  }
  const struct {
    int kind;
    int setting_kind;
  } opens[] = {
      {PARAM_KIND_OTP, 3}, {PARAM_KIND_SEC_RO, 1}, {PARAM_KIND_CUST_PARA, 2}, {PARAM_KIND_GPS, 4}};
  for (const auto& o : opens) {
    SCOPED_TRACE(o.kind);
    g_ParamTargetIsPage = 1;
    ClickItem(list, RowOf(list, o.kind), false);
    EXPECT_EQ(g_ParamTargetIsPage, 0);
    EXPECT_EQ(g_ParamReadSettingKind, o.setting_kind);
    EXPECT_TRUE(m_ParameterReadSetting->Visible());
    HideDialogs();
  }

  // The read setting's OK stores the load's read and refills the list.
  ClickItem(list, RowOf(list, PARAM_KIND_SEC_RO), false);
  Type(m_ParameterReadSetting->m_len, "64");
  const std::string back = root_ + "/sec_ro_back.bin";
  ExpectFile("Save file as...", back);
  Click(m_ParameterReadSetting->BitBtn1);
  Click(m_ParameterReadSetting->m_OK);
  EXPECT_EQ(g_LoadParamReadbackConfig.m_sec_ro_len, 64u);
  EXPECT_EQ(g_LoadParamReadbackConfig.m_sec_ro_path, back.c_str());
  EXPECT_TRUE(Params().m_SecRo.m_ReadInfo->Text().IsEmpty());
  vcl::TListItem* row = list->Items()->Item(RowOf(list, PARAM_KIND_SEC_RO));
  EXPECT_TRUE(row->Checked());
  EXPECT_EQ(row->SubItems()->Strings(0), AnsiString("len(64): ") + back.c_str());
}

}  // namespace
