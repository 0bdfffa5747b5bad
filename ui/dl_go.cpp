#include "ui/dl_go.h"

#include "ui/dialog_links.h"

TForm_DL_GO* Form_DL_GO = nullptr;

TForm_DL_GO::TForm_DL_GO(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_DL_GO");
  SetCaption("Download");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(110);

  Label1 = new vcl::TLabel(this);
  Label1->SetName("Label1");
  Label1->SetCaption("Please reset target and click [Go !] button to download.");
  Label1->SetBounds(16, 16, 330, 20);
  bb_DL_Go = new vcl::TButton(this);
  bb_DL_Go->SetName("bb_DL_Go");
  bb_DL_Go->SetCaption("Go !");
  bb_DL_Go->SetBounds(80, 60, 90, 28);
  bb_DL_Go->OnClick = [this](vcl::TObject* s) { bb_DL_GoClick(s); };
  bb_DL_Cancel = new vcl::TButton(this);
  bb_DL_Cancel->SetName("bb_DL_Cancel");
  bb_DL_Cancel->SetCaption("Cancel");
  bb_DL_Cancel->SetBounds(190, 60, 90, 28);
  bb_DL_Cancel->OnClick = [this](vcl::TObject* s) { bb_DL_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void TForm_DL_GO::FormShow(vcl::TObject*) {
  m_GoPressed = 0;
}

void TForm_DL_GO::bb_DL_GoClick(vcl::TObject*) {
  m_GoPressed = 1;
  if (Modal()) {
    SetModalResult(vcl::mrOk);
  } else {
    Close();
  }
}

void TForm_DL_GO::bb_DL_CancelClick(vcl::TObject*) {
  if (Modal()) {
    SetModalResult(vcl::mrCancel);
  } else {
    Close();
  }
}

void TForm_DL_GO::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  if (m_GoPressed != 1) return;
  m_GoPressed = 0;
  StartOperationFromDialog();
}
