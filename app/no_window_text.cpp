#include "app/no_window_text.h"

std::string NoWindowText(const std::string& why) {
  return "kestrin: " + why +
         ".\n"
         "Console mode needs no window: kestrin -i CONFIG_FILE runs the commands of a console\n"
         "configuration (kestrin -h lists the options).\n";
}
