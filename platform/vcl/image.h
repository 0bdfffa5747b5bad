#pragma once
// Pictures: TPicture holds an image loaded from a file (PNG and the other
// formats Qt reads), TImage shows one, TImageList keeps a row of pictures
// of one size for images, tree nodes and tool buttons.

#include <QPixmap>
#include <functional>
#include <vector>

#include "platform/vcl/control.h"

class QLabel;

namespace vcl {

class TPicture {
 public:
  // Throws EInvalidGraphic naming the file when it cannot be read.
  void LoadFromFile(const AnsiString& file_name);
  void Assign(const QPixmap& pixmap);
  void Clear() { Assign(QPixmap()); }
  bool Empty() const { return pixmap_.isNull(); }
  int Width() const { return pixmap_.width(); }
  int Height() const { return pixmap_.height(); }
  const QPixmap& Pixmap() const { return pixmap_; }

  std::function<void()> OnChange;

 private:
  QPixmap pixmap_;
};

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);
  TPicture* Picture() { return &picture_; }
  void SetStretch(bool value);
  void SetTransparent(bool value);

 private:
  void Update();
  QLabel* label_;
  TPicture picture_;
  bool stretch_ = false;
};

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner) : TComponent(owner) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int value) { width_ = value; }
  void SetHeight(int value) { height_ = value; }
  // Returns the new picture's index.
  int Add(const QPixmap& pixmap);
  int Count() const { return static_cast<int>(images_.size()); }
  QPixmap Pixmap(int index) const;
  // Puts picture `index` into `picture` (empty for an index out of range).
  void GetBitmap(int index, TPicture* picture) const;
  void Clear() { images_.clear(); }

 private:
  std::vector<QPixmap> images_;
  int width_ = 16;
  int height_ = 16;
};

}  // namespace vcl
