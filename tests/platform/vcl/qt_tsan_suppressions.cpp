// Qt is not built with the thread sanitizer: races it reports inside Qt's
// own libraries and threads (the offscreen and xcb platforms, fonts) are
// not ours. The sanitizer asks for these when the tests run under it.

extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt6Core.so\n"
         "race:libQt6Gui.so\n"
         "race:libQt6Widgets.so\n"
         "race:libQt6XcbQpa.so\n"
         "race:libqxcb.so\n"
         "race:libqoffscreen.so\n"
         "race:libglib-2.0.so\n"
         "race:libxcb.so\n"
         "race:libfontconfig.so\n"
         "race:libfreetype.so\n";
}
