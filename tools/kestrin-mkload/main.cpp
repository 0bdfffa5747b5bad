// kestrin-mkload: writes a handset load (DA, scatter or config file, images)
// into a folder.
//
//   kestrin-mkload [--images N] [--size BYTES[K|M|G]] [--storage NOR|NAND|EMMC]
//                  [--content random|firmware] [--project NAME] [--flash-id TEXT]
//                  [--config] [--certs] [--seed N] DIR
//   kestrin-mkload --preset DIR     the one-button window's preset
//   kestrin-mkload --help
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/kestrin-mkload/load_writer.h"

namespace {

const char kUsage[] =
    "usage: kestrin-mkload [OPTION]... DIR\n"
    "       kestrin-mkload --preset DIR\n"
    "Writes a load for the virtual phone into DIR: a DA, a scatter (or config)\n"
    "file and its images.\n"
    "  --images N          N images (1 to 35, default 4), the first a boot loader\n"
    "  --size BYTES[K|M|G] all images together (default 256K)\n"
    "  --storage KIND      NOR (default), NAND or EMMC\n"
    "  --content KIND      what the images hold: random (default), or firmware:\n"
    "                      half code, a fifth tables and texts, the rest 0xFF up to\n"
    "                      the end of each image\n"
    "  --project NAME      the project name of the scatter file\n"
    "  --flash-id TEXT     the flash id the load is for\n"
    "  --config            a config file in place of the scatter file\n"
    "  --certs             also the authentication and certificate files\n"
    "  --seed N            another seed gives other image bytes\n"
    "  --preset            the one-button window's preset load\n"
    "  --help              this text\n";

void Usage(std::FILE* to) {
  std::fputs(kUsage, to);
}

bool ParseSize(const std::string& text, uint64_t* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  std::string suffix = end;
  if (end == text.c_str()) return false;
  if (suffix == "K" || suffix == "k") {
    v *= 1024ull;
  } else if (suffix == "M" || suffix == "m") {
    v *= 1024ull * 1024ull;
  } else if (suffix == "G" || suffix == "g") {
    v *= 1024ull * 1024ull * 1024ull;
  } else if (!suffix.empty()) {
    return false;
  }
  *out = v;
  return true;
}

bool ParseInt(const std::string& text, long min, long max, long* out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < min || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  mkload::LoadSpec spec;
  long images = 4;
  uint64_t size = 256 * 1024;
  bool preset = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    }
    if (arg == "--images" && value(&v) && ParseInt(v, 1, 35, &n)) {
      images = n;
    } else if (arg == "--size" && value(&v) && ParseSize(v, &size)) {
    } else if (arg == "--storage" && value(&v) && (v == "NOR" || v == "NAND" || v == "EMMC")) {
      spec.storage = v;
    } else if (arg == "--content" && value(&v) && (v == "random" || v == "firmware")) {
      spec.content =
          v == "firmware" ? mkload::ImageContent::Firmware : mkload::ImageContent::Random;
    } else if (arg == "--project" && value(&v) && !v.empty() && v.size() < 128) {
      spec.project = v;
    } else if (arg == "--flash-id" && value(&v) && v.size() < 40) {
      spec.flash_id = v;
    } else if (arg == "--seed" && value(&v) && ParseInt(v, 0, 0x7fffffff, &n)) {
      spec.seed = static_cast<uint32_t>(n);
    } else if (arg == "--config") {
      spec.config_file = true;
      spec.setting_file = "NRV_LOAD.cfg";
    } else if (arg == "--certs") {
      spec.certificates = true;
    } else if (arg == "--preset") {
      preset = true;
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      if (v.empty()) {
        std::fprintf(stderr, "kestrin-mkload: bad argument \"%s\"\n", arg.c_str());
      } else {
        std::fprintf(stderr, "kestrin-mkload: bad value \"%s\" for %s\n", v.c_str(), arg.c_str());
      }
      Usage(stderr);
      return 2;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "kestrin-mkload: no folder to write the load into\n");
    Usage(stderr);
    return 2;
  }
  if (preset) {
    spec = mkload::PresetSpec(folder);
  } else {
    spec.folder = folder;
    spec.images = mkload::PlainImages(static_cast<int>(images), size);
    if (spec.config_file) spec.images.front().region = "BOOTLOADER";
  }
  std::string error;
  if (!mkload::WriteLoad(spec, &error)) {
    std::fprintf(stderr, "kestrin-mkload: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s/%s\n", folder.c_str(), spec.setting_file.c_str());
  return 0;
}
