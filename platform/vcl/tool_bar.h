#pragma once
// TToolBar with TToolButton buttons (a row of actions along the top of a
// form). A button has a caption, a hint, an image of the toolbar's image
// list, and OnClick.

#include "platform/vcl/control.h"

class QToolBar;
class QAction;

namespace vcl {

class TImageList;
class TAction;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator };

class TToolButton : public TComponent {
 public:
  // An owner that is a toolbar takes the button as its last one.
  explicit TToolButton(TComponent* owner);
  ~TToolButton() override;
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& value);
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int value);
  void SetStyle(TToolButtonStyle value);
  // The width the button takes in its toolbar.
  int Width() const;
  TToolBar* ToolBar() const { return toolbar_; }
  void SetToolBar(TToolBar* toolbar);
  // Follows the action's caption, hint and states; a click without an
  // OnClick of its own executes it.
  void SetAction(TAction* action);
  void Click();
  QAction* QtAction() const { return action_; }
  TAction* Action() const { return linked_; }

  TNotifyEvent OnClick;

 private:
  friend class TToolBar;
  void UpdateIcon();
  TToolBar* toolbar_ = nullptr;
  QAction* action_;
  TAction* linked_ = nullptr;
  AnsiString caption_;
  AnsiString hint_;
  bool enabled_ = true;
  bool visible_ = true;
  int image_index_ = -1;
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner);
  ~TToolBar() override;
  void SetImages(TImageList* images);
  TImageList* Images() const { return images_; }
  void SetShowCaptions(bool value);
  QToolBar* Bar() const { return bar_; }

 private:
  friend class TToolButton;
  QToolBar* bar_;
  std::vector<TToolButton*> buttons_;
  TImageList* images_ = nullptr;
};

}  // namespace vcl
