#include <ostream>

#include "dialog_fixture.h"
#include "ui/dl_go.h"
#include "ui/rb_go.h"

namespace {

using GoDialogs = DialogFixture;

// What each way of closing leaves; what "Go !" starts is tested with the
// application's windows (dialog_starts_test.cpp).
enum class Close { kGo, kCancel, kCloseBox };

struct GoCase {
  const char* name;
  Close how;
  vcl::TModalResult result;
  uint8_t go_pressed;
  friend std::ostream& operator<<(std::ostream& out, const GoCase& c) { return out << c.name; }
};

class GoDialogClose : public DialogFixture, public testing::WithParamInterface<GoCase> {};

template <class Form>
vcl::TModalResult ShowAndClose(Form* form, vcl::TButton* go, vcl::TButton* cancel, Close how,
                               vcl::ScriptedModalService& script, uint8_t* go_pressed) {
  script.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel, [&](vcl::TForm&) {
    if (how == Close::kGo) go->Click();
    if (how == Close::kCancel) cancel->Click();
    *go_pressed = form->m_GoPressed;
  }));
  return form->ShowModal();
}

TEST_P(GoDialogClose, EachCloseEndsTheModalShowing) {
  app_->CreateForm(Form_DL_GO);
  app_->CreateForm(Form_RB_GO);
  uint8_t go_pressed = 9;
  EXPECT_EQ(ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, GetParam().how,
                         script_, &go_pressed),
            GetParam().result);
  EXPECT_EQ(go_pressed, GetParam().go_pressed);
  EXPECT_EQ(ShowAndClose(Form_RB_GO, Form_RB_GO->bb_RB_Go, Form_RB_GO->bb_RB_Cancel, GetParam().how,
                         script_, &go_pressed),
            GetParam().result);
  EXPECT_EQ(go_pressed, GetParam().go_pressed);
  EXPECT_FALSE(Form_DL_GO->Visible());
  EXPECT_FALSE(Form_RB_GO->Visible());
}

INSTANTIATE_TEST_SUITE_P(Closes, GoDialogClose,
                         testing::Values(GoCase{"Go", Close::kGo, vcl::mrOk, 1},
                                         GoCase{"Cancel", Close::kCancel, vcl::mrCancel, 0},
                                         GoCase{"CloseBox", Close::kCloseBox, vcl::mrCancel, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoDialogs, EachShowingStartsWithoutAGo) {
  app_->CreateForm(Form_DL_GO);
  uint8_t go_pressed = 9;
  ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, Close::kGo, script_,
               &go_pressed);
  script_.Expect(vcl::ScriptedAnswer::Form(
      vcl::mrCancel, [&](vcl::TForm&) { go_pressed = Form_DL_GO->m_GoPressed; }));
  Form_DL_GO->ShowModal();
  EXPECT_EQ(go_pressed, 0);
}

TEST_F(GoDialogs, CaptionsAndTexts) {
  app_->CreateForm(Form_DL_GO);
  app_->CreateForm(Form_RB_GO);
  EXPECT_EQ(Form_DL_GO->Caption(), "Download");
  EXPECT_EQ(Form_RB_GO->Caption(), "Readback");
  EXPECT_EQ(Form_DL_GO->Label1->Caption(),
            "Please reset target and click [Go !] button to download.");
  EXPECT_EQ(Form_RB_GO->Label1->Caption(),
            "Please reset target and click [Go !] button to readback.");
  EXPECT_EQ(Form_DL_GO->bb_DL_Go->Caption(), "Go !");
}

}  // namespace
