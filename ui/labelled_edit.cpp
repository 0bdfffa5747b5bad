#include "ui/labelled_edit.h"

namespace dialogs {

vcl::TEdit* AddLabelledEdit(vcl::TWinControl* parent, const char* label, const char* name, int top,
                            int width) {
  auto* caption = new vcl::TLabel(parent);
  caption->SetCaption(label);
  caption->SetBounds(12, top + 2, 100, 18);
  auto* edit = new vcl::TEdit(parent);
  edit->SetName(name);
  edit->SetBounds(116, top, width, 22);
  return edit;
}

}  // namespace dialogs
