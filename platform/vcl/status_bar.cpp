/*
 * Shows status panels as a row of Qt labels. Each panel owns one label, a child of the bar's row
 * widget, and adding, clearing or resizing panels ends in Relayout, which refills the layout from
 * the panel list. For owner-drawn panels the label's paint event lends the bar a canvas while the
 * handler runs.
 */
#include "platform/vcl/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/vcl/sysutils.h"

namespace vcl {

// One panel: a sunken label, or a surface OnDrawPanel paints.
class PanelLabel : public QLabel {
 public:
  PanelLabel(TStatusBar* bar, TStatusPanel* panel, QWidget* parent)
      : QLabel(parent), bar_(bar), panel_(panel) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMargin(1);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (panel_->Style() != psOwnerDraw || !bar_->OnDrawPanel || bar_->Destroying()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    TCanvas canvas(&painter);
    canvas.Font = bar_->Font();
    canvas.Brush.Style = bsClear;
    // Keeps the handler inside the one-pixel frame: a 100 by 20 label gives {1, 1, 99, 19}.
    TRect rect{1, 1, width() - 1, height() - 1};
    // The canvas lives on this stack frame, so the pointer is reset as soon as the handler is
    // done.
    bar_->canvas_ = &canvas;
    RunPaintHandler([&] { bar_->OnDrawPanel(bar_, panel_, rect); });
    bar_->canvas_ = nullptr;
  }

 private:
  TStatusBar* bar_;
  TStatusPanel* panel_;
};

TStatusPanel::TStatusPanel(TStatusBar* bar, int index)
    : bar_(bar), label_(new PanelLabel(bar, this, bar->row_)), index_(index) {
  label_->setFixedWidth(width_);
}

TStatusPanel::~TStatusPanel() {
  delete label_;
}

QLabel* TStatusPanel::Label() const {
  return label_;
}

void TStatusPanel::SetText(const AnsiString& value) {
  text_ = value;
  label_->setText(QString::fromStdString(value.str()));
}

void TStatusPanel::SetWidth(int value) {
  width_ = value < 0 ? 0 : value;
  // The label is not touched here, since Relayout treats the width as fixed or as a minimum
  // depending on the panel's place.
  bar_->Relayout();
}

void TStatusPanel::SetAlignment(TAlignment value) {
  Qt::Alignment a = Qt::AlignLeft;
  if (value == taCenter) a = Qt::AlignHCenter;
  if (value == taRightJustify) a = Qt::AlignRight;
  label_->setAlignment(a | Qt::AlignVCenter);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
  style_ = value;
  label_->update();
}

TStatusPanel* TStatusPanels::Add() {
  // Count() is read before the push, so it is the new panel's index. The returned pointer survives
  // later Adds, as the vector holds pointers, but not Clear.
  panels_.push_back(std::make_unique<TStatusPanel>(bar_, Count()));
  bar_->Relayout();
  return panels_.back().get();
}

TStatusPanel* TStatusPanels::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(AnsiString::Format("List index out of bounds (%d)", index));
  return panels_[static_cast<std::size_t>(index)].get();
}

void TStatusPanels::Clear() {
  panels_.clear();
  bar_->Relayout();
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), panels_(this) {
  row_ = new QWidget;
  layout_ = new QHBoxLayout(row_);
  layout_->setContentsMargins(0, 1, 0, 0);
  layout_->setSpacing(2);
  SetWidget(row_);
  row_->resize(row_->width(), 22);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
  DestroyComponents();
  // Panels delete their own labels, so they must go before row_, which would delete its child
  // labels first.
  panels_.panels_.clear();
}

void TStatusBar::Relayout() {
  while (layout_->count() > 0) delete layout_->takeAt(0);  // the item, not its widget
  for (std::size_t i = 0; i < panels_.panels_.size(); ++i) {
    QLabel* label = panels_.panels_[i]->Label();
    bool last = i + 1 == panels_.panels_.size();
    if (last) {
      // For widths 50, 80 and 120 in a row of 400, the last label gets 400 - 130 - 4 of spacing =
      // 266. Its maximum must be reopened because the panel's constructor fixed it.
      label->setMinimumWidth(panels_.panels_[i]->Width());
      label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
      label->setFixedWidth(panels_.panels_[i]->Width());
    }
    label->show();
    layout_->addWidget(label, last ? 1 : 0);
  }
  if (panels_.panels_.empty()) layout_->addStretch(1);
}

}  // namespace vcl
