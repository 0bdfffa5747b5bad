#include "frontend/tavrin_form.h"

#include "ui/main_form.h"

TFormTavrin* FormTavrin = nullptr;

TFormTavrin::TFormTavrin(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("FormTavrin");
  SetCaption("VELKA精灵");
  SetClientWidth(706);
  SetClientHeight(294);

  btnUpdate = new vcl::TButton(this);
  btnUpdate->SetName("btnUpdate");
  btnUpdate->SetCaption("设备升级");
  btnUpdate->SetBounds(616, 208, 75, 25);
  btnUpdate->OnClick = vcl::Bind(this, &TFormTavrin::btnUpdateClick);

  ProgressUpdate = new vcl::TProgressBar(this);
  ProgressUpdate->SetName("ProgressUpdate");
  ProgressUpdate->SetBounds(8, 208, 593, 25);
  ProgressUpdate->SetMin(0);
  ProgressUpdate->SetMax(100);

  GroupBox1 = new vcl::TGroupBox(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetCaption("设备信息");
  GroupBox1->SetBounds(8, 8, 690, 190);

  info = new vcl::TMemo(GroupBox1);
  info->SetName("info");
  info->SetBounds(8, 20, 670, 160);
  info->SetReadOnly(true);
  info->SetEnabled(false);
  for (const char* line : {"IMEI:", "SN:", "设备ID:", "软件版本:", "最后更新日期:", ""}) {
    info->Lines()->Add(line);
  }
}

void TFormTavrin::btnUpdateClick(vcl::TObject*) {
  if (MainForm == nullptr) return;
  MainForm->Show();
  MainForm->BackupRestoreClick(this);
  MainForm->Download1Click(this);
}
