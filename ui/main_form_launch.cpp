// The main window's launch controls outside the Download page's toolbar:
// the Action menu (download and readback) and the Read Back page's toolbar
// (readback, the list's Add and Remove, and its Stop). The handlers are
// bound in ConnectLaunchControls (app/main_launch.cpp).

#include "platform/vcl/menus.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/tool_bar.h"
#include "ui/main_form.h"
#include "ui/menu_items.h"
#include "ui/page_builder.h"

void TMainForm::CreateLaunchControls() {
  // The Action menu, right after the File menu.
  Action1 = menus::NamedItem(this, "&Action", "Action1");
  vcl::TMenuItem* root = MainMenu1->Items();
  root->Insert(File1 != nullptr ? File1->MenuIndex() + 1 : root->Count(), Action1);
  Download1 = menus::AddItem(this, Action1, "Download", "Download1");
  ReadBack1 = menus::AddItem(this, Action1, "Readback", "ReadBack1");

  tb_ReadBack = pages::AddToolBar(ts_ReadBack, "tb_ReadBack");
  tb_ReadBack2 = pages::AddToolButton(tb_ReadBack, "tb_ReadBack2", "Read Back");
  tb_AddReadBackFile = pages::AddToolButton(tb_ReadBack, "tb_AddReadBackFile", "Add");
  tb_DeleteReadBackFile = pages::AddToolButton(tb_ReadBack, "tb_DeleteReadBackFile", "Remove");
  RB_StopButton = pages::AddToolButton(tb_ReadBack, "RB_StopButton", "Stop");

  // The stops serve a run: disabled until one starts, as the unlock leaves
  // them. The Download page's Stop shows only while a run goes on; the
  // one-button window stops through its handler.
  RB_StopButton->SetEnabled(false);
  tb_DL_StopButton->SetEnabled(false);
  tb_DL_StopButton->SetVisible(false);
}
