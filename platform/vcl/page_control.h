#pragma once
// TPageControl with TTabSheet pages. A sheet whose TabVisible is false has
// no tab; ActivePage chooses the page shown. OnChange fires when the user
// changes the page (not when the program does).

#include "platform/vcl/control.h"

class QTabWidget;

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  // An owner that is a page control takes the sheet as its last page.
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  AnsiString Caption() const override { return caption_; }
  void SetCaption(const AnsiString& value) override;
  TPageControl* PageControl() const { return page_control_; }
  void SetPageControl(TPageControl* control);
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool value);
  int PageIndex() const;

 private:
  friend class TPageControl;
  TPageControl* page_control_ = nullptr;
  AnsiString caption_;
  bool tab_visible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  QTabWidget* Tabs() const { return tabs_; }

  TNotifyEvent OnChange;

 private:
  friend class TTabSheet;
  void Attach(TTabSheet* page);
  void Detach(TTabSheet* page);

  QTabWidget* tabs_;
  std::vector<TTabSheet*> pages_;
  bool programmatic_ = false;
};

}  // namespace vcl
