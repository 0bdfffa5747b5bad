// kestrin-ports: this user's COM ports, and the COM numbers of the serial
// devices (kept in ports.ini of the config folder).
//
//   kestrin-ports                  lists every port
//   kestrin-ports assign N DEVICE  gives DEVICE (a /dev/serial/by-id name,
//                                  or a node such as /dev/ttyUSB0) COM N
//   kestrin-ports forget N         forgets the device of COM N

#include <cstdio>
#include <string>

#include "platform/win/com_name.h"
#include "platform/win/com_registry.h"
#include "platform/win/numbers.h"
#include "platform/win/port_map.h"
#include "platform/win/ports.h"
#include "tools/kestrin-ports/port_table.h"

namespace {

void Usage(FILE* out, const char* program) {
  std::fprintf(out,
               "Usage: %s [assign N DEVICE | forget N]\n"
               "Lists this user's COM ports: the serial devices of this machine, each with\n"
               "the COM number it keeps, and the virtual phones of the port folder.\n"
               "\n"
               "  assign N DEVICE  give DEVICE (its /dev/serial/by-id name, or a node such\n"
               "                   as /dev/ttyUSB0) the number COM N\n"
               "  forget N         forget the device that has COM N (one still plugged in\n"
               "                   takes the lowest free number when next listed)\n"
               "  -h, --help       display this help and exit\n"
               "\n"
               "Numbers are kept in %s;\n"
               "the port folder is %s.\n",
               program, win::PortMap::DefaultPath().c_str(), win::PortFolder().c_str());
}

// "3", "COM3" or "com3".
bool ParseCom(std::string text, int* com) {
  if (text.compare(0, 3, "com") == 0) text.replace(0, 3, "COM");
  int value = 0;
  if (text.compare(0, 3, "COM") == 0) {
    value = win::ComNumberOfPortName(text);
  } else if (!win::ParseComNumber(text, &value)) {
    return false;
  }
  if (value < 1 || value > win::kMaxMappedCom) return false;
  *com = value;
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrin-ports: %s\n", message.c_str());
  return 1;
}

int List() {
  const win::ComPortListing listing = win::ListComPortInfo();
  if (!listing.error.empty()) std::fprintf(stderr, "kestrin-ports: %s\n", listing.error.c_str());
  if (listing.ports.empty()) {
    std::printf("No COM port: plug a phone or a USB-serial cable in.\n");
    return 0;
  }
  std::fputs(PortTable(listing.ports).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "-h" || command == "--help") {
    Usage(stdout, argv[0]);
    return 0;
  }
  if (argc == 1 || (command == "list" && argc == 2)) return List();
  int com = 0;
  if (command == "assign" && argc == 4) {
    if (!ParseCom(argv[2], &com))
      return Fail(std::string("\"") + argv[2] + "\" is not a COM number from 1 to 255");
    std::string error;
    if (!win::AssignComPort(com, argv[3], &error)) return Fail(error);
    std::printf("%s is COM%d\n", argv[3], com);
    return 0;
  }
  if (command == "forget" && argc == 3) {
    if (!ParseCom(argv[2], &com))
      return Fail(std::string("\"") + argv[2] + "\" is not a COM number from 1 to 255");
    std::string error;
    if (!win::ForgetComPort(com, &error)) return Fail(error);
    std::printf("COM%d is free\n", com);
    return 0;
  }
  Usage(stderr, argv[0]);
  return 2;
}
