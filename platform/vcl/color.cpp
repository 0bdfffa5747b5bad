/*
 * Converts between TColor numbers and Qt colours. A system colour carries an index in its low byte
 * and is looked up in the application's palette at each call, so the result follows palette
 * changes; other values hold their own red, green and blue.
 */
#include "platform/vcl/color.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vcl {

namespace {

QPalette AppPalette() {
  // Without an application object the default palette stands in, so colours can be converted
  // before start-up.
  return qApp ? QApplication::palette() : QPalette();
}

// Several indexes share a palette role, and an index with no case of its own gets the window
// colour.
QColor SystemColor(int index) {
  QPalette p = AppPalette();
  switch (index) {
    case 1:
    case 12:
      return p.color(QPalette::Dark);
    case 2:
    case 13:
      return p.color(QPalette::Highlight);
    case 3:
    case 11:
    case 16:
      return p.color(QPalette::Mid);
    case 4:
    case 15:
    case 0:
    case 10:
      return p.color(QPalette::Button);
    case 5:
      return p.color(QPalette::Base);
    case 6:
    case 21:
      return p.color(QPalette::Shadow);
    case 7:
    case 8:
      return p.color(QPalette::WindowText);
    case 9:
    case 14:
      return p.color(QPalette::HighlightedText);
    case 17:
      return p.color(QPalette::Disabled, QPalette::Text);
    case 18:
      return p.color(QPalette::ButtonText);
    case 19:
      return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20:
      return p.color(QPalette::Light);
    case 22:
      return p.color(QPalette::Midlight);
    case 23:
      return p.color(QPalette::ToolTipText);
    case 24:
      return p.color(QPalette::ToolTipBase);
    default:
      return p.color(QPalette::Window);
  }
}

}  // namespace

TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color & 0x00FFFFFF;
  return FromQColor(SystemColor(color & 0xFF));
}

QColor ToQColor(TColor color) {
  if (IsSystemColor(color)) return SystemColor(color & 0xFF);
  // Red is the lowest byte: 0x00FF8040 gives red 64, green 128 and blue 255. Bits above the third
  // byte are dropped.
  uint32_t c = static_cast<uint32_t>(color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
  return RGBColor(color.red(), color.green(), color.blue());
}

}  // namespace vcl
