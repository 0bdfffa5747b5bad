#pragma once
// TAction: a command with a caption, a shortcut and Enabled/Checked/Visible
// states that the menu items and tool buttons linked to it follow. Its
// shortcut works in the window of the form that owns it (directly or
// through its TActionList).

#include <functional>
#include <map>

#include "platform/vcl/component.h"
#include "platform/vcl/keys.h"

class QAction;

namespace vcl {

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner) : TComponent(owner) {}
};

class TAction : public TComponent {
 public:
  explicit TAction(TComponent* owner);
  ~TAction() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& value);
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut value);

  // Runs OnExecute when the action is enabled; true when it ran.
  bool Execute();
  TNotifyEvent OnExecute;

  // Linked controls: `update` runs on every change of the action, `detach`
  // when the action goes away.
  void AddClient(const void* key, std::function<void()> update, std::function<void()> detach);
  void RemoveClient(const void* key);

 private:
  void Changed();
  struct Client {
    std::function<void()> update;
    std::function<void()> detach;
  };
  std::map<const void*, Client> clients_;
  QAction* shortcut_action_ = nullptr;
  AnsiString caption_;
  AnsiString hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  TShortCut shortcut_ = 0;
};

}  // namespace vcl
