#pragma once
// The controls of the main window and its pages, made with a name, a
// caption and their place in one call each, as the window lays them out.

#include <initializer_list>
#include <utility>

#include "platform/vcl/vcl.h"

namespace pages {

// A list view in report style with check boxes and whole-row selection,
// with its columns (caption and width).
vcl::TListView* AddCheckListView(vcl::TWinControl* owner, const char* name,
                                 std::initializer_list<std::pair<const char*, int>> columns);

// A toolbar along the top of `owner` that shows its buttons' captions.
vcl::TToolBar* AddToolBar(vcl::TWinControl* owner, const char* name);
// A button at the end of `bar`, its caption also its hint.
vcl::TToolButton* AddToolButton(vcl::TToolBar* bar, const char* name, const char* caption);

// A tab sheet of the main window's page control.
vcl::TTabSheet* AddPage(vcl::TPageControl* pages, const char* name, const char* caption);
// A tool page: a tab sheet whose tab stays hidden until the Window menu
// shows it.
vcl::TTabSheet* AddToolPage(vcl::TPageControl* pages, const char* name, const char* caption);

vcl::TGroupBox* AddGroup(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                         int top, int width, int height);
vcl::TLabel* AddLabel(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                      int top, int width);
vcl::TButton* AddButton(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                        int top, int width);
// A tool page's "STOP", disabled until a run's lock enables it.
vcl::TButton* AddStopButton(vcl::TWinControl* parent, const char* name, int left, int top);
vcl::TCheckBox* AddCheckBox(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width);
vcl::TRadioButton* AddRadio(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width);
// A read-only edit (the summaries and chosen paths the user does not type).
vcl::TEdit* AddShownEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width);
vcl::TEdit* AddEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width);

}  // namespace pages
