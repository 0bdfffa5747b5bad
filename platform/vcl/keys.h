#pragma once
// Virtual key codes and menu shortcuts as the VCL numbers them: a shortcut is
// the key code with scShift, scCtrl and scAlt added.

#include "platform/vcl/ansi_string.h"
#include "platform/vcl/control.h"

class QKeyEvent;
class QKeySequence;

namespace vcl {

constexpr unsigned short VK_BACK = 0x08;
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_SHIFT = 0x10;
constexpr unsigned short VK_CONTROL = 0x11;
constexpr unsigned short VK_MENU = 0x12;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_PRIOR = 0x21;
constexpr unsigned short VK_NEXT = 0x22;
constexpr unsigned short VK_END = 0x23;
constexpr unsigned short VK_HOME = 0x24;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_INSERT = 0x2D;
constexpr unsigned short VK_DELETE = 0x2E;
constexpr unsigned short VK_ADD = 0x6B;
constexpr unsigned short VK_SUBTRACT = 0x6D;
constexpr unsigned short VK_F1 = 0x70;
constexpr unsigned short VK_F12 = 0x7B;

using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(unsigned short key, TShiftState shift);
// "Ctrl+Alt+P", "F9", "Ctrl+Z"; 0 for a text it does not understand.
TShortCut TextToShortCut(const AnsiString& text);
AnsiString ShortCutToText(TShortCut shortcut);
QKeySequence ToQKeySequence(TShortCut shortcut);

// The virtual key code and shift state of a Qt key event (0 when none).
unsigned short VirtualKeyOf(const QKeyEvent& event);
TShiftState ShiftStateOf(const QKeyEvent& event);

}  // namespace vcl
