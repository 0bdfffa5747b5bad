/*
 * Wraps a QTimer whose timeouts reach the handler through Tick(), while every setter goes through
 * Update() to start or stop it.
 */
#include "platform/vcl/timer.h"

#include <QTimer>

namespace vcl {

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Tick(); });
}

TTimer::~TTimer() {
  delete timer_;
}

void TTimer::SetEnabled(bool value) {
  enabled_ = value;
  Update();
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  on_timer_ = std::move(handler);
  Update();
}

void TTimer::Tick() {
  if (Destroying() || !on_timer_) return;
  DispatchEvent(on_timer_, this);
}

void TTimer::Update() {
  if (enabled_ && interval_ > 0 && on_timer_) {
    // Starting a running QTimer restarts its period, so setting any property delays the next tick
    // by a full interval.
    timer_->start(interval_);
  } else {
    timer_->stop();
  }
}

}  // namespace vcl
