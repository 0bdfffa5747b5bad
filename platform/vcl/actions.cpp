#include "platform/vcl/actions.h"

#include <QAction>
#include <QKeySequence>

#include "platform/vcl/form.h"

namespace vcl {

TAction::TAction(TComponent* owner) : TComponent(owner) {
  TForm* form = nullptr;
  for (TComponent* c = owner; c && !form; c = c->Owner()) form = dynamic_cast<TForm*>(c);
  if (form && form->Widget()) {
    shortcut_action_ = new QAction(form->Widget());
    shortcut_action_->setShortcutContext(Qt::WindowShortcut);
    form->Widget()->addAction(shortcut_action_);
    QObject::connect(shortcut_action_, &QAction::triggered, shortcut_action_, [this] {
      if (!Destroying()) Execute();
    });
  }
}

TAction::~TAction() {
  auto clients = std::move(clients_);
  for (auto& [key, client] : clients) {
    if (client.detach) client.detach();
  }
  delete shortcut_action_;
}

void TAction::SetCaption(const AnsiString& value) {
  caption_ = value;
  Changed();
}
void TAction::SetHint(const AnsiString& value) {
  hint_ = value;
  Changed();
}
void TAction::SetEnabled(bool value) {
  enabled_ = value;
  if (shortcut_action_) shortcut_action_->setEnabled(value);
  Changed();
}
void TAction::SetVisible(bool value) {
  visible_ = value;
  Changed();
}
void TAction::SetChecked(bool value) {
  checked_ = value;
  Changed();
}
void TAction::SetShortCut(TShortCut value) {
  shortcut_ = value;
  if (shortcut_action_) shortcut_action_->setShortcut(ToQKeySequence(value));
  Changed();
}

bool TAction::Execute() {
  if (!enabled_ || !OnExecute) return false;
  DispatchEvent(OnExecute, this);
  return true;
}

void TAction::AddClient(const void* key, std::function<void()> update,
                        std::function<void()> detach) {
  clients_[key] = Client{std::move(update), std::move(detach)};
  if (clients_[key].update) clients_[key].update();
}

void TAction::RemoveClient(const void* key) {
  clients_.erase(key);
}

void TAction::Changed() {
  for (auto& [key, client] : clients_) {
    if (client.update) client.update();
  }
}

}  // namespace vcl
