#pragma once
// TListView in report mode: columns with captions and widths, items with a
// caption, sub-items (the other columns), a check box, a selection and a
// data pointer. A change of an item's check mark or selection, by the user
// or by the program, fires OnChanging (which may refuse it) and OnChange.

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class QTreeWidget;

namespace vcl {

class TListView;
class TListItem;
class ListRow;

enum TItemChange { ctText, ctImage, ctState };

using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent =
    std::function<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
// The hint of the item under the mouse; an empty text shows none.
using TLVInfoTipEvent = std::function<void(TObject* Sender, TListItem* Item, AnsiString& InfoTip)>;
// Set Sender's Canvas()->Font.Color to colour the item's text.
using TLVCustomDrawItemEvent =
    std::function<void(TListView* Sender, TListItem* Item, bool& DefaultDraw)>;

class TListColumn {
 public:
  TListColumn(TListView* view, int index) : view_(view), index_(index) {}
  AnsiString Caption() const;
  void SetCaption(const AnsiString& value);
  int Width() const;
  void SetWidth(int value);
  int Index() const { return index_; }

 private:
  TListView* view_;
  int index_;
};

class TListColumns {
 public:
  explicit TListColumns(TListView* view) : view_(view) {}
  TListColumn* Add();
  int Count() const { return static_cast<int>(columns_.size()); }
  TListColumn* Items(int index) const;
  void Clear();

 private:
  TListView* view_;
  std::vector<std::unique_ptr<TListColumn>> columns_;
};

class TListItem {
 public:
  ~TListItem();
  AnsiString Caption() const;
  void SetCaption(const AnsiString& value);
  // Columns 1 onwards.
  TStrings* SubItems() { return &sub_items_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool Selected() const;
  void SetSelected(bool value);
  void* Data() const { return data_; }
  void SetData(void* value) { data_ = value; }
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int value) { image_index_ = value; }
  int Index() const;
  // Removes the item from its list view and frees it.
  void Delete();

 private:
  friend class TListView;
  friend class TListItems;
  friend class TListColumns;
  friend class ListRow;
  explicit TListItem(TListView* view);
  void SyncSubItems();
  // From the row: the check mark is about to change; false refuses.
  bool CheckChanging(bool value);
  void CheckChanged(bool value);

  TListView* view_;
  ListRow* row_;
  TStringList sub_items_;
  bool checked_ = false;
  void* data_ = nullptr;
  int image_index_ = -1;
};

class TListItems {
 public:
  explicit TListItems(TListView* view) : view_(view) {}
  ~TListItems();
  TListItem* Add();
  TListItem* Insert(int index);
  int Count() const { return static_cast<int>(items_.size()); }
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  int IndexOf(const TListItem* item) const;
  void Delete(int index);
  void Clear();

 private:
  friend class TListItem;
  TListView* view_;
  std::vector<std::unique_ptr<TListItem>> items_;
};

class TListView : public TWinControl {
 public:
  explicit TListView(TComponent* owner);
  ~TListView() override;

  TListColumns* Columns() { return &columns_; }
  TListItems* Items() { return &items_; }
  void SetCheckboxes(bool value);
  void SetRowSelect(bool value);
  // The first selected item, or null.
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  int ItemIndex() const;
  void SetItemIndex(int index);
  TListItem* GetItemAt(int x, int y) const;
  // The item the last mouse press or double click in the list fell on (its
  // check box included); null when it fell on no item or the item is gone.
  // OnClick and OnDblClick use it to tell which item was clicked, since a
  // click on a check box does not select the item.
  TListItem* ClickedItem() const { return clicked_; }
  TCanvas* Canvas() { return &canvas_; }
  QTreeWidget* Tree() const { return tree_; }

  TLVChangeEvent OnChange;
  TLVChangingEvent OnChanging;
  TLVSelectItemEvent OnSelectItem;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  TLVInfoTipEvent OnInfoTip;

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  friend class TListColumns;
  friend class ListRow;
  friend class ListViewDelegate;
  friend class InfoTipFilter;
  friend class PressFilter;
  TListItem* ItemOfRow(const void* row) const;
  void SelectionChanged();

  QTreeWidget* tree_;
  TListColumns columns_;
  TListItems items_;
  TCanvas canvas_;
  bool checkboxes_ = false;
  bool updating_ = false;
  std::vector<TListItem*> last_selected_;
  TListItem* clicked_ = nullptr;
};

}  // namespace vcl
