#pragma once
// Menus: TMainMenu (the form's menu bar), TPopupMenu and TMenuItem.
// Clicking an item fires OnClick; a click does not change Checked unless the
// item has AutoCheck. An item with sub-items fires OnClick each time its
// menu opens. Checking a RadioItem unchecks the other radio items of its
// parent with the same GroupIndex. The caption "-" makes a separator.

#include <map>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/keys.h"

class QAction;
class QActionGroup;
class QMenu;

namespace vcl {

class TMenu;
class TAction;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the item's own sub-items and leaves its parent.
  ~TMenuItem() override;

  AnsiString Caption() const { return caption_; }
  // "-" makes a separator.
  void SetCaption(const AnsiString& value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  void SetRadioItem(bool value);
  void SetGroupIndex(int value);
  void SetAutoCheck(bool value) { auto_check_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut value);
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& value);

  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Takes the item out of this menu without freeing it.
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Frees every sub-item.
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  TMenuItem* Find(const AnsiString& caption) const;

  // Follows the action's caption, states and shortcut; a click without an
  // OnClick of its own executes the action.
  void SetAction(TAction* action);
  TAction* Action() const { return action_; }

  // What a click does: AutoCheck toggles, then OnClick (or the action).
  void Click();
  TNotifyEvent OnClick;

  // The Qt action that shows this item (its sub-menu's action when it has
  // sub-items).
  QAction* QtAction() const;
  QMenu* SubMenu() const { return submenu_; }

 private:
  friend class TMenu;
  void RebuildChildren();
  void ApplyToActions();
  void ApplyChecks();
  void Changed();  // tells the parent (or the menu) to rebuild

  QAction* leaf_ = nullptr;
  QMenu* submenu_ = nullptr;
  TMenuItem* parent_ = nullptr;
  TMenu* root_of_ = nullptr;  // set on a menu's invisible root item
  TAction* action_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::map<int, QActionGroup*> radio_groups_;
  AnsiString caption_;
  AnsiString hint_;
  bool checked_ = false;
  bool radio_item_ = false;
  int group_index_ = 0;
  bool auto_check_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  TShortCut shortcut_ = 0;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  // The invisible root; its sub-items are the menu's items.
  TMenuItem* Items() const { return root_; }

 protected:
  friend class TMenuItem;
  virtual void RebuildRoot() = 0;

 private:
  TMenuItem* root_;
};

// The menu bar of the form that owns it.
class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;

 protected:
  void RebuildRoot() override;

 private:
  class TForm* form_ = nullptr;
};

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;
  // Shows the menu at a screen position (returns at once); a right click
  // on a control shows the control's pop-up menu.
  void Popup(int x, int y);
  QMenu* Menu() const { return menu_; }

  TNotifyEvent OnPopup;

 protected:
  void RebuildRoot() override;

 private:
  QMenu* menu_;
};

// Builds an item with a caption and a handler: the common case of menu code.
TMenuItem* NewItem(TComponent* owner, const AnsiString& caption, TNotifyEvent on_click = nullptr);

}  // namespace vcl
