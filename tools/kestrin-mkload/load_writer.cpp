#include "tools/kestrin-mkload/load_writer.h"

#include <filesystem>
#include <fstream>

#include "norvane/kolm/files/binary_files.h"
#include "norvane/kolm/files/text.h"
#include "tools/kestrin-mkload/firmware_image.h"

namespace mkload {
namespace {

constexpr uint64_t kRegionAlign = 64 * 1024;

uint64_t RoundUp(uint64_t v, uint64_t align) {
  return (v + align - 1) / align * align;
}

bool WriteImage(const std::string& path, uint32_t seed, ImageContent content, size_t index,
                uint64_t size, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<char> chunk(1 << 20);
  FirmwareImage firmware(seed, index, size);
  uint64_t word = 0;
  for (uint64_t done = 0; done < size && out;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - done));
    if (content == ImageContent::Firmware) {
      firmware.Fill(reinterpret_cast<uint8_t*>(chunk.data()), n);
    } else {
      for (size_t i = 0; i < n; ++i) {
        uint64_t at = done + i;
        if (i == 0 || at % 8 == 0) word = ImageWord(seed, index, at / 8);
        chunk[i] = static_cast<char>(word >> (8 * (at % 8)));
      }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    done += n;
  }
  if (!out) *error = "cannot write " + path;
  return static_cast<bool>(out);
}

std::string SettingText(const LoadSpec& spec) {
  std::string s = spec.config_file ? "NORVANE-CONFIG 1\n" : "NORVANE-SCATTER 1\n";
  s += "# Written by kestrin-mkload.\n";
  s += "project = " + spec.project + "\n";
  s += "flash_name = " + spec.flash_name + "\n";
  if (!spec.flash_id.empty()) s += "flash_id = " + spec.flash_id + "\n";
  s += "load_label = " + spec.project + "_LABEL\n";
  s += "storage = " + spec.storage + "\n";
  s += std::string("usb = ") + (spec.usb_flag1 ? "1" : "0") + "\n";
  s += std::string("usb_flag1 = ") + (spec.usb_flag1 ? "1" : "0") + "\n";
  s += std::string("usb_flag2 = ") + (spec.usb_flag2 ? "1" : "0") + "\n";
  if (spec.param_files) s += "param_files = 1\n";
  if (spec.cust_para) s += "cust_para = 1\n";
  s += "connect_word = 0x00000001\n";
  s += "emi.enable = 0\nemi.gen_a = 0x00008A0A\nemi.gen_b = 0x000000C0\n";
  if (spec.certificates) s += "rootcert = ROOTCERT.bin\n";
  uint64_t addr = 0;
  for (const ImageSpec& image : spec.images) {
    uint64_t room = RoundUp(image.size == 0 ? 1 : image.size, kRegionAlign);
    s += "\n[" + image.region + "]\n";
    s += "kind = " + image.kind + "\n";
    s += kolm::Format("region = 0x%08llX\n", static_cast<unsigned long long>(addr));
    s += kolm::Format("max_length = 0x%08llX\n", static_cast<unsigned long long>(room));
    s += "file = " + image.file + "\n";
    addr += room;
  }
  return s;
}

}  // namespace

uint64_t ImageWord(uint32_t seed, size_t index, uint64_t word_no) {
  uint64_t x = (uint64_t{seed} << 40) ^ (uint64_t{index} << 32) ^ word_no;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

uint8_t ImageByte(uint32_t seed, size_t index, uint64_t offset) {
  return static_cast<uint8_t>(ImageWord(seed, index, offset / 8) >> (8 * (offset % 8)));
}

std::vector<ImageSpec> PlainImages(int count, uint64_t total) {
  std::vector<ImageSpec> images;
  if (count < 1) count = 1;
  uint64_t each = total / static_cast<uint64_t>(count);
  for (int i = 0; i < count; ++i) {
    ImageSpec image;
    if (i == 0) {
      image.region = "BOOTLOADER";
      image.kind = "BOOTLOADER";
    } else if (i == 1) {
      image.region = "ROM";
      image.kind = "NORMAL";
    } else {
      image.region = kolm::Format("IMAGE_%d", i);
      image.kind = "NORMAL";
    }
    image.file = image.region + ".bin";
    image.size = i + 1 == count ? total - each * static_cast<uint64_t>(count - 1) : each;
    images.push_back(image);
  }
  return images;
}

LoadSpec PresetSpec(const std::string& folder) {
  LoadSpec spec;
  spec.folder = folder;
  spec.setting_file = "HOLVEN60M_WAP_11B_BB.cfg";
  spec.project = "HOLVEN60M_WAP_11B";
  spec.images = {
      {"BOOTLOADER", "BOOTLOADER",
       "HOLVEN60M_WAP_11B_BOOTLOADER_V005_QN448_OMBRA_11B_W13_08_MP_V5_F3.bin", 16 * 1024},
      {"EXT_BOOTLOADER", "EXT_BOOTLOADER", "EXT_BOOTLOADER", 32 * 1024},
      {"ROM", "NORMAL", "ROM", 160 * 1024},
      {"VIVA", "NORMAL", "VIVA", 48 * 1024},
  };
  return spec;
}

bool WriteLoad(const LoadSpec& spec, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(spec.folder, ec);
  if (ec) {
    *error = "cannot create " + spec.folder + ": " + ec.message();
    return false;
  }
  std::string dir = spec.folder + "/";
  std::vector<uint8_t> code(24 * 1024);
  for (size_t i = 0; i < code.size(); ++i) code[i] = ImageByte(spec.seed, 1000, i);
  if (!kolm::WriteDaFile(dir + spec.da_file, kolm::kDaDefaultStartAddr, "1.2.0", "2026-12-01",
                         code)) {
    *error = "cannot write " + dir + spec.da_file;
    return false;
  }
  for (size_t i = 0; i < spec.images.size(); ++i) {
    if (!WriteImage(dir + spec.images[i].file, spec.seed, spec.content, i, spec.images[i].size,
                    error)) {
      return false;
    }
  }
  if (spec.certificates) {
    std::vector<uint8_t> body(256);
    for (size_t i = 0; i < body.size(); ++i) body[i] = ImageByte(spec.seed, 2000, i);
    if (!kolm::WriteCertFile(dir + "AUTH.bin", kolm::CertKind::Auth, "KESTRIN", body) ||
        !kolm::WriteCertFile(dir + "SCERT.cert", kolm::CertKind::Scert, "KESTRIN", body) ||
        !kolm::WriteCertFile(dir + "ROOTCERT.bin", kolm::CertKind::RootCert, "KESTRIN", body)) {
      *error = "cannot write the certificate files in " + spec.folder;
      return false;
    }
  }
  std::ofstream out(dir + spec.setting_file, std::ios::binary | std::ios::trunc);
  out << SettingText(spec);
  if (!out) {
    *error = "cannot write " + dir + spec.setting_file;
    return false;
  }
  return true;
}

}  // namespace mkload
