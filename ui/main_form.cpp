#include "ui/main_form.h"

#include "app/tool_state.h"
#include "ui/Ksgauge.h"
#include "ui/dialog_links.h"
// The owned pages and displays.
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_memtest.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"
#include "ui/main_form_status.h"
#include "ui/menu_items.h"
#include "ui/page_builder.h"

TMainForm* MainForm = nullptr;

namespace {

vcl::TListView* MakeListView(vcl::TWinControl* owner, const char* name,
                             std::initializer_list<std::pair<const char*, int>> columns) {
  return pages::AddCheckListView(owner, name, columns);
}

}  // namespace

TMainForm::TMainForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("MainForm");
  SetCaption("Kestrin");
  SetClientWidth(760);
  SetClientHeight(560);
  // The paths start empty whatever the base construction left in them.
  m_DaFilePath = AnsiString();
  m_LastScatterDialogFolder = AnsiString();
  m_ScatterFolder = AnsiString();
  m_TestModeLogPath = AnsiString();
  for (uint32_t& kind : m_RomRowKinds) kind = 0xFFFFFFFFu;

  CreateMenus();
  CreateToolBar();
  CreateStatusArea();
  CreatePages();
  CreateToolPages();
  CreateActions();
  CreateTestModeControls();
  // The worker's bridges show a run in this window.
  m_OperationStatus = std::make_unique<MainFormStatus>(*this);
  CreateLaunchControls();
  ConnectLaunchControls();

  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnClose = [this](TObject* sender, vcl::TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

TMainForm::~TMainForm() {
  // The dialogs outlive this window: they start nothing on it once it is gone.
  g_DialogLaunch = DialogLaunchLinks();
}

void TMainForm::CreateMenus() {
  MainMenu1 = new vcl::TMainMenu(this);
  SetMenu(MainMenu1);
  vcl::TMenuItem* root = MainMenu1->Items();

  File1 = menus::AddItem(this, root, "&File", "File1", [this](TObject* s) { File1Click(s); });
  FileOpenDownloadAgent1 =
      menus::AddItem(this, File1, "Open Download Agent ...", "FileOpenDownloadAgent1",
                     [this](TObject* s) { FileOpenDownloadAgentExecute(s); });
  FileOpenLinkMap1 = menus::AddItem(this, File1, "Open Scatter/Config File ...", "FileOpenLinkMap1",
                                    [this](TObject* s) { FileOpenLinkMapExecute(s); });
  menus::AddItem(this, File1, "-", "N1");
  for (int i = 0; i < 10; ++i) {
    vcl::TMenuItem* item =
        menus::AddItem(this, File1, "", ("m_DL_History_" + std::to_string(i)).c_str());
    item->OnClick = [this, item](TObject*) { OnDownloadHistoryClick(item); };
    item->SetVisible(false);
    m_DL_History[i] = item;
  }
  menus::AddItem(this, File1, "-", "N2");
  // Runs the action Exit (CreateActions links it).
  Exit1 = menus::AddItem(this, File1, "Exit", "Exit1");

  CreateOptionsMenu();

  TreeViewPopupMenu = new vcl::TPopupMenu(this);
  TreeViewPopupMenu->SetName("TreeViewPopupMenu");
  AddaLoad1 = menus::AddItem(this, TreeViewPopupMenu->Items(), "Add a Load", "AddaLoad1",
                             [this](TObject* s) { AddaLoad1Click(s); });
  DeleteaLoad1 = menus::AddItem(this, TreeViewPopupMenu->Items(), "Delete a Load", "DeleteaLoad1",
                                [this](TObject* s) { DeleteaLoad1Click(s); });
}

void TMainForm::CreateToolBar() {
  ToolBar1 = pages::AddToolBar(this, "ToolBar1");
  struct Button {
    vcl::TToolButton** field;
    const char* name;
    const char* caption;
    vcl::TNotifyEvent on_click;
  };
  const Button buttons[] = {
      {&tb_OpenDownloadAgent, "tb_OpenDownloadAgent", "Download Agent",
       [this](TObject* s) { FileOpenDownloadAgentExecute(s); }},
      {&tb_OpenLinkMap, "tb_OpenLinkMap", "Scatter/Config File",
       [this](TObject* s) { FileOpenLinkMapExecute(s); }},
      {&tb_OpenAuthFile, "tb_OpenAuthFile", "Auth File",
       [this](TObject* s) { tb_OpenAuthFileClick(s); }},
      {&tb_OpenSCertFile, "tb_OpenSCertFile", "Cert File",
       [this](TObject* s) { tb_OpenSCertFileClick(s); }},
      {&tb_OpenRootCertFile, "tb_OpenRootCertFile", "RootCert File",
       [this](TObject* s) { tb_OpenRootCertFileClick(s); }},
      {&tb_FormatButton, "tb_FormatButton", "Format", nullptr},
      {&tb_DL_StartButton, "tb_DL_StartButton", "Download", nullptr},
      {&tb_DL_StopButton, "tb_DL_StopButton", "Stop", nullptr},
  };
  for (const Button& b : buttons) {
    *b.field = pages::AddToolButton(ToolBar1, b.name, b.caption);
    if (b.on_click) (*b.field)->OnClick = b.on_click;
  }
}

void TMainForm::CreateStatusArea() {
  sb_Main = new vcl::TStatusBar(this);
  sb_Main->SetName("sb_Main");
  sb_Main->SetAlign(vcl::alBottom);
  for (int width : {180, 50, 70, 80, 70, 50}) sb_Main->Panels()->Add()->SetWidth(width);

  CGauge1 = new TKSGauge(this);
  CGauge1->SetName("CGauge1");
  CGauge1->SetAlign(vcl::alBottom);
  CGauge1->SetHeight(22);
  CGauge1->SetForeColor(vcl::clBlue);

  Timer_Download = new vcl::TTimer(this);
  Timer_Download->SetName("Timer_Download");
}

void TMainForm::CreatePages() {
  PageControl1 = new vcl::TPageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetAlign(vcl::alClient);

  ts_Download = new vcl::TTabSheet(PageControl1);
  ts_Download->SetName("ts_Download");
  ts_Download->SetCaption("Download");

  Panel1 = new vcl::TPanel(ts_Download);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(vcl::alTop);
  // The five path rows and, below them, the two USB-support indicators.
  Panel1->SetHeight(148);
  Panel1->SetBevelOuter(vcl::bvNone);
  struct Slot {
    vcl::TLabel** label;
    vcl::TEdit** edit;
    const char* label_name;
    const char* edit_name;
    const char* caption;
  };
  const Slot path_slots[] = {
      {&lb_DA_File, &ed_DA_File, "lb_DA_File", "ed_DA_File", "Download Agent"},
      {&lb_LinkMapFile, &ed_LinkMapFile, "lb_LinkMapFile", "ed_LinkMapFile", "Scatter/Config File"},
      {&lb_AUTH_File, &ed_AUTH_File, "lb_AUTH_File", "ed_AUTH_File", "Authentication File"},
      {&lb_SCERT_File, &ed_SCERT_File, "lb_SCERT_File", "ed_SCERT_File", "Certificate File"},
      {&lb_ROOTCERT_File, &ed_ROOTCERT_File, "lb_ROOTCERT_File", "ed_ROOTCERT_File",
       "RootCert File"},
  };
  int top = 4;
  for (const Slot& slot : path_slots) {
    *slot.label = new vcl::TLabel(Panel1);
    (*slot.label)->SetName(slot.label_name);
    (*slot.label)->SetCaption(slot.caption);
    (*slot.label)->SetBounds(8, top, 130, 23);
    *slot.edit = new vcl::TEdit(Panel1);
    (*slot.edit)->SetName(slot.edit_name);
    (*slot.edit)->SetReadOnly(true);
    (*slot.edit)->SetBounds(140, top, 600, 21);
    vcl::TEdit* edit = *slot.edit;
    // A long path can be read in the edit's tip.
    edit->OnChange = [edit](TObject*) {
      edit->SetHint(edit->Text());
      edit->SetShowHint(true);
    };
    top += 24;
  }

  imgBLSupportUSB = new vcl::TImage(Panel1);
  imgBLSupportUSB->SetName("imgBLSupportUSB");
  imgBLSupportUSB->SetBounds(140, 127, 16, 16);
  imgBLSupportUSB->SetVisible(false);
  imgKOLMSupportUSB = new vcl::TImage(Panel1);
  imgKOLMSupportUSB->SetName("imgKOLMSupportUSB");
  imgKOLMSupportUSB->SetBounds(162, 127, 16, 16);
  imgKOLMSupportUSB->SetVisible(false);

  TreeView1 = new vcl::TTreeView(ts_Download);
  TreeView1->SetName("TreeView1");
  TreeView1->SetAlign(vcl::alLeft);
  TreeView1->SetWidth(200);
  TreeView1->SetVisible(false);
  TreeView1->OnChange = [this](TObject* s, vcl::TTreeNode* n) { TreeView1Change(s, n); };
  TreeView1->OnMouseDown = [this](TObject* s, vcl::TMouseButton b, vcl::TShiftState sh, int x,
                                  int y) { TreeView1MouseDown(s, b, sh, x, y); };

  m_ParamListView =
      MakeListView(ts_Download, "m_ParamListView", {{"Parameters", 150}, {"Information", 500}});
  m_ParamListView->SetAlign(vcl::alBottom);
  m_ParamListView->SetHeight(110);
  m_ParamListView->SetVisible(false);

  ListView1 = MakeListView(ts_Download, "ListView1",
                           {{"Name", 140},
                            {"Region address", 100},
                            {"Begin address", 100},
                            {"End address", 100},
                            {"Location", 300}});
  ListView1->SetAlign(vcl::alClient);
  ListView1->OnChanging = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c, bool& allow) {
    ListView1Changing(s, i, c, allow);
  };
  ListView1->OnChange = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c) {
    ListView1Change(s, i, c);
  };
  ListView1->OnClick = [this](TObject* s) { ListView1Click(s); };
  ListView1->OnDblClick = [this](TObject* s) { ListView1DblClick(s); };
  ListView1->OnInfoTip = [this](TObject* s, vcl::TListItem* i, AnsiString& tip) {
    ListView1InfoTip(s, i, tip);
  };
  ListView1->OnCustomDrawItem = [this](vcl::TListView* v, vcl::TListItem* i, bool& d) {
    ListView1AdvancedCustomDrawItem(v, i, d);
  };

  PageControl1->OnChange = [this](TObject* s) {
    if (PageControl1->ActivePage() == ts_Download) ts_DownloadShow(s);
  };

  ts_ReadBack = new vcl::TTabSheet(PageControl1);
  ts_ReadBack->SetName("ts_ReadBack");
  ts_ReadBack->SetCaption("Read Back");
  lv_ReadBack =
      MakeListView(ts_ReadBack, "lv_ReadBack",
                   {{"Read Method", 120}, {"Begin Address", 100}, {"Length", 100}, {"File", 400}});
  lv_ReadBack->SetAlign(vcl::alClient);
  lv_ReadBack->OnChanging = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c, bool& allow) {
    lv_ReadBackChanging(s, i, c, allow);
  };
  lv_ReadBack->OnChange = [this](TObject* s, vcl::TListItem* i, vcl::TItemChange c) {
    lv_ReadBackChange(s, i, c);
  };
  lv_ReadBack->OnMouseDown = [this](TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    m_ReadbackCheckChanged = false;
  };
  lv_ReadBack->OnDblClick = [this](TObject* s) { lv_ReadBackDblClick(s); };
  lv_ReadBack->OnKeyDown = [this](TObject* s, unsigned short& key, vcl::TShiftState shift) {
    lv_ReadBackKeyDown(s, key, shift);
  };
}

void TMainForm::ShowDaPath(const AnsiString& path) {
  m_ShownDaPath = path;
  ed_DA_File->SetText(path);
}

void TMainForm::ShowScatterPath(const AnsiString& path) {
  m_ShownScatterPath = path;
  ed_LinkMapFile->SetText(path);
}

void TMainForm::ShowAuthPath(const AnsiString& path) {
  m_ShownAuthPath = path;
  ed_AUTH_File->SetText(path);
}

void TMainForm::ShowScertPath(const AnsiString& path) {
  m_ShownScertPath = path;
  ed_SCERT_File->SetText(path);
}

void TMainForm::ShowRootCertPath(const AnsiString& path) {
  m_ShownRootCertPath = path;
  ed_ROOTCERT_File->SetText(path);
}

void TMainForm::ts_DownloadShow(TObject*) {
  ed_DA_File->SetText(m_ShownDaPath);
  ed_LinkMapFile->SetText(m_ShownScatterPath);
  ed_AUTH_File->SetText(g_AuthFilePath);
  ed_SCERT_File->SetText(g_ScertFilePath);
  ed_ROOTCERT_File->SetText(g_RootCertFilePath);
}
