#include "ui/ok_wnd.h"

#include "platform/win/clock.h"
#include "platform/win/format.h"

TForm_OK* Form_OK = nullptr;

TForm_OK::TForm_OK(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_OK");
  SetCaption("OK");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(260);
  SetClientHeight(150);
  img_OK = new vcl::TImage(this);
  img_OK->SetName("img_OK");
  img_OK->SetBounds(98, 12, 64, 64);
  img_OK->OnClick = [this](vcl::TObject* s) { img_OKClick(s); };
  lbLastActionDoneAt = new vcl::TLabel(this);
  lbLastActionDoneAt->SetName("lbLastActionDoneAt");
  lbLastActionDoneAt->SetBounds(20, 100, 220, 20);
  lbLastActionDoneAt->OnClick = [this](vcl::TObject* s) { lbLastActionDoneAtClick(s); };
  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClick = [this](vcl::TObject* s) { FormClick(s); };
  OnKeyPress = [this](vcl::TObject* s, char& key) { FormKeyPress(s, key); };
}

void TForm_OK::FormShow(vcl::TObject*) {
  const win::LocalTime now = win::GetLocalTime();
  lbLastActionDoneAt->SetCaption(
      win::Format("Last action was done at %02d:%02d", now.hour, now.minute));
}

void TForm_OK::FormClick(vcl::TObject*) {
  Close();
}

void TForm_OK::FormKeyPress(vcl::TObject*, char& Key) {
  if (Key == '\r') Close();
}

void TForm_OK::img_OKClick(vcl::TObject*) {
  Close();
}

void TForm_OK::lbLastActionDoneAtClick(vcl::TObject*) {
  Close();
}
