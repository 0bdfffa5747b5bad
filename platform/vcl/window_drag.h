#pragma once
// Dragging a window by a control inside it, as a borderless window with a
// skin is moved: a press on the control hands the move to the window
// system where it has one (QWindow::startSystemMove); where it has none
// (no window manager, the offscreen platform) the window follows the mouse
// until the button is released.

namespace vcl {

class TControl;

// Starts moving the window of `control` from a press at (x, y) of the
// control. Returns true when the window system took the move over.
bool DragWindow(TControl* control, int x, int y);

}  // namespace vcl
