#include "frontend/velka_form.h"

#include <filesystem>

#include "app/load_paths.h"
#include "app/settings_path.h"
#include "platform/win/paths.h"
#include "ui/main_form.h"

TFormVelka* FormVelka = nullptr;

namespace {

const char* const kPresetImages[4] = {
    "HOLVEN60M_WAP_11B_BOOTLOADER_V005_QN448_OMBRA_11B_W13_08_MP_V5_F3.bin", "EXT_BOOTLOADER",
    "ROM", "VIVA"};

AnsiString CurrentFolder() {
  std::error_code ec;
  return AnsiString(std::filesystem::current_path(ec).string());
}

}  // namespace

AnsiString PresetScatterPath(const AnsiString& folder) {
  return folder + "/rom/HOLVEN60M_WAP_11B_BB.cfg";
}

TFormVelka::TFormVelka(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("FormVelka");
  SetCaption("VELKA云手机");
  SetBorderStyle(vcl::bsNone);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(799);
  SetClientHeight(570);
  SetColor(vcl::RGBColor(0x20, 0x30, 0x50));

  bgApp = new vcl::TImage(this);
  bgApp->SetName("bgApp");
  bgApp->SetBounds(0, 0, 800, 570);
  bgApp->SetStretch(true);

  Image2 = new vcl::TImage(this);
  Image2->SetName("Image2");
  Image2->SetBounds(72, 420, 650, 55);
  Image2->SetVisible(false);

  KSGauge1 = new vcl::TCGauge(this);
  KSGauge1->SetName("KSGauge1");
  KSGauge1->SetBounds(180, 438, 540, 28);
  KSGauge1->SetBorderStyle(vcl::bsNone);
  KSGauge1->SetVisible(false);

  lbTip = new vcl::TLabel(this);
  lbTip->SetName("lbTip");
  lbTip->SetCaption("正在更新");
  lbTip->SetBounds(104, 445, 70, 20);
  lbTip->SetTransparent(true);
  lbTip->SetVisible(false);

  vcl::TFont serif;
  serif.Name = "MS Serif";
  serif.Color = vcl::clWhite;
  lbVersion = new vcl::TLabel(this);
  lbVersion->SetName("lbVersion");
  lbVersion->SetCaption("版本号：4.0.0");
  lbVersion->SetBounds(384, 28, 200, 20);
  lbVersion->SetTransparent(true);
  lbVersion->SetFont(serif);

  CheckBox1 = new vcl::TCheckBox(this);
  CheckBox1->SetName("CheckBox1");
  CheckBox1->SetCaption("强制更新[请慎重使用]");
  CheckBox1->SetBounds(334, 490, 200, 20);
  CheckBox1->SetFont(serif);

  btnFlash = new vcl::TImage(this);
  btnFlash->SetName("btnFlash");
  btnFlash->SetBounds(320, 512, 180, 50);

  bgClose = new vcl::TImage(this);
  bgClose->SetName("bgClose");
  bgClose->SetBounds(735, 2, 55, 55);
  bgClose->SetTransparent(true);
  bgClose->OnClick = [this](vcl::TObject* sender) { bgCloseClick(sender); };

  Timer1 = new vcl::TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(100);
}

void TFormVelka::PrepareRomSet() {
  const AnsiString folder = CurrentFolder();
  const AnsiString scatter = PresetScatterPath(folder);
  if (!ProgramFileExists(scatter)) {
    vcl::ShowMessage("ROM文件不存在!");
    if (vcl::Application != nullptr) vcl::Application->Terminate();
    return;
  }
  vcl::TIniFile ini(ToolSettingsFile());
  const AnsiString version = ini.ReadString("ROM", "version", "");
  if (!version.IsEmpty()) lbVersion->SetCaption("版本号：" + version);
  try {
    ini.WriteString("DL_HISTORY_0", "scatter_file", scatter);
    ini.WriteString("DL_HISTORY_0", "file_count", "4");
    for (int i = 0; i < 4; ++i) {
      const AnsiString key = AnsiString::Format("file%d", i);
      ini.WriteString("DL_HISTORY_0", key, folder + "/rom/" + kPresetImages[i]);
      ini.WriteString("DL_HISTORY_0", key + "_enable", "1");
    }
  } catch (const vcl::EIniFileException& error) {
    vcl::ShowMessage(AnsiString("The ROM preset could not be written: ") + error.what());
  }
}

void TFormVelka::bgCloseClick(vcl::TObject*) {
  if (m_Updating) {
    const int answer =
        vcl::Application->MessageBox("当前正在刷机, 是否退出?", "警告", vcl::MB_YESNO);
    if (answer != vcl::IDYES) return;
  }
  // A run still going is stopped and waited for before the forms go away.
  if (MainForm != nullptr) MainForm->StopOperationAndWait();
  vcl::Application->Terminate();
}
