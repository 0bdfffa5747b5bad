#pragma once
// The window road of the entry: the title, the forms in their order (the
// one-button window first, so it is the main form; the main window hidden),
// the hint pauses and the message loop.

// Runs the window application; returns the exit code.
int RunWindowApplication();
