#include "ui/rb_go.h"

#include "ui/dialog_links.h"

TForm_RB_GO* Form_RB_GO = nullptr;

TForm_RB_GO::TForm_RB_GO(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_RB_GO");
  SetCaption("Readback");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(110);

  Label1 = new vcl::TLabel(this);
  Label1->SetName("Label1");
  Label1->SetCaption("Please reset target and click [Go !] button to readback.");
  Label1->SetBounds(16, 16, 330, 20);
  bb_RB_Go = new vcl::TButton(this);
  bb_RB_Go->SetName("bb_RB_Go");
  bb_RB_Go->SetCaption("Go !");
  bb_RB_Go->SetBounds(80, 60, 90, 28);
  bb_RB_Go->OnClick = [this](vcl::TObject* s) { bb_RB_GoClick(s); };
  bb_RB_Cancel = new vcl::TButton(this);
  bb_RB_Cancel->SetName("bb_RB_Cancel");
  bb_RB_Cancel->SetCaption("Cancel");
  bb_RB_Cancel->SetBounds(190, 60, 90, 28);
  bb_RB_Cancel->OnClick = [this](vcl::TObject* s) { bb_RB_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void TForm_RB_GO::FormShow(vcl::TObject*) {
  m_GoPressed = 0;
}

void TForm_RB_GO::bb_RB_GoClick(vcl::TObject*) {
  m_GoPressed = 1;
  if (Modal()) {
    SetModalResult(vcl::mrOk);
  } else {
    Close();
  }
}

void TForm_RB_GO::bb_RB_CancelClick(vcl::TObject*) {
  if (Modal()) {
    SetModalResult(vcl::mrCancel);
  } else {
    Close();
  }
}

void TForm_RB_GO::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  if (m_GoPressed != 1) return;
  m_GoPressed = 0;
  StartOperationFromDialog();
}
