#include "ui/page_builder.h"

namespace pages {

namespace {

constexpr int kRowHeight = 22;
constexpr int kButtonHeight = 26;

template <typename Control>
Control* Make(vcl::TWinControl* parent, const char* name, int left, int top, int width,
              int height) {
  auto* control = new Control(parent);
  control->SetName(name);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

vcl::TListView* AddCheckListView(vcl::TWinControl* owner, const char* name,
                                 std::initializer_list<std::pair<const char*, int>> columns) {
  auto* view = new vcl::TListView(owner);
  view->SetName(name);
  view->SetCheckboxes(true);
  view->SetRowSelect(true);
  for (const auto& [caption, width] : columns) {
    vcl::TListColumn* column = view->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  return view;
}

vcl::TToolBar* AddToolBar(vcl::TWinControl* owner, const char* name) {
  auto* bar = new vcl::TToolBar(owner);
  bar->SetName(name);
  bar->SetAlign(vcl::alTop);
  bar->SetShowCaptions(true);
  bar->SetHeight(30);
  return bar;
}

vcl::TToolButton* AddToolButton(vcl::TToolBar* bar, const char* name, const char* caption) {
  auto* button = new vcl::TToolButton(bar);
  button->SetName(name);
  button->SetCaption(caption);
  button->SetHint(caption);
  return button;
}

vcl::TTabSheet* AddPage(vcl::TPageControl* pages, const char* name, const char* caption) {
  auto* page = new vcl::TTabSheet(pages);
  page->SetName(name);
  page->SetCaption(caption);
  return page;
}

vcl::TTabSheet* AddToolPage(vcl::TPageControl* pages, const char* name, const char* caption) {
  vcl::TTabSheet* page = AddPage(pages, name, caption);
  page->SetTabVisible(false);
  return page;
}

vcl::TGroupBox* AddGroup(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                         int top, int width, int height) {
  auto* group = Make<vcl::TGroupBox>(parent, name, left, top, width, height);
  group->SetCaption(caption);
  return group;
}

vcl::TLabel* AddLabel(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                      int top, int width) {
  auto* label = Make<vcl::TLabel>(parent, name, left, top, width, kRowHeight);
  label->SetAutoSize(false);
  label->SetCaption(caption);
  return label;
}

vcl::TButton* AddButton(vcl::TWinControl* parent, const char* name, const char* caption, int left,
                        int top, int width) {
  auto* button = Make<vcl::TButton>(parent, name, left, top, width, kButtonHeight);
  button->SetCaption(caption);
  return button;
}

vcl::TButton* AddStopButton(vcl::TWinControl* parent, const char* name, int left, int top) {
  vcl::TButton* button = AddButton(parent, name, "STOP", left, top, 90);
  button->SetEnabled(false);
  return button;
}

vcl::TCheckBox* AddCheckBox(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width) {
  auto* box = Make<vcl::TCheckBox>(parent, name, left, top, width, kRowHeight);
  box->SetCaption(caption);
  return box;
}

vcl::TRadioButton* AddRadio(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width) {
  auto* radio = Make<vcl::TRadioButton>(parent, name, left, top, width, kRowHeight);
  radio->SetCaption(caption);
  return radio;
}

vcl::TEdit* AddShownEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width) {
  vcl::TEdit* edit = AddEdit(parent, name, left, top, width);
  edit->SetReadOnly(true);
  return edit;
}

vcl::TEdit* AddEdit(vcl::TWinControl* parent, const char* name, int left, int top, int width) {
  return Make<vcl::TEdit>(parent, name, left, top, width, kRowHeight);
}

}  // namespace pages
