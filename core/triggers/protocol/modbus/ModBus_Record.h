#pragma once
// The Modbus trigger's records made without its dialog and its firmware block: the reset record
// (start of frame at 9600 bit/s on Tx 0 / Rx 1, or on the analyser's UART port), the protocol
// analyser's default record, and the 416-byte block of the UART family's layout (Tx and Rx, the
// line settings and condition entries 0 to 3).

#include "common/triggers/ClauseTrigRecord.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace jx::triggers::modbus {

// The record cleared but for its sample rate; start of frame; Tx/Rx 14 and 15 on the UART port,
// else 0 and 1; 9600 bit/s timed at the record's sample rate; set up for 50 MHz.
void ResetRecord(ClauseTrigRecord &record, bool uartPort);
// The protocol analyser's default: start of frame on channels[0] and channels[1] at bitRate,
// 200 MHz, 8 data bits, idle low from bit 0 of byte 432 of the Modbus parameter block (a missing
// or short block reads as idle high). Not marked as holding Modbus settings.
void MakeDefaultRecord(ClauseTrigRecord &record, const uint16_t channels[2], int32_t bitRate, bool uartPort,
                       const uint8_t *params, int32_t paramLength);
// The block of the record, Tx and Rx through the remap when remap is set.
std::unique_ptr<uint8_t[]> BuildFwBlock(const ClauseTrigRecord &record, bool remap);
// Tx, then Rx, as the record holds them.
QList<int> TrigChannels(const ClauseTrigRecord &record);

} // namespace jx::triggers::modbus
