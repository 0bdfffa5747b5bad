/*
 * Translates keys between four forms: virtual key codes, packed shortcuts, shortcut text and Qt
 * keys. Letters, digits and function keys are converted by arithmetic, plus and minus by explicit
 * cases, and the other keys through one table searched in either direction. A key that no rule
 * covers gives 0, an empty text or an empty sequence.
 */
#include "platform/vcl/keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {

struct KeyName {
  unsigned short vk;
  const char* name;
  int qt;
};

// Shared by the text and the Qt conversions, so a key added here is known to all of them.
const KeyName kNamedKeys[] = {
    {VK_BACK, "BkSp", Qt::Key_Backspace},
    {VK_TAB, "Tab", Qt::Key_Tab},
    {VK_RETURN, "Enter", Qt::Key_Return},
    {VK_ESCAPE, "Esc", Qt::Key_Escape},
    {VK_SPACE, "Space", Qt::Key_Space},
    {VK_PRIOR, "PgUp", Qt::Key_PageUp},
    {VK_NEXT, "PgDn", Qt::Key_PageDown},
    {VK_END, "End", Qt::Key_End},
    {VK_HOME, "Home", Qt::Key_Home},
    {VK_LEFT, "Left", Qt::Key_Left},
    {VK_UP, "Up", Qt::Key_Up},
    {VK_RIGHT, "Right", Qt::Key_Right},
    {VK_DOWN, "Down", Qt::Key_Down},
    {VK_INSERT, "Ins", Qt::Key_Insert},
    {VK_DELETE, "Del", Qt::Key_Delete},
};

int QtKeyOf(unsigned short vk) {
  // Digits and capital letters have the same codes in both numberings, namely their ASCII values.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  if (vk == VK_ADD) return Qt::Key_Plus;
  if (vk == VK_SUBTRACT) return Qt::Key_Minus;
  for (const KeyName& k : kNamedKeys) {
    if (k.vk == vk) return k.qt;
  }
  return 0;
}

}  // namespace

TShortCut ShortCut(unsigned short key, TShiftState shift) {
  // The low byte holds the key and the high bits the modifiers: Ctrl with 'Z' (0x5A) gives 0x405A.
  TShortCut result = key & 0xFF;
  if (shift & ssShift) result |= scShift;
  if (shift & ssCtrl) result |= scCtrl;
  if (shift & ssAlt) result |= scAlt;
  return result;
}

TShortCut TextToShortCut(const AnsiString& text) {
  std::string rest = text.Trim().str();
  TShiftState shift = 0;
  for (;;) {
    AnsiString head(rest.substr(0, rest.find('+')));
    // A lone "+" is the key itself, not a separator. "Ctrl++" gives the head "Ctrl", leaves "+"
    // and stops here, ending as VK_ADD with Ctrl.
    if (rest.find('+') == std::string::npos || rest.size() == 1) break;
    if (SameText(head, "Ctrl")) {
      shift |= ssCtrl;
    } else if (SameText(head, "Alt")) {
      shift |= ssAlt;
    } else if (SameText(head, "Shift")) {
      shift |= ssShift;
    } else {
      // Whatever stands before a plus sign must be a modifier, so "Foo+P" is rejected as a whole.
      return 0;
    }
    rest = rest.substr(rest.find('+') + 1);
  }
  AnsiString key(rest);
  if (key.Length() == 1) {
    // AnsiString counts characters from 1.
    char c = key.UpperCase()[1];
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return ShortCut(c, shift);
    if (c == '+') return ShortCut(VK_ADD, shift);
    if (c == '-') return ShortCut(VK_SUBTRACT, shift);
    return 0;
  }
  if ((key[1] == 'F' || key[1] == 'f') && key.Length() <= 3) {
    // Takes up to two characters after the F: "F12" gives 12 and VK_F1 + 11. Other numbers fall
    // through to the table and end as 0.
    int n = key.SubString(2, 2).ToIntDef(0);
    if (n >= 1 && n <= 12) return ShortCut(static_cast<unsigned short>(VK_F1 + n - 1), shift);
  }
  for (const KeyName& k : kNamedKeys) {
    if (SameText(key, k.name)) return ShortCut(k.vk, shift);
  }
  return 0;
}

// Modifiers come out in a fixed order, so "Ctrl+Shift+P" parsed and written back reads
// "Shift+Ctrl+P".
AnsiString ShortCutToText(TShortCut shortcut) {
  AnsiString text;
  if (shortcut & scShift) text += "Shift+";
  if (shortcut & scCtrl) text += "Ctrl+";
  if (shortcut & scAlt) text += "Alt+";
  unsigned short vk = shortcut & 0xFF;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    return text + AnsiString(static_cast<char>(vk));
  if (vk >= VK_F1 && vk <= VK_F12) return text + "F" + AnsiString(vk - VK_F1 + 1);
  if (vk == VK_ADD) return text + "+";
  if (vk == VK_SUBTRACT) return text + "-";
  for (const KeyName& k : kNamedKeys) {
    if (k.vk == vk) return text + k.name;
  }
  // An unknown key drops the modifiers already collected, so no text ends in a dangling "Ctrl+".
  return AnsiString();
}

QKeySequence ToQKeySequence(TShortCut shortcut) {
  int key = QtKeyOf(shortcut & 0xFF);
  if (key == 0) return QKeySequence();
  int modifiers = 0;
  if (shortcut & scShift) modifiers |= Qt::SHIFT;
  if (shortcut & scCtrl) modifiers |= Qt::CTRL;
  if (shortcut & scAlt) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers);
}

unsigned short VirtualKeyOf(const QKeyEvent& event) {
  int key = event.key();
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<unsigned short>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    return static_cast<unsigned short>(VK_F1 + (key - Qt::Key_F1));
  }
  // Qt reports the keypad's Enter apart from Return; both become VK_RETURN.
  if (key == Qt::Key_Enter) return VK_RETURN;
  // VK_ADD and VK_SUBTRACT stand for the keypad keys here; plus and minus typed elsewhere give 0.
  if (key == Qt::Key_Plus && (event.modifiers() & Qt::KeypadModifier)) return VK_ADD;
  if (key == Qt::Key_Minus && (event.modifiers() & Qt::KeypadModifier)) return VK_SUBTRACT;
  for (const KeyName& k : kNamedKeys) {
    if (k.qt == key) return k.vk;
  }
  return 0;
}

TShiftState ShiftStateOf(const QKeyEvent& event) {
  TShiftState shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= ssShift;
  if (event.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
  if (event.modifiers() & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

}  // namespace vcl
