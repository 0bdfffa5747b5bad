#pragma once
// Event handlers. Every handler the layer calls is entered through
// RunHandler(), which catches any exception and shows its text in the
// application's error box instead of letting it end the program, as the VCL
// does. An EAbort ends the handler silently.

#include <functional>
#include <utility>

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

void RunHandler(const std::function<void()>& body);

// For handlers called while a control paints: the error box cannot open
// inside a paint, so it is shown once the paint is over.
void RunPaintHandler(const std::function<void()>& body);

template <class Handler, class... Args>
void DispatchEvent(const Handler& handler, Args&&... args) {
  if (!handler) return;
  RunHandler([&] { handler(std::forward<Args>(args)...); });
}

// Binds a member function as a handler: bt_OK->OnClick = Bind(this, &TForm1::bt_OKClick).
template <class C, class... Args>
std::function<void(Args...)> Bind(C* object, void (C::*method)(Args...)) {
  return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}

}  // namespace vcl
