#pragma once
// The controls of the main window's tool pages, made with a name, a caption
// and their place in one call each, as the pages lay them out.

#include <initializer_list>
#include <utility>

#include "platform/vcl/vcl.h"

namespace pages {

// A list view in report style with check boxes and whole-row selection,
// with its columns (caption and width).
vcl::TListView* AddCheckListView(vcl::TWinControl* owner, const char* name,
                                 std::initializer_list<std::pair<const char*, int>> columns);

// A tab sheet of the main window's page control.
vcl::TTabSheet* AddPage(vcl::TPageControl* pages, const char* name, const char* caption);

vcl::TGroupBox* AddGroup(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                         int top, int width, int height);
vcl::TLabel* AddLabel(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                      int top, int width);
vcl::TButton* AddButton(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                        int top, int width);
vcl::TCheckBox* AddCheckBox(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width);
vcl::TRadioButton* AddRadio(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width);
// A read-only edit (the summaries and chosen paths the user does not type).
vcl::TEdit* AddShownEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width);
vcl::TEdit* AddEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width);

}  // namespace pages
