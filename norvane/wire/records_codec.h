#pragma once
// How the report records travel: one encoder and one decoder each, used by
// the phone and the host alike. Decoders return false on a short payload.

#include "norvane/wire/codec.h"
#include "norvane/wire/records.h"

namespace wire {

void Encode(const ChipInfo& v, PayloadWriter& w);
bool Decode(PayloadReader& r, ChipInfo* v);
void Encode(const RamInfo& v, PayloadWriter& w);
bool Decode(PayloadReader& r, RamInfo* v);
void Encode(const FlashInfo& v, PayloadWriter& w);
bool Decode(PayloadReader& r, FlashInfo* v);
void Encode(const DaReport& v, PayloadWriter& w);
bool Decode(PayloadReader& r, DaReport* v);
void Encode(const MemoryTestRequest& v, PayloadWriter& w);
bool Decode(PayloadReader& r, MemoryTestRequest* v);
void Encode(const MemoryTestOutcome& v, PayloadWriter& w);
bool Decode(PayloadReader& r, MemoryTestOutcome* v);

}  // namespace wire
