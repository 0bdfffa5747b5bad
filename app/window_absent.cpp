// The window road of a kestrin built without Qt: it says so and points at
// console mode.
#include <cstdio>

#include "app/no_window_text.h"
#include "app/window_road.h"

int RunWindowApplication() {
  const std::string text = NoWindowText(
      "this kestrin was built without its window (KESTRIN_BUILD_WINDOW=OFF), so it has no window "
      "mode");
  std::fputs(text.c_str(), stderr);
  return 1;
}
