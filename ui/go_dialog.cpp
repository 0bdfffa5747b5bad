#include "ui/go_dialog.h"

#include "ui/dialog_links.h"

TGoDialog::TGoDialog(vcl::TComponent* owner, const vcl::AnsiString& name,
                     const vcl::AnsiString& caption, const vcl::AnsiString& prompt)
    : vcl::TForm(owner) {
  SetName(name);
  SetCaption(caption);
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(110);

  Label1 = new vcl::TLabel(this);
  Label1->SetName("Label1");
  Label1->SetCaption(prompt);
  Label1->SetBounds(16, 16, 330, 20);

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

vcl::TButton* TGoDialog::AddGoButton(const vcl::AnsiString& name) {
  auto* button = new vcl::TButton(this);
  button->SetName(name);
  button->SetCaption("Go !");
  button->SetBounds(80, 60, 90, 28);
  button->OnClick = [this](vcl::TObject* s) { GoClick(s); };
  return button;
}

vcl::TButton* TGoDialog::AddCancelButton(const vcl::AnsiString& name) {
  auto* button = new vcl::TButton(this);
  button->SetName(name);
  button->SetCaption("Cancel");
  button->SetBounds(190, 60, 90, 28);
  button->OnClick = [this](vcl::TObject* s) { CancelClick(s); };
  return button;
}

void TGoDialog::FormShow(vcl::TObject*) {
  m_GoPressed = 0;
}

void TGoDialog::GoClick(vcl::TObject*) {
  m_GoPressed = 1;
  if (Modal()) {
    SetModalResult(vcl::mrOk);
  } else {
    Close();
  }
}

void TGoDialog::CancelClick(vcl::TObject*) {
  if (Modal()) {
    SetModalResult(vcl::mrCancel);
  } else {
    Close();
  }
}

void TGoDialog::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  if (m_GoPressed != 1) return;
  m_GoPressed = 0;
  StartOperationFromDialog();
}
