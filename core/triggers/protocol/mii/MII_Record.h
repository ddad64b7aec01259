#pragma once
// The record-side operations of the MII trigger dialog that need no dialog: its firmware
// block, the reset record with channels and the default record of the protocol analyser's
// MII settings.

#include "common/triggers/ClauseTrigRecord.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace jx::triggers::mii {

// The 528-byte block of the record; channels refilled with the 40 signal channels, not
// remapped, in signal order.
std::unique_ptr<uint8_t[]> BuildMiiFwBlock(const ClauseTrigRecord &record, bool remap, QList<int> &channels);
// Channels of signals 0-39 from the list while it lasts, else 0; the one-state program.
void WriteMiiResetRecordChannels(ClauseTrigRecord &record, const int *channels, int count);
// From the protocol analyser's MII parameter block of `length` bytes (the bytes it lacks read
// as 0).
void MakeMiiDefaultRecord(ClauseTrigRecord &record, const uint8_t *block, int length);

} // namespace jx::triggers::mii
