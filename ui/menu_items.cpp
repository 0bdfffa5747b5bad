#include "ui/menu_items.h"

#include <utility>

namespace menus {

vcl::TMenuItem* NamedItem(vcl::TComponent* owner, const char* caption, const char* name,
                          vcl::TNotifyEvent on_click) {
  vcl::TMenuItem* item = vcl::NewItem(owner, caption, std::move(on_click));
  item->SetName(name);
  return item;
}

vcl::TMenuItem* AddItem(vcl::TComponent* owner, vcl::TMenuItem* parent, const char* caption,
                        const char* name, vcl::TNotifyEvent on_click) {
  vcl::TMenuItem* item = NamedItem(owner, caption, name, std::move(on_click));
  parent->Add(item);
  return item;
}

}  // namespace menus
