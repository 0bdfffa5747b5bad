// Qt is not built with the sanitizers: races reported inside Qt's own
// libraries and threads (the offscreen and xcb platforms, fonts), and the
// font and bus caches that live until the process ends, are not ours. The
// sanitizers ask for these lists when the tests run under them;
// kestrin_add_test builds this file into every test executable.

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

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
