#include "dialog_fixture.h"
#include "ui/dl_go.h"
#include "ui/rb_go.h"

namespace {

using GoDialogs = DialogFixture;

enum class Close { kGo, kCancel, kCloseBox };

struct GoCase {
  const char* name;
  Close how;
  int starts;
};

class GoDialogClose : public DialogFixture, public testing::WithParamInterface<GoCase> {};

template <class Form>
int ShowAndClose(Form* form, vcl::TButton* go, vcl::TButton* cancel, Close how,
                 vcl::ScriptedModalService& script) {
  script.Expect(vcl::ScriptedAnswer::Form(vcl::mrCancel, [&](vcl::TForm&) {
    if (how == Close::kGo) go->Click();
    if (how == Close::kCancel) cancel->Click();
  }));
  return form->ShowModal();
}

TEST_P(GoDialogClose, OnlyGoStartsTheOperation) {
  app_->CreateForm(Form_DL_GO);
  app_->CreateForm(Form_RB_GO);
  ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, GetParam().how, script_);
  EXPECT_EQ(started_, GetParam().starts);
  ShowAndClose(Form_RB_GO, Form_RB_GO->bb_RB_Go, Form_RB_GO->bb_RB_Cancel, GetParam().how, script_);
  EXPECT_EQ(started_, 2 * GetParam().starts);
  EXPECT_FALSE(Form_DL_GO->Visible());
  EXPECT_FALSE(Form_RB_GO->Visible());
}

INSTANTIATE_TEST_SUITE_P(Closes, GoDialogClose,
                         testing::Values(GoCase{"Go", Close::kGo, 1},
                                         GoCase{"Cancel", Close::kCancel, 0},
                                         GoCase{"CloseBox", Close::kCloseBox, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoDialogs, AGoOfAnEarlierShowingDoesNotCarryOverToACancel) {
  app_->CreateForm(Form_DL_GO);
  ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, Close::kGo, script_);
  ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, Close::kCancel, script_);
  EXPECT_EQ(started_, 1);
}

TEST_F(GoDialogs, GoStartsNothingWhileAnOperationRuns) {
  app_->CreateForm(Form_DL_GO);
  g_Busy = 1;
  ShowAndClose(Form_DL_GO, Form_DL_GO->bb_DL_Go, Form_DL_GO->bb_DL_Cancel, Close::kGo, script_);
  g_Busy = 0;
  EXPECT_EQ(started_, 0);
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
