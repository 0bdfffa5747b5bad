#pragma once
// Writes a handset load into a folder: a DA, a scatter (or config) file and
// its images, in the formats of norvane/FORMATS.md.

#include <cstdint>
#include <string>
#include <vector>

namespace mkload {

struct ImageSpec {
  std::string region;  // region name in the scatter file
  std::string kind;    // BOOTLOADER, EXT_BOOTLOADER, NORMAL, ...
  std::string file;    // file name in the folder
  uint64_t size = 0;
};

// What the images hold.
enum class ImageContent {
  Random,    // ImageByte's bytes: nothing to shrink
  Firmware,  // code, data and 0xFF padding (firmware_image.h)
};

struct LoadSpec {
  std::string folder;
  std::string setting_file = "NRV_SCATTER.txt";
  bool config_file = false;  // NORVANE-CONFIG instead of NORVANE-SCATTER
  std::string project = "KESTRIN_SAMPLE";
  std::string flash_name = "NRV_NOR_64M_B";
  std::string flash_id;
  std::string storage = "NOR";
  std::string da_file = "NRV_AllInOne_DA.bin";
  bool certificates = false;  // also AUTH, SCERT and ROOTCERT files
  // The load sends its boot loaders over USB (usb_flag1), its second-stage
  // boot loader too (usb_flag2).
  bool usb_flag1 = true;
  bool usb_flag2 = true;
  bool param_files = false;  // the load needs parameter files (secure RO, security setting)
  bool cust_para = false;    // the load takes customer parameters
  uint32_t seed = 1;
  ImageContent content = ImageContent::Random;
  std::vector<ImageSpec> images;
};

// The images of a plain load: a boot loader, then `count - 1` more, sharing
// `total` bytes.
std::vector<ImageSpec> PlainImages(int count, uint64_t total);

// The one-button window's preset: its scatter file name and its four images.
LoadSpec PresetSpec(const std::string& folder);

// The byte at `offset` of image `index` of a load made with `seed`; the
// images of ImageContent::Random are made of these, so a readback can be
// checked without the file.
uint8_t ImageByte(uint32_t seed, size_t index, uint64_t offset);
uint64_t ImageWord(uint32_t seed, size_t index, uint64_t word_no);

// Writes everything; false with a reason in `error`.
bool WriteLoad(const LoadSpec& spec, std::string* error);

}  // namespace mkload
