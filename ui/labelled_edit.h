#pragma once
// An edit with its label on the left, as the setting dialogs lay them out.

#include "platform/vcl/vcl.h"

namespace dialogs {

// A label and an edit named `name`, `width` wide, on the row at `top`.
vcl::TEdit* AddLabelledEdit(vcl::TWinControl* parent, const char* label, const char* name, int top,
                            int width);

}  // namespace dialogs
