#pragma once
// The window road of the entry: the title, the forms in their order (the
// one-button window first, so it is the main form; the main window hidden),
// the hint pauses and the message loop.

namespace vcl {
class TApplication;
}

// Titles the application and creates its forms in their order.
void CreateWindowForms(vcl::TApplication& application);

// With KESTRIN_SHOW_MAIN_WINDOW=1 in the environment the main window shows
// at start-up beside the one-button window, for inspection and for tests on
// a real X server; otherwise it stays hidden, as the product has it.
void ShowMainWindowWhenAsked();

// Runs the window application; returns the exit code. Without a display
// (or in a kestrin built without the window) it says so, names console
// mode, and returns 1.
int RunWindowApplication();
