/*
 * Loads pictures through Qt and shows one in a label. Loading, assigning and clearing all end in
 * TPicture::Assign, whose OnChange callback makes the TImage that holds the picture redraw its
 * label.
 */
#include "platform/vcl/image.h"

#include <QImageReader>
#include <QLabel>

#include "platform/vcl/sysutils.h"

namespace vcl {

void TPicture::LoadFromFile(const AnsiString& file_name) {
  QImageReader reader(QString::fromStdString(file_name.str()));
  QImage image = reader.read();
  // A failed read throws before Assign, so the old picture stays and OnChange does not run.
  if (image.isNull()) {
    throw EInvalidGraphic("Cannot load the picture " + file_name + ": " +
                          AnsiString(reader.errorString().toStdString()));
  }
  Assign(QPixmap::fromImage(image));
}

void TPicture::Assign(const QPixmap& pixmap) {
  pixmap_ = pixmap;
  // A picture outside a TImage may have no callback, and calling an empty std::function would
  // throw.
  if (OnChange) OnChange();
}

TImage::TImage(TComponent* owner) : TControl(owner), label_(new QLabel) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetWidget(label_, nullptr, true);
  picture_.OnChange = [this] { Update(); };
}

void TImage::SetStretch(bool value) {
  stretch_ = value;
  Update();
}

void TImage::SetTransparent(bool value) {
  label_->setAttribute(Qt::WA_TranslucentBackground, value);
  label_->setAutoFillBackground(!value);
}

void TImage::Update() {
  const QPixmap& p = picture_.Pixmap();
  // Without a picture the label is only blanked; stretch_ keeps the scaling choice until a later
  // Assign brings one.
  if (p.isNull()) {
    label_->clear();
    return;
  }
  label_->setScaledContents(stretch_);
  label_->setPixmap(p);
}

int TImageList::Add(const QPixmap& pixmap) {
  images_.push_back(pixmap);
  return Count() - 1;
}

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return images_[static_cast<std::size_t>(index)];
}

void TImageList::GetBitmap(int index, TPicture* picture) const {
  picture->Assign(Pixmap(index));
}

}  // namespace vcl
