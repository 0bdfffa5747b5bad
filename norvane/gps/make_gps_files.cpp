// kestrin-mkgps: writes the GPS boot library's files into a folder: the GPS
// DA "gps_DA.bin" for the virtual phone's GPS chip and the scatter
// "scat.txt" with one firmware region.
//
//   kestrin-mkgps DIR

#include <cstdio>
#include <fstream>
#include <string>

#include "norvane/gps/da_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrin-mkgps DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  gps::DaImage da;
  da.load_addr = 0x100800;
  da.chip_name = "GNSS-3301";
  da.code.resize(16 * 1024);
  uint32_t seed = 0x6A09E667;
  for (uint8_t& b : da.code) {
    seed = seed * 1664525 + 1013904223;
    b = static_cast<uint8_t>(seed >> 24);
  }
  const std::vector<uint8_t> bytes = gps::BuildDa(da);
  std::ofstream out(dir + "/gps_DA.bin", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  std::ofstream scatter(dir + "/scat.txt");
  scatter << "# GPS firmware regions of the GPS chip's flash: name address length\n"
          << "GPS_FW 0x000000 0x80000\n";
  if (!out || !scatter) {
    std::fprintf(stderr, "kestrin-mkgps: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
