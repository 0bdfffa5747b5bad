#pragma once
// TTimer: fires OnTimer on the main thread every Interval milliseconds
// while Enabled (the default) and a handler is set.

#include "platform/vcl/component.h"

class QTimer;

namespace vcl {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  void SetInterval(int ms);
  void SetOnTimer(TNotifyEvent handler);
  const TNotifyEvent& OnTimer() const { return on_timer_; }
  // One tick, as the timer's firing does it (tests call it).
  void Tick();

 private:
  void Update();
  QTimer* timer_;
  TNotifyEvent on_timer_;
  bool enabled_ = true;
  int interval_ = 1000;
};

}  // namespace vcl
