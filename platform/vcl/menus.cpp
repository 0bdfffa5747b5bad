/*
 * Mirrors a tree of menu items onto Qt actions and menus. Setters store state in the item's fields
 * and ApplyToActions copies it to Qt, so the fields decide and the Qt side is overwritten from
 * them. A change to an item's list of sub-items runs RebuildChildren, which refills its QMenu or,
 * for a menu's root, calls RebuildRoot to refill the bar or pop-up. A click comes back from Qt
 * through leaf_, first restores the check marks, then runs Click.
 */
#include "platform/vcl/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/vcl/actions.h"
#include "platform/vcl/form.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {
QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), leaf_(new QAction) {
  // Qt may already have toggled this item and unchecked another of its group, so the parent
  // re-applies all its sub-items before Click runs.
  QObject::connect(leaf_, &QAction::triggered, leaf_, [this] {
    // Qt toggles checkable actions itself; the VCL leaves Checked alone.
    if (parent_) {
      parent_->ApplyChecks();
    } else {
      ApplyToActions();
    }
    if (!Destroying()) RunHandler([this] { Click(); });
  });
}

TMenuItem::~TMenuItem() {
  if (action_) action_->RemoveClient(this);
  while (!items_.empty()) items_.back()->Free();
  // Remove still uses leaf_ and makes the parent rebuild without this item, so it comes before the
  // deletes.
  if (parent_) parent_->Remove(this);
  for (auto& [index, group] : radio_groups_) delete group;
  delete leaf_;
  delete submenu_;
}

// submenu_ stays allocated after its last sub-item leaves, so the item list decides as well: an
// emptied item is shown by leaf_ again.
QAction* TMenuItem::QtAction() const {
  return (submenu_ && !items_.empty()) ? submenu_->menuAction() : leaf_;
}

void TMenuItem::ApplyToActions() {
  const bool separator = caption_ == "-";
  // Both actions get the state, so the item looks right whichever one QtAction returns.
  for (QAction* a : {leaf_, submenu_ ? submenu_->menuAction() : nullptr}) {
    if (!a) continue;
    // A separator carries no text: some styles draw a separator's text as
    // a section heading.
    a->setText(separator ? QString() : Q(caption_));
    a->setSeparator(separator);
    a->setEnabled(enabled_);
    a->setVisible(visible_);
    a->setToolTip(Q(hint_));
    a->setStatusTip(Q(hint_));
  }
  leaf_->setCheckable(checked_ || radio_item_ || auto_check_);
  leaf_->setChecked(checked_);
  if (action_ && action_->ShortCut() != 0) {
    // The action's own shortcut fires; the item only shows it.
    leaf_->setShortcut(QKeySequence());
    leaf_->setText(Q(caption_) + "\t" + Q(ShortCutToText(action_->ShortCut())));
  } else {
    leaf_->setShortcut(ToQKeySequence(shortcut_));
  }
}

// Null only detaches: the caption, hint and states copied last stay.
void TMenuItem::SetAction(TAction* action) {
  if (action_) action_->RemoveClient(this);
  action_ = action;
  if (!action_) return;
  action_->AddClient(
      this,
      [this] {
        caption_ = action_->Caption();
        hint_ = action_->Hint();
        enabled_ = action_->Enabled();
        visible_ = action_->Visible();
        checked_ = action_->Checked();
        if (parent_) {
          parent_->ApplyChecks();
        } else {
          ApplyToActions();
        }
      },
      [this] { action_ = nullptr; });
}

void TMenuItem::ApplyChecks() {
  // Unchecks first, so that checking an exclusive item is not undone.
  for (TMenuItem* c : items_) {
    if (!c->checked_) c->ApplyToActions();
  }
  for (TMenuItem* c : items_) {
    if (c->checked_) c->ApplyToActions();
  }
}

void TMenuItem::SetCaption(const AnsiString& value) {
  caption_ = value;
  ApplyToActions();
}

// The siblings' fields are cleared directly and Qt is updated once at the end. Unchecking touches
// no sibling, so a group can end with no item checked.
void TMenuItem::SetChecked(bool value) {
  checked_ = value;
  if (value && radio_item_ && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_) {
        sibling->checked_ = false;
      }
    }
  }
  if (parent_) {
    parent_->ApplyChecks();
  } else {
    ApplyToActions();
  }
}

void TMenuItem::SetRadioItem(bool value) {
  radio_item_ = value;
  if (parent_) parent_->RebuildChildren();
  ApplyToActions();
}

void TMenuItem::SetGroupIndex(int value) {
  group_index_ = value;
  if (parent_) parent_->RebuildChildren();
}

void TMenuItem::SetEnabled(bool value) {
  enabled_ = value;
  ApplyToActions();
}

void TMenuItem::SetVisible(bool value) {
  visible_ = value;
  ApplyToActions();
}

void TMenuItem::SetShortCut(TShortCut value) {
  shortcut_ = value;
  ApplyToActions();
}

void TMenuItem::SetHint(const AnsiString& value) {
  hint_ = value;
  ApplyToActions();
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

// An index equal to Count() appends. An item must leave its old parent before it goes into
// another; both checks throw before anything changes.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (item->parent_) throw EInvalidOperation("Menu inserted twice");
  if (index < 0 || index > Count())
    throw EListError(AnsiString::Format("Menu index out of bounds (%d)", index));
  bool had_children = !items_.empty();
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  if (!submenu_ && !root_of_) {
    submenu_ = new QMenu;
    // As in the VCL, an item with sub-items runs its OnClick as it opens.
    QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] {
      // Opening goes straight to OnClick, not through Click, so it neither toggles an AutoCheck
      // item nor executes the action.
      if (!Destroying()) DispatchEvent(OnClick, this);
    });
    ApplyToActions();
  }
  RebuildChildren();
  // The first sub-item switches QtAction from leaf_ to the sub-menu's action, so the parent has to
  // list this item anew.
  if (!had_children) Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  if (item->leaf_->actionGroup()) item->leaf_->actionGroup()->removeAction(item->leaf_);
  RebuildChildren();
  if (items_.empty()) Changed();
}

void TMenuItem::Delete(int index) {
  Remove(Items(index));
}

// Ends because each freed item takes itself out of items_ through Remove in its destructor.
void TMenuItem::Clear() {
  while (!items_.empty()) items_.back()->Free();
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError(AnsiString::Format("Menu index out of bounds (%d)", index));
  }
  return items_[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Looks at direct sub-items only and returns the first match. '&' is dropped on both sides, so
// "File" finds "&File".
TMenuItem* TMenuItem::Find(const AnsiString& caption) const {
  auto plain = [](const AnsiString& s) {
    std::string out;
    for (char c : s.str()) {
      if (c != '&') out += c;
    }
    return AnsiString(out);
  };
  for (TMenuItem* c : items_) {
    if (SameText(plain(c->caption_), plain(caption))) return c;
  }
  return nullptr;
}

void TMenuItem::Click() {
  // Toggled first, so that the handler sees the new Checked.
  if (auto_check_) SetChecked(!checked_);
  if (OnClick || !action_) {
    DispatchEvent(OnClick, this);
  } else {
    action_->Execute();
  }
}

void TMenuItem::RebuildChildren() {
  // Radio items of one group index share an exclusive group, which gives
  // them the radio look and keeps at most one checked.
  for (TMenuItem* c : items_) {
    // Leaving the old groups first lets an item change its GroupIndex or stop being a radio item.
    if (c->leaf_->actionGroup()) c->leaf_->actionGroup()->removeAction(c->leaf_);
  }
  for (TMenuItem* c : items_) {
    if (!c->radio_item_) continue;
    QActionGroup*& group = radio_groups_[c->group_index_];
    if (!group) {
      group = new QActionGroup(nullptr);
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    group->addAction(c->leaf_);
  }
  if (root_of_) {
    root_of_->RebuildRoot();
  } else if (submenu_) {
    // clear() deletes only actions the menu owns; leaf_ has no parent and a sub-menu's action
    // belongs to that sub-menu, so both can be added again.
    submenu_->clear();
    for (TMenuItem* c : items_) submenu_->addAction(c->QtAction());
  }
  ApplyChecks();
}

void TMenuItem::Changed() {
  if (parent_) parent_->RebuildChildren();
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), root_(new TMenuItem(nullptr)) {
  root_->root_of_ = this;
}

TMenu::~TMenu() {
  // Freeing the root removes its sub-items one by one, and each removal rebuilds. With root_of_
  // still set, that would call the pure virtual RebuildRoot after the derived part is gone.
  root_->root_of_ = nullptr;
  root_->Free();
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {
  // The nearest form up the owner chain gets the menu; with none, form_ stays null and RebuildRoot
  // does nothing.
  for (TComponent* c = owner; c; c = c->Owner()) {
    if ((form_ = dynamic_cast<TForm*>(c))) break;
  }
  if (form_) form_->SetMenu(this);
}

TMainMenu::~TMainMenu() {
  if (form_ && !form_->Destroying() && form_->Menu() == this) {
    form_->MenuBar()->clear();
    form_->SetMenu(nullptr);
  }
}

void TMainMenu::RebuildRoot() {
  if (!form_ || Destroying() || form_->Destroying()) return;
  QMenuBar* bar = form_->MenuBar();
  bar->clear();
  for (int i = 0; i < Items()->Count(); ++i) bar->addAction(Items()->Items(i)->QtAction());
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner), menu_(new QMenu) {}

TPopupMenu::~TPopupMenu() {
  delete menu_;
}

void TPopupMenu::RebuildRoot() {
  menu_->clear();
  for (int i = 0; i < Items()->Count(); ++i) menu_->addAction(Items()->Items(i)->QtAction());
}

void TPopupMenu::Popup(int x, int y) {
  // Runs before the menu shows, so the handler can still change the items.
  DispatchEvent(OnPopup, this);
  menu_->popup(QPoint(x, y));
}

TMenuItem* NewItem(TComponent* owner, const AnsiString& caption, TNotifyEvent on_click) {
  auto* item = new TMenuItem(owner);
  item->SetCaption(caption);
  item->OnClick = std::move(on_click);
  return item;
}

}  // namespace vcl
