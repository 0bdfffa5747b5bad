#include "norvane/wire/records_codec.h"

namespace wire {

void Encode(const ChipInfo& v, PayloadWriter& w) {
  w.U32(v.chip_type).Text(v.chip_name).U16(v.hw_code).U16(v.hw_subcode).U16(v.hw_version);
  w.U16(v.sw_version).U32(v.ext_clock).U32(v.boot_rom_version).U8(v.usb_dl_status);
  w.U8(v.auth_required).U8(v.cert_required).U8(v.rootcert_required).U32(v.nsp_error_code);
}

bool Decode(PayloadReader& r, ChipInfo* v) {
  v->chip_type = r.U32();
  v->chip_name = r.Text();
  v->hw_code = r.U16();
  v->hw_subcode = r.U16();
  v->hw_version = r.U16();
  v->sw_version = r.U16();
  v->ext_clock = r.U32();
  v->boot_rom_version = r.U32();
  v->usb_dl_status = r.U8();
  v->auth_required = r.U8() != 0;
  v->cert_required = r.U8() != 0;
  v->rootcert_required = r.U8() != 0;
  v->nsp_error_code = r.U32();
  return !r.failed();
}

void Encode(const RamInfo& v, PayloadWriter& w) {
  w.U32(v.status).U32(static_cast<uint32_t>(v.kind)).U64(v.size);
}

bool Decode(PayloadReader& r, RamInfo* v) {
  v->status = r.U32();
  v->kind = static_cast<RamKind>(r.U32());
  v->size = r.U64();
  return !r.failed();
}

void Encode(const FlashInfo& v, PayloadWriter& w) {
  w.U32(v.status).U16(v.device_id).U64(v.size).Text(v.name);
}

bool Decode(PayloadReader& r, FlashInfo* v) {
  v->status = r.U32();
  v->device_id = r.U16();
  v->size = r.U64();
  v->name = r.Text();
  return !r.failed();
}

void Encode(const DaReport& v, PayloadWriter& w) {
  w.U32(static_cast<uint32_t>(v.storage)).U32(v.flash_id).Text(v.flash_name).U64(v.flash_size);
  w.U32(v.page_size).U32(v.block_size);
  Encode(v.nor, w);
  Encode(v.nand, w);
  w.U32(v.int_sram_status).U64(v.int_sram_size);
  Encode(v.ext_ram, w);
  w.U32(v.otp_size).U8(v.otp_locked).U32(v.sec_ro_size).U32(v.cust_para_size);
  w.U32(v.sec_setting).U8(v.boot_enabled).U32(v.bad_block_count).Text(v.da_version);
  w.U16(static_cast<uint16_t>(v.functions.size()));
  for (const auto& f : v.functions) w.Text(f);
}

bool Decode(PayloadReader& r, DaReport* v) {
  v->storage = static_cast<StorageKind>(r.U32());
  v->flash_id = r.U32();
  v->flash_name = r.Text();
  v->flash_size = r.U64();
  v->page_size = r.U32();
  v->block_size = r.U32();
  if (!Decode(r, &v->nor) || !Decode(r, &v->nand)) return false;
  v->int_sram_status = r.U32();
  v->int_sram_size = r.U64();
  if (!Decode(r, &v->ext_ram)) return false;
  v->otp_size = r.U32();
  v->otp_locked = r.U8() != 0;
  v->sec_ro_size = r.U32();
  v->cust_para_size = r.U32();
  v->sec_setting = r.U32();
  v->boot_enabled = r.U8() != 0;
  v->bad_block_count = r.U32();
  v->da_version = r.Text();
  const uint16_t n = r.U16();
  v->functions.clear();
  for (uint16_t i = 0; i < n && !r.failed(); ++i) v->functions.push_back(r.Text());
  return !r.failed();
}

void Encode(const MemoryTestRequest& v, PayloadWriter& w) {
  w.U32(static_cast<uint32_t>(v.device)).U32(v.start).U32(v.size).U32(v.access_width);
  w.U32(static_cast<uint32_t>(v.kind)).U32(v.pattern);
}

bool Decode(PayloadReader& r, MemoryTestRequest* v) {
  v->device = static_cast<MemoryDevice>(r.U32());
  v->start = r.U32();
  v->size = r.U32();
  v->access_width = r.U32();
  v->kind = static_cast<MemoryTestKind>(r.U32());
  v->pattern = r.U32();
  return !r.failed();
}

void Encode(const MemoryTestOutcome& v, PayloadWriter& w) {
  w.U32(v.status).U64(v.bad_address).U32(v.expected).U32(v.actual).U32(v.bad_block_count);
}

bool Decode(PayloadReader& r, MemoryTestOutcome* v) {
  v->status = r.U32();
  v->bad_address = r.U64();
  v->expected = r.U32();
  v->actual = r.U32();
  v->bad_block_count = r.U32();
  return !r.failed();
}

}  // namespace wire
