#pragma once
// The main window's menu items, each made with its caption, its name and
// its handler in one call.

#include "platform/vcl/vcl.h"

namespace menus {

// An item owned by `owner`, named `name`, that runs `on_click` (nothing
// when it is empty); not yet in a menu.
vcl::TMenuItem* NamedItem(vcl::TComponent* owner, const char* caption, const char* name,
                          vcl::TNotifyEvent on_click = nullptr);

// The same item added at the end of `parent`.
vcl::TMenuItem* AddItem(vcl::TComponent* owner, vcl::TMenuItem* parent, const char* caption,
                        const char* name, vcl::TNotifyEvent on_click = nullptr);

// The same, running the member function `handler` of `form` (nothing when
// it is null).
template <class Form>
vcl::TMenuItem* AddItem(Form* form, vcl::TMenuItem* parent, const char* caption, const char* name,
                        void (Form::*handler)(vcl::TObject*)) {
  return AddItem(form, parent, caption, name,
                 handler != nullptr ? vcl::Bind(form, handler) : vcl::TNotifyEvent());
}

}  // namespace menus
