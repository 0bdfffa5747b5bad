#include "platform/vcl/list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeWidget>

#include "platform/vcl/keys.h"
#include "platform/vcl/sysutils.h"
#include "vcl_test_support.h"

namespace {

class ListViewTest : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    app_.CreateForm(form_);
    ListView1 = new vcl::TListView(form_);
    ListView1->SetCheckboxes(true);
    for (const char* name :
         {"Name", "Region address", "Begin address", "End address", "Location"}) {
      ListView1->Columns()->Add()->SetCaption(name);
    }
    ListView1->OnChange = [this](vcl::TObject*, vcl::TListItem* item, vcl::TItemChange change) {
      if (change == vcl::ctState) changes_.push_back(item->Index());
    };
  }
  vcl::TListItem* AddRom(const char* name, const char* region, const char* path) {
    vcl::TListItem* item = ListView1->Items()->Add();
    item->SetCaption(name);
    item->SubItems()->Add(region);
    item->SubItems()->Add("0x00000000");
    item->SubItems()->Add("0x0001FFFF");
    item->SubItems()->Add(path);
    return item;
  }
  QTreeWidgetItem* Row(int i) { return ListView1->Tree()->topLevelItem(i); }

  vcl::TApplication app_;
  vcl::TForm* form_ = nullptr;
  vcl::TListView* ListView1 = nullptr;
  std::vector<int> changes_;
};

TEST_F(ListViewTest, SubItemsFillTheColumnsAfterTheCaption) {
  vcl::TListItem* rom = AddRom("ROM", "0x00000000", "C:\\rom\\ROM");
  EXPECT_EQ(ListView1->Columns()->Count(), 5);
  EXPECT_EQ(ListView1->Columns()->Items(1)->Caption(), "Region address");
  EXPECT_EQ(Row(0)->text(0), "ROM");
  EXPECT_EQ(Row(0)->text(1), "0x00000000");
  EXPECT_EQ(Row(0)->text(4), "C:\\rom\\ROM");
  rom->SubItems()->Put(0, "+0x00000100");
  EXPECT_EQ(Row(0)->text(1), "+0x00000100");
  rom->SubItems()->Delete(3);
  EXPECT_EQ(Row(0)->text(4), "");
  rom->SubItems()->Clear();
  EXPECT_EQ(Row(0)->text(1), "");
  EXPECT_EQ(rom->Caption(), "ROM");
}

TEST_F(ListViewTest, CheckMarksByTheProgramAndByTheUserFireTheChangeEvents) {
  AddRom("BOOTLOADER", "0x0", "a");
  vcl::TListItem* rom = AddRom("ROM", "0x0", "b");
  changes_.clear();
  rom->SetChecked(true);
  EXPECT_TRUE(rom->Checked());
  EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);
  // The user ticks the first row's box.
  Row(0)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(ListView1->Items()->Item(0)->Checked());
  EXPECT_EQ(changes_, (std::vector<int>{1, 0}));
  // Setting the same state again is no change.
  rom->SetChecked(true);
  EXPECT_EQ(changes_.size(), 2u);

  // OnChanging may refuse a change, by the user or the program.
  ListView1->OnChanging = [](vcl::TObject*, vcl::TListItem*, vcl::TItemChange, bool& allow) {
    allow = false;
  };
  Row(1)->setCheckState(0, Qt::Unchecked);
  rom->SetChecked(false);
  EXPECT_TRUE(rom->Checked());
  EXPECT_EQ(Row(1)->checkState(0), Qt::Checked);
}

TEST_F(ListViewTest, SelectionDataAndDeletion) {
  int kinds[3] = {0, 2, 257};
  for (int i = 0; i < 3; ++i)
    AddRom(("R" + std::to_string(i)).c_str(), "0x0", "x")->SetData(&kinds[i]);
  std::vector<std::pair<int, bool>> selects;
  ListView1->OnSelectItem = [&](vcl::TObject*, vcl::TListItem* item, bool selected) {
    selects.push_back({item->Index(), selected});
  };
  EXPECT_EQ(ListView1->Selected(), nullptr);
  EXPECT_EQ(ListView1->ItemIndex(), -1);
  ListView1->Items()->Item(1)->SetSelected(true);
  EXPECT_EQ(ListView1->ItemIndex(), 1);
  EXPECT_EQ(*static_cast<int*>(ListView1->Selected()->Data()), 2);
  ListView1->Tree()->setCurrentItem(Row(2));  // the user picks another row
  EXPECT_EQ(ListView1->ItemIndex(), 2);
  EXPECT_EQ(selects, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {2, true}}));
  ListView1->Items()->Delete(0);
  EXPECT_EQ(ListView1->Items()->Count(), 2);
  EXPECT_EQ(ListView1->Items()->Item(0)->Caption(), "R1");
  EXPECT_EQ(ListView1->Items()->Item(1)->Index(), 1);
  ListView1->Items()->Item(1)->Delete();
  EXPECT_EQ(ListView1->Selected(), nullptr);
  ListView1->Items()->Clear();
  EXPECT_EQ(ListView1->Tree()->topLevelItemCount(), 0);
  EXPECT_THROW(ListView1->Items()->Item(0), vcl::EListError);
}

TEST_F(ListViewTest, ClicksReachOnClickAndCustomDrawColoursRows) {
  AddRom("Error:ROM", "0xFFFFFFFF", "missing");
  int clicks = 0;
  ListView1->OnClick = [&](vcl::TObject*) { ++clicks; };
  emit ListView1->Tree()->itemClicked(Row(0), 0);
  EXPECT_EQ(clicks, 1);
  int drawn = 0;
  ListView1->OnCustomDrawItem = [&](vcl::TListView* sender, vcl::TListItem* item, bool&) {
    ++drawn;
    if (item->Caption().Pos("Error:") == 1) sender->Canvas()->Font.Color = vcl::clRed;
  };
  form_->SetBounds(0, 0, 400, 200);
  ListView1->SetAlign(vcl::alClient);
  form_->Show();
  QImage shot = form_->Widget()->grab().toImage();
  EXPECT_GT(drawn, 0);
  bool has_red = false;
  for (int y = 0; y < shot.height() && !has_red; ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      QColor c = shot.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) {
        has_red = true;
        break;
      }
    }
  }
  EXPECT_TRUE(has_red);
  form_->Hide();
}

TEST_F(ListViewTest, KeysDoubleClicksAndInfoTipsReachTheHandlers) {
  AddRom("ROM", "0x0", "C:\\rom\\ROM");
  std::vector<unsigned short> keys;
  std::string typed;
  ListView1->OnKeyDown = [&](vcl::TObject*, unsigned short& key, vcl::TShiftState) {
    keys.push_back(key);
  };
  ListView1->OnKeyPress = [&](vcl::TObject*, char& key) {
    typed += key;
    if (key == '+') key = 0;  // dropped
  };
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(ListView1->Tree(), &del);
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
  QApplication::sendEvent(ListView1->Tree(), &plus);
  EXPECT_EQ(keys, (std::vector<unsigned short>{vcl::VK_DELETE, vcl::VK_ADD}));
  EXPECT_EQ(typed, "+");

  int double_clicks = 0;
  ListView1->OnDblClick = [&](vcl::TObject*) { ++double_clicks; };
  form_->SetBounds(0, 0, 400, 200);
  ListView1->SetAlign(vcl::alClient);
  form_->Show();
  QRect row = ListView1->Tree()->visualItemRect(Row(0));
  QPoint at = row.center();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, ListView1->Tree()->viewport()->mapToGlobal(at),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ListView1->Tree()->viewport(), &dbl);
  EXPECT_EQ(double_clicks, 1);

  ListView1->OnInfoTip = [](vcl::TObject*, vcl::TListItem* item, vcl::AnsiString& tip) {
    tip = " " + item->SubItems()->Strings(3) + "  (4096 bytes) ";
  };
  QHelpEvent ask(QEvent::ToolTip, at, ListView1->Tree()->viewport()->mapToGlobal(at));
  QApplication::sendEvent(ListView1->Tree()->viewport(), &ask);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), " C:\\rom\\ROM  (4096 bytes) ");
  QToolTip::hideText();
  form_->Hide();
}

}  // namespace
