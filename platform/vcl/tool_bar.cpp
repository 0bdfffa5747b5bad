/*
 * Shows a toolbar whose buttons are each backed by a QAction. A button and its toolbar point at
 * each other, and SetToolBar() keeps both sides and the Qt bar in step. A button can also follow a
 * linked TAction, which then supplies its caption, hint and states and runs on a click when the
 * button has no handler.
 */
#include "platform/vcl/tool_bar.h"

#include <QAction>
#include <QToolBar>
#include <algorithm>

#include "platform/vcl/actions.h"
#include "platform/vcl/image.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {
QString Q(const AnsiString& s) {
  return QString::fromStdString(s.str());
}
}  // namespace

TToolButton::TToolButton(TComponent* owner) : TComponent(owner), action_(new QAction) {
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    if (!Destroying()) Click();
  });
  if (auto* bar = dynamic_cast<TToolBar*>(owner)) SetToolBar(bar);
}

TToolButton::~TToolButton() {
  // Unregisters first, because the callbacks given to the linked action capture this button.
  if (linked_) linked_->RemoveClient(this);
  SetToolBar(nullptr);
  delete action_;
}

void TToolButton::SetToolBar(TToolBar* toolbar) {
  // Setting the same toolbar again keeps the button's place and avoids a duplicate entry.
  if (toolbar_ == toolbar) return;
  if (toolbar_) {
    toolbar_->bar_->removeAction(action_);
    auto& list = toolbar_->buttons_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  toolbar_ = toolbar;
  if (toolbar_) {
    toolbar_->bar_->addAction(action_);
    toolbar_->buttons_.push_back(this);
    // The icon comes from the toolbar's image list, so it has to be looked up again after a move.
    UpdateIcon();
  }
}

void TToolButton::SetCaption(const AnsiString& value) {
  caption_ = value;
  action_->setText(Q(value));
}

void TToolButton::SetHint(const AnsiString& value) {
  hint_ = value;
  action_->setToolTip(Q(value));
}

void TToolButton::SetEnabled(bool value) {
  enabled_ = value;
  action_->setEnabled(value);
}

void TToolButton::SetVisible(bool value) {
  visible_ = value;
  action_->setVisible(value);
}

void TToolButton::SetImageIndex(int value) {
  image_index_ = value;
  UpdateIcon();
}

void TToolButton::UpdateIcon() {
  TImageList* images = toolbar_ ? toolbar_->images_ : nullptr;
  action_->setIcon(images && image_index_ >= 0 ? QIcon(images->Pixmap(image_index_)) : QIcon());
}

void TToolButton::SetStyle(TToolButtonStyle value) {
  action_->setSeparator(value == tbsSeparator);
  action_->setCheckable(value == tbsCheck);
}

int TToolButton::Width() const {
  if (!toolbar_) return 0;
  QWidget* w = toolbar_->bar_->widgetForAction(action_);
  return w ? w->sizeHint().width() : 0;
}

void TToolButton::SetAction(TAction* action) {
  // Leaves the old action before joining the new one, so the button follows one at a time. Passing
  // null only unlinks: the caption, hint and states last copied stay.
  if (linked_) linked_->RemoveClient(this);
  linked_ = action;
  if (!linked_) return;
  linked_->AddClient(
      this,
      [this] {
        SetCaption(linked_->Caption());
        SetHint(linked_->Hint());
        SetEnabled(linked_->Enabled());
        // The second callback below clears the link, so the destructor makes no RemoveClient()
        // call through it.
        SetVisible(linked_->Visible());
      },
      [this] { linked_ = nullptr; });
}

void TToolButton::Click() {
  if (OnClick || !linked_) {
    DispatchEvent(OnClick, this);
  } else {
    linked_->Execute();
  }
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner), bar_(new QToolBar) {
  bar_->setMovable(false);
  bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SetWidget(bar_);
  bar_->resize(bar_->width(), bar_->sizeHint().height());
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  DestroyComponents();
  // Buttons still listed would otherwise reach into the destroyed bar from their own destructors.
  // The pointer is cleared directly because SetToolBar() would erase from the list being walked.
  for (TToolButton* b : buttons_) b->toolbar_ = nullptr;
}

void TToolBar::SetImages(TImageList* images) {
  images_ = images;
  for (TToolButton* b : buttons_) b->UpdateIcon();
}

void TToolBar::SetShowCaptions(bool value) {
  bar_->setToolButtonStyle(value ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

}  // namespace vcl
