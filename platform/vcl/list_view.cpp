/*
 * Builds a list view on a flat QTreeWidget in which each TListItem owns one ListRow, and the row
 * points back to its item. The item list and the tree's top-level rows are kept in the same order,
 * so one index serves both. Check marks changed by the user or by code pass through
 * ListRow::setData, which asks OnChanging and then reports OnChange. Selection signals end in
 * SelectionChanged, which compares the selection with the last one known and fires events for the
 * differences. While updating_ is set, that comparison is skipped.
 */
#include "platform/vcl/list_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {
// Both conversions treat the std::string bytes as UTF-8.
QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}
AnsiString A(const QString& s) {
  return AnsiString(s.toStdString());
}
}  // namespace

// A row of the list view; a change of its check mark goes through the item.
class ListRow : public QTreeWidgetItem {
 public:
  explicit ListRow(TListItem* item) : item_(item) {}
  TListItem* Item() const { return item_; }
  // The one gate for check marks: a mouse click and TListItem::SetChecked both arrive here. Code
  // that must set a mark without events calls QTreeWidgetItem::setData by its qualified name,
  // which bypasses this override.
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0 && role == Qt::CheckStateRole && item_) {
      bool checked = value.toInt() == Qt::Checked;
      if (checked != item_->checked_) {
        // A refusal returns before anything is stored, so the row keeps its old mark and checked_
        // still agrees with it.
        if (!item_->CheckChanging(checked)) return;
        QTreeWidgetItem::setData(column, role, value);
        item_->CheckChanged(checked);
        return;
      }
    }
    QTreeWidgetItem::setData(column, role, value);
  }
  // Called as the item is destroyed, so that code reaching the row during its deletion finds no
  // item instead of a dying one.
  void Detach() { item_ = nullptr; }

 private:
  TListItem* item_;
};

// Lets OnCustomDrawItem choose each row's text colour.
class ListViewDelegate : public QStyledItemDelegate {
 public:
  ListViewDelegate(TListView* view, QObject* parent) : QStyledItemDelegate(parent), view_(view) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!view_->OnCustomDrawItem || view_->Destroying()) return;
    // The model row can be used as a top-level index because the rows have no children.
    auto* row = static_cast<ListRow*>(view_->tree_->topLevelItem(index.row()));
    if (!row || !row->Item()) return;
    // The canvas is shared by all rows; resetting its font keeps a colour chosen for one row from
    // leaking into the next.
    view_->canvas_.Font = view_->Font();
    bool default_draw = true;
    RunPaintHandler([&] { view_->OnCustomDrawItem(view_, row->Item(), default_draw); });
    // clWindowText counts as "no colour chosen" and leaves the palette alone. Another colour is
    // set for highlighted text too, so that it also shows on selected rows.
    if (view_->canvas_.Font.Color != clWindowText) {
      option->palette.setColor(QPalette::Text, ToQColor(view_->canvas_.Font.Color));
      option->palette.setColor(QPalette::HighlightedText, ToQColor(view_->canvas_.Font.Color));
    }
  }

 private:
  TListView* view_;
};

// Asks OnInfoTip for the hint of the row under the mouse.
class InfoTipFilter : public QObject {
 public:
  InfoTipFilter(TListView* view, QObject* parent) : QObject(parent), view_(view) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !view_->OnInfoTip || view_->Destroying()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    // The filter sits on the viewport, so the event position is already in the coordinates
    // GetItemAt expects.
    TListItem* item = view_->GetItemAt(help->pos().x(), help->pos().y());
    AnsiString tip;
    if (item) view_->Fire(view_->OnInfoTip, view_, item, tip);
    if (tip.IsEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdString(tip.str()),
                         view_->tree_->viewport());
    }
    // Consumes the event, so Qt shows no tooltip of its own after the handler has decided.
    return true;
  }

 private:
  TListView* view_;
};

// Remembers the item under the mouse at each press and double click, before
// the list and the control's own events see them.
class PressFilter : public QObject {
 public:
  PressFilter(TListView* view, QObject* parent) : QObject(parent), view_(view) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // A press on empty space stores null, replacing the item of an earlier press.
      view_->clicked_ = view_->GetItemAt(at.x(), at.y());
    }
    return false;
  }

 private:
  TListView* view_;
};

// ---- columns

AnsiString TListColumn::Caption() const {
  return A(view_->tree_->headerItem()->text(index_));
}
void TListColumn::SetCaption(const AnsiString& value) {
  view_->tree_->headerItem()->setText(index_, Q(value));
}
int TListColumn::Width() const {
  return view_->tree_->columnWidth(index_);
}
void TListColumn::SetWidth(int value) {
  view_->tree_->setColumnWidth(index_, value);
}

// The tree has one column from the start, so the first Add takes over column 0 and later ones
// widen the tree.
TListColumn* TListColumns::Add() {
  int index = Count();
  columns_.push_back(std::make_unique<TListColumn>(view_, index));
  view_->tree_->setColumnCount(index + 1);
  // Replaces the column number that Qt would show as a default heading.
  view_->tree_->headerItem()->setText(index, QString());
  // Sub-items that had no column so far become visible in the new one.
  for (int i = 0; i < view_->items_.Count(); ++i) view_->items_.Item(i)->SyncSubItems();
  return columns_.back().get();
}

TListColumn* TListColumns::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  return columns_[static_cast<std::size_t>(index)].get();
}

void TListColumns::Clear() {
  columns_.clear();
  // Column 0 must remain, as it holds the item captions.
  view_->tree_->setColumnCount(1);
}

// ---- items

TListItem::TListItem(TListView* view) : view_(view), row_(new ListRow(this)) {
  sub_items_.OnChange = [this] { SyncSubItems(); };
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (view_->checkboxes_) flags |= Qt::ItemIsUserCheckable;
  row_->setFlags(flags);
  // The qualified call gives the row its box without passing through the override that raises
  // events.
  if (view_->checkboxes_) row_->QTreeWidgetItem::setData(0, Qt::CheckStateRole, Qt::Unchecked);
}

TListItem::~TListItem() {
  row_->Detach();
  delete row_;
}

AnsiString TListItem::Caption() const {
  return A(row_->text(0));
}
void TListItem::SetCaption(const AnsiString& value) {
  row_->setText(0, Q(value));
}

// Sub-item c - 1 appears in column c. With three columns and one sub-item, column 1 shows it and
// column 2 is blanked; sub-items beyond the last column stay in the list unseen.
void TListItem::SyncSubItems() {
  int columns = std::max(view_->tree_->columnCount(), 1);
  for (int c = 1; c < columns; ++c) {
    row_->setText(c, c - 1 < sub_items_.Count() ? Q(sub_items_.Strings(c - 1)) : QString());
  }
}

// Without a handler, or while the view is being destroyed, the change is allowed.
bool TListItem::CheckChanging(bool) {
  bool allow = true;
  if (view_->OnChanging && !view_->Destroying()) {
    DispatchEvent(view_->OnChanging, view_, this, ctState, allow);
  }
  return allow;
}

void TListItem::CheckChanged(bool value) {
  // Stored before the event, so a handler that reads the item sees the new state.
  checked_ = value;
  view_->Fire(view_->OnChange, view_, this, ctState);
}

void TListItem::SetChecked(bool value) {
  if (value == checked_) return;
  if (!view_->checkboxes_) {
    // Kept, and shown once the list has check boxes.
    if (CheckChanging(value)) CheckChanged(value);
    return;
  }
  // Reaches ListRow::setData, which asks OnChanging, updates checked_ and fires OnChange; doing
  // any of that here would repeat it.
  row_->setCheckState(0, value ? Qt::Checked : Qt::Unchecked);
}

bool TListItem::Selected() const {
  return row_->isSelected();
}

void TListItem::SetSelected(bool value) {
  if (value && view_->tree_->selectionMode() == QAbstractItemView::SingleSelection) {
    // The old selection is cleared first, so SelectionChanged handles its loss before the new row
    // is selected.
    view_->tree_->clearSelection();
  }
  if (value) view_->tree_->setCurrentItem(row_);
  row_->setSelected(value);
}

int TListItem::Index() const {
  return view_->items_.IndexOf(this);
}

// Destroys this object; the caller must not use the item afterwards.
void TListItem::Delete() {
  view_->items_.Delete(Index());
}

TListItems::~TListItems() {
  items_.clear();
}

TListItem* TListItems::Add() {
  return Insert(Count());
}

TListItem* TListItems::Insert(int index) {
  // An index equal to Count() is valid and appends.
  if (index < 0 || index > Count())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  auto item = std::unique_ptr<TListItem>(new TListItem(view_));
  TListItem* raw = item.get();
  items_.insert(items_.begin() + index, std::move(item));
  view_->tree_->insertTopLevelItem(index, raw->row_);
  // Fills the cells for the columns that already exist.
  raw->SyncSubItems();
  return raw;
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  return items_[static_cast<std::size_t>(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

void TListItems::Delete(int index) {
  // Throws on a bad index before any state is touched.
  TListItem* item = Item(index);
  // Mutes selection signals while the row and the item list are out of step.
  view_->updating_ = true;
  // Pointers to the item must go before it is destroyed, or the comparison at the end would fire
  // events for a dead item. The deleted item therefore gets no deselection event.
  view_->last_selected_.erase(
      std::remove(view_->last_selected_.begin(), view_->last_selected_.end(), item),
      view_->last_selected_.end());
  if (view_->clicked_ == item) view_->clicked_ = nullptr;
  if (item->Selected() || view_->tree_->currentItem() == item->row_) {
    // The selection does not move to a neighbour, as it does not in the VCL.
    view_->tree_->setCurrentItem(nullptr);
    view_->tree_->clearSelection();
  }
  // Only unhooks the row from the tree; the item's destructor, run by the erase that follows,
  // deletes it. The same index must go from both lists.
  view_->tree_->takeTopLevelItem(index);
  items_.erase(items_.begin() + index);
  view_->updating_ = false;
  // Reports other rows that lost their selection above, as can happen when several were selected.
  view_->SelectionChanged();
}

// Fires no selection events: the remembered selection is emptied and signals are ignored until
// both lists are empty.
void TListItems::Clear() {
  view_->updating_ = true;
  view_->last_selected_.clear();
  view_->clicked_ = nullptr;
  while (view_->tree_->topLevelItemCount() > 0) view_->tree_->takeTopLevelItem(0);
  items_.clear();
  view_->updating_ = false;
}

// ---- the view

TListView::TListView(TComponent* owner)
    : TWinControl(owner), tree_(new QTreeWidget), columns_(this), items_(this) {
  tree_->setRootIsDecorated(false);
  tree_->setItemsExpandable(false);
  tree_->setUniformRowHeights(true);
  tree_->setAllColumnsShowFocus(true);
  tree_->setColumnCount(1);
  tree_->headerItem()->setText(0, QString());
  tree_->header()->setStretchLastSection(false);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The delegate and the filters are children of the tree and are destroyed with it.
  tree_->setItemDelegate(new ListViewDelegate(this, tree_));
  SetWidget(tree_, tree_->viewport());
  tree_->viewport()->installEventFilter(new InfoTipFilter(this, tree_));
  // Installed after the control's own filter, so it runs before it.
  tree_->viewport()->installEventFilter(new PressFilter(this, tree_));
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_,
                   [this](QTreeWidgetItem*, int) { Fire(OnClick, this); });
  QObject::connect(tree_, &QTreeWidget::itemSelectionChanged, tree_,
                   [this] { SelectionChanged(); });
}

TListView::~TListView() {
  // Keeps selection signals raised during DestroyComponents from reaching handlers.
  updating_ = true;
  DestroyComponents();
  // Must happen while the tree still exists, because the rows are taken out of it one by one.
  items_.Clear();
}

// Adds or removes the boxes on existing rows without events. checked_ is not changed, so marks set
// while the boxes are hidden appear when they are turned on.
void TListView::SetCheckboxes(bool value) {
  checkboxes_ = value;
  for (int i = 0; i < items_.Count(); ++i) {
    TListItem* item = items_.Item(i);
    Qt::ItemFlags flags = item->row_->flags();
    item->row_->setFlags(value ? flags | Qt::ItemIsUserCheckable
                               : flags & ~Qt::ItemIsUserCheckable);
    if (value) {
      item->row_->QTreeWidgetItem::setData(0, Qt::CheckStateRole,
                                           item->checked_ ? Qt::Checked : Qt::Unchecked);
    } else {
      // An invalid QVariant removes the box; Qt::Unchecked would still draw an empty one.
      item->row_->QTreeWidgetItem::setData(0, Qt::CheckStateRole, QVariant());
    }
  }
}

void TListView::SetRowSelect(bool value) {
  tree_->setAllColumnsShowFocus(value);
}

TListItem* TListView::ItemOfRow(const void* row) const {
  // A void pointer must be cast back to the type it came from, QTreeWidgetItem, before the step
  // down to ListRow. This relies on the tree holding only ListRow rows.
  auto* r = static_cast<const ListRow*>(static_cast<const QTreeWidgetItem*>(row));
  return r ? r->Item() : nullptr;
}

// With several rows selected, the first in list order is returned.
TListItem* TListView::Selected() const {
  for (int i = 0; i < items_.Count(); ++i) {
    if (items_.Item(i)->Selected()) return items_.Item(i);
  }
  return nullptr;
}

void TListView::SetSelected(TListItem* item) {
  if (!item) {
    tree_->clearSelection();
    return;
  }
  item->SetSelected(true);
}

int TListView::ItemIndex() const {
  TListItem* item = Selected();
  return item ? item->Index() : -1;
}

void TListView::SetItemIndex(int index) {
  // An index out of range, such as -1, clears the selection instead of throwing as Item would.
  SetSelected(index >= 0 && index < items_.Count() ? items_.Item(index) : nullptr);
}

TListItem* TListView::GetItemAt(int x, int y) const {
  return ItemOfRow(tree_->itemAt(QPoint(x, y)));
}

// Turns Qt's plain "selection changed" into events per item. Moving from row A to row B gives
// before = {A} and now = {B}: A is reported with false first, then B with true. Rows in both lists
// get no event.
void TListView::SelectionChanged() {
  if (updating_ || Destroying()) return;
  std::vector<TListItem*> now;
  for (int i = 0; i < items_.Count(); ++i) {
    if (items_.Item(i)->Selected()) now.push_back(items_.Item(i));
  }
  std::vector<TListItem*> before = last_selected_;
  // Stored before the events fire, so a handler that changes the selection again is compared with
  // the new state and not the old one.
  last_selected_ = now;
  for (TListItem* item : before) {
    if (std::find(now.begin(), now.end(), item) == now.end()) {
      Fire(OnChange, this, item, ctState);
      Fire(OnSelectItem, this, item, false);
    }
  }
  for (TListItem* item : now) {
    if (std::find(before.begin(), before.end(), item) == before.end()) {
      Fire(OnChange, this, item, ctState);
      Fire(OnSelectItem, this, item, true);
    }
  }
}

}  // namespace vcl
