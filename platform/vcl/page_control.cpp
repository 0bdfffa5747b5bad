/*
 * Keeps a list of sheets in step with the tabs of a QTabWidget. Attach and Detach change a sheet's
 * back pointer, its entry in pages_ and its tab together, and SetPageControl leads to them. They
 * and SetActivePage set programmatic_ while they work, because Qt signals those page changes too
 * and the flag keeps them from firing OnChange.
 */
#include "platform/vcl/page_control.h"

#include <QTabWidget>
#include <algorithm>

#include "platform/vcl/sysutils.h"

namespace vcl {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  auto* page = new QWidget;
  // The page lives in the tab widget's stack, not among the owner's children.
  TControl::SetParent(nullptr);
  SetWidget(page);
  WatchClientResize();
  // Attach puts Widget() into a tab, so this comes after SetWidget.
  if (auto* control = dynamic_cast<TPageControl*>(owner)) SetPageControl(control);
}

TTabSheet::~TTabSheet() {
  DestroyComponents();
  if (page_control_) page_control_->Detach(this);
}

void TTabSheet::SetCaption(const AnsiString& value) {
  caption_ = value;
  if (page_control_) {
    int at = page_control_->tabs_->indexOf(Widget());
    if (at >= 0) page_control_->tabs_->setTabText(at, QString::fromStdString(value.str()));
  }
}

void TTabSheet::SetPageControl(TPageControl* control) {
  if (control == page_control_) return;
  if (page_control_) page_control_->Detach(this);
  if (control) control->Attach(this);
}

void TTabSheet::SetTabVisible(bool value) {
  tab_visible_ = value;
  if (!page_control_) return;
  int at = page_control_->tabs_->indexOf(Widget());
  if (at >= 0) page_control_->tabs_->setTabVisible(at, value);
}

// Counts sheets with hidden tabs too: with the second of three hidden, the third still has index
// 2.
int TTabSheet::PageIndex() const {
  if (!page_control_) return -1;
  auto& pages = page_control_->pages_;
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner), tabs_(new QTabWidget) {
  SetWidget(tabs_);
  QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int) {
    if (!programmatic_) Fire(OnChange, this);
  });
}

TPageControl::~TPageControl() {
  DestroyComponents();
  // Sheets still listed here may outlive the control; clearing their back pointer keeps their
  // destructors from calling Detach on it.
  for (TTabSheet* p : pages_) p->page_control_ = nullptr;
}

void TPageControl::Attach(TTabSheet* page) {
  programmatic_ = true;
  page->page_control_ = this;
  pages_.push_back(page);
  int at = tabs_->addTab(page->Widget(), QString::fromStdString(page->caption_.str()));
  tabs_->setTabVisible(at, page->tab_visible_);
  programmatic_ = false;
}

void TPageControl::Detach(TTabSheet* page) {
  programmatic_ = true;
  int at = tabs_->indexOf(page->Widget());
  if (at >= 0) tabs_->removeTab(at);
  // removeTab does not delete the page; without a parent, the widget is no longer deleted along
  // with the tab widget.
  if (page->Widget()) page->Widget()->setParent(nullptr);
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->page_control_ = nullptr;
  programmatic_ = false;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  return pages_[static_cast<std::size_t>(index)];
}

TTabSheet* TPageControl::ActivePage() const {
  QWidget* current = tabs_->currentWidget();
  for (TTabSheet* p : pages_) {
    if (p->Widget() == current) return p;
  }
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (!page || page->page_control_ != this) return;
  programmatic_ = true;
  tabs_->setCurrentWidget(page->Widget());
  programmatic_ = false;
}

int TPageControl::ActivePageIndex() const {
  TTabSheet* page = ActivePage();
  return page ? page->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range is ignored here, while Pages throws.
  if (index >= 0 && index < PageCount()) SetActivePage(pages_[static_cast<std::size_t>(index)]);
}

}  // namespace vcl
