#pragma once
// button_sentry: the main window's lock for the run of one operation. The
// constructor locks the window (start and file buttons and most option
// menus disabled, stop buttons enabled, the USB data card or the COM-port
// switch tool switched for the special USB modes); the destructor unlocks
// it and clears the stop flag. Both run on the main thread only.

class TMainForm;

class button_sentry {
 public:
  button_sentry();
  ~button_sentry();
  button_sentry(const button_sentry&) = delete;
  button_sentry& operator=(const button_sentry&) = delete;

  // The lock and the unlock of `form`, as the constructor and the
  // destructor run them on the main window.
  static void Lock(TMainForm& form);
  static void Unlock(TMainForm& form);
};
