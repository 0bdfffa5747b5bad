#include "frontend/velka_form.h"

#include <filesystem>

#include "app/load_paths.h"
#include "app/settings_path.h"
#include "app/tool_state.h"
#include "platform/win/paths.h"
#include "ui/Ksgauge.h"
#include "ui/frm_formatoption.h"
#include "ui/main_form.h"

TFormVelka* FormVelka = nullptr;

namespace {

const char* const kPresetImages[4] = {
    "HOLVEN60M_WAP_11B_BOOTLOADER_V005_QN448_OMBRA_11B_W13_08_MP_V5_F3.bin", "EXT_BOOTLOADER",
    "ROM", "VIVA"};

// The button's two pictures, read from the folder the program starts in.
const char* const kStartPicture = "images\\start.png";
const char* const kStopPicture = "images\\stop.png";

// The window's own pictures, read-only data of the installation.
const char* const kSkinPicture = "resources/skin.png";
const char* const kFramePicture = "resources/gauge_frame.png";
const char* const kClosePicture = "resources/close.png";

AnsiString CurrentFolder() {
  std::error_code ec;
  return AnsiString(std::filesystem::current_path(ec).string());
}

// Shows `file` in `image`; a picture that cannot be read is told and leaves
// the image as it was, since the update does not depend on it.
void LoadPicture(vcl::TImage* image, const AnsiString& file) {
  try {
    image->Picture()->LoadFromFile(file);
  } catch (const vcl::EInvalidGraphic& error) {
    vcl::ShowMessage(error.what());
  }
}

vcl::TFont WhiteSerif() {
  vcl::TFont font;
  font.Name = "MS Serif";
  font.Color = vcl::clWhite;
  return font;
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
  SetColor(vcl::RGBColor(0x0B, 0x1C, 0x33));

  bgApp = new vcl::TImage(this);
  bgApp->SetName("bgApp");
  bgApp->SetBounds(0, 0, 800, 570);
  LoadPicture(bgApp, win::InstallPath(kSkinPicture));
  bgApp->OnMouseDown = vcl::Bind(this, &TFormVelka::bgAppMouseDown);

  Image2 = new vcl::TImage(this);
  Image2->SetName("Image2");
  Image2->SetBounds(72, 420, 650, 55);
  LoadPicture(Image2, win::InstallPath(kFramePicture));
  Image2->SetVisible(false);

  KSGauge1 = new TKSGauge(this);
  KSGauge1->SetName("KSGauge1");
  KSGauge1->SetBounds(180, 438, 540, 28);
  KSGauge1->SetBorderStyle(vcl::bsNone);
  KSGauge1->SetVisible(false);

  lbTip = new vcl::TLabel(this);
  lbTip->SetName("lbTip");
  lbTip->SetCaption("正在更新");
  lbTip->SetBounds(104, 445, 70, 20);
  lbTip->SetTransparent(true);
  lbTip->SetFont(WhiteSerif());
  lbTip->SetVisible(false);

  lbVersion = new vcl::TLabel(this);
  lbVersion->SetName("lbVersion");
  lbVersion->SetCaption("版本号：4.0.0");
  lbVersion->SetBounds(384, 28, 200, 20);
  lbVersion->SetTransparent(true);
  lbVersion->SetFont(WhiteSerif());

  CheckBox1 = new vcl::TCheckBox(this);
  CheckBox1->SetName("CheckBox1");
  CheckBox1->SetCaption("强制更新[请慎重使用]");
  CheckBox1->SetBounds(334, 490, 200, 20);
  CheckBox1->SetFont(WhiteSerif());

  btnFlash = new vcl::TImage(this);
  btnFlash->SetName("btnFlash");
  btnFlash->SetBounds(320, 512, 180, 50);
  btnFlash->OnClick = vcl::Bind(this, &TFormVelka::btnFlashClick);

  bgClose = new vcl::TImage(this);
  bgClose->SetName("bgClose");
  bgClose->SetBounds(735, 2, 55, 55);
  bgClose->SetTransparent(true);
  LoadPicture(bgClose, win::InstallPath(kClosePicture));
  bgClose->OnClick = vcl::Bind(this, &TFormVelka::bgCloseClick);

  Timer1 = new vcl::TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(100);
  Timer1->SetOnTimer(vcl::Bind(this, &TFormVelka::Timer1Timer));

  OnCreate = vcl::Bind(this, &TFormVelka::FormCreate);
}

void TFormVelka::FormCreate(vcl::TObject*) {
  LoadButtonPicture(kStartPicture);
  SetStatusText("");
}

void TFormVelka::LoadButtonPicture(const char* file) {
  LoadPicture(btnFlash, win::MapPath(file));
}

void TFormVelka::SetStatusText(const AnsiString& text) {
  if (text == "更新完成") {
    m_Updating = false;
    vcl::ShowMessage("更新完成!");
  }
  KSGauge1->SetCaption(text);
}

void TFormVelka::ShowProgress() {
  Image2->SetVisible(true);
  KSGauge1->SetVisible(true);
  lbTip->SetVisible(true);
  KSGauge1->SetProgress(0);
}

void TFormVelka::Start() {
  m_Updating = true;
  ShowProgress();
  SetStatusText("请插入SIM卡继续!");
  LoadButtonPicture(kStopPicture);
  if (MainForm == nullptr || FormatOption == nullptr) return;

  // Every update goes over USB. The menu handler toggles the mode, so it is
  // called only while no USB mode is on: a second update of the session
  // must not fall back to the serial cable.
  if (g_UsbDownload == 0) MainForm->mi_USBDownloadReadbackClick(this);

  // The format dialog in its choose-only role, "Do Not Format FAT" chosen.
  FormatOption->m_FormatOperation = false;
  FormatOption->m_Radio_DisableFormatClick(this);
  if (CheckBox1->Checked()) {
    // Forced update: the FAT area formatted after the download, and the
    // factory data backed up before and restored after it.
    FormatOption->m_Radio_AutoFormatClick(this);
    FormatOption->btn_FormatOKClick(this);
    MainForm->BackupRestoreClick(this);
  } else {
    // A plain update does only the download, whatever an earlier forced
    // update chose: no format after it, no backup and restore around it.
    FormatOption->btn_FormatOKClick(this);
    MainForm->NoActionClick(this);
  }
  MainForm->Download1Click(this);
}

void TFormVelka::Stop() {
  m_Updating = false;
  Image2->SetVisible(false);
  KSGauge1->SetVisible(false);
  lbTip->SetVisible(false);
  LoadButtonPicture(kStartPicture);
  // Asks a running update to stop; with none running it leaves nothing
  // pending for the next start.
  if (MainForm != nullptr) MainForm->tb_DL_StopButtonClick(this);
}

void TFormVelka::btnFlashClick(vcl::TObject*) {
  if (KSGauge1->Visible()) {
    Stop();
  } else {
    Start();
  }
}

void TFormVelka::Timer1Timer(vcl::TObject*) {
  if (MainForm == nullptr || MainForm->CGauge1 == nullptr) return;
  KSGauge1->SetProgress(MainForm->CGauge1->Progress());
  KSGauge1->SetForeColor(MainForm->CGauge1->ForeColor());
}

void TFormVelka::bgAppMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X,
                                int Y) {
  if (Button != vcl::mbLeft) return;
  vcl::DragWindow(bgApp, X, Y);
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
