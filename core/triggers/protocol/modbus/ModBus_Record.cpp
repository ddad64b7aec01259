/*
 * Fills trigger records straight in their byte layout, without a clause structure. Both makers
 * clear the record, write fields through a RecordView and derive the bit timing from a sample rate
 * and a bit rate; ResetRecord keeps the caller's sample rate, MakeDefaultRecord sets its own. The
 * firmware block and channel list come from the kit, driven by the UART family's descriptor.
 */
#include "core/triggers/protocol/modbus/ModBus_Record.h"

#include "core/triggers/protocol/kit/FamilyBlocks.h"
#include "core/triggers/protocol/kit/PAParamOffsets.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"

#include <cstring>

namespace jx::triggers::modbus {

namespace {

void ModbusClearWithMark(ClauseTrigRecord &record)
{
    // The header goes in after the memset, which would otherwise wipe its four bytes.
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, &kClauseRecordResetHeader, 4);
}

} // namespace

void ResetRecord(ClauseTrigRecord &record, bool uartPort)
{
    // Saved first because the clear zeroes the whole record; the timing below needs it too.
    const uint64_t rate = record.sampleRate;
    ModbusClearWithMark(record);
    record.sampleRate = rate;
    kit::RecordView view(record);
    view.SetBit(kFrameOffset, 5, true);
    view.SetI32(kTxOffset, uartPort ? 14 : 0);
    view.SetI32(kRxOffset, uartPort ? 15 : 1);
    view.SetU8(kResetPortOffset, uartPort ? 1 : 0);
    view.SetU8(kPortOffset, uartPort ? 1 : 0);
    WriteBitTiming(record, double(rate), kResetBitRate);
    view.SetU32(kBitRateOffset, kResetBitRate);
    record.encodeSampleRate = 50000000;
}

void MakeDefaultRecord(ClauseTrigRecord &record, const uint16_t channels[2], int32_t bitRate, bool uartPort,
                       const uint8_t *params, int32_t paramLength)
{
    ModbusClearWithMark(record);
    record.sampleRate = 200000000;
    record.encodeSampleRate = 200000000;
    kit::RecordView view(record);
    view.SetU8(kPortOffset, uartPort ? 1 : 0);
    view.SetU32(kBitRateOffset, uint32_t(bitRate));
    view.SetBit(kFrameOffset, 5, true);
    // Without a channel array, Tx falls back to 0 and Rx to 1.
    view.SetI32(kTxOffset, channels ? channels[0] : 0);
    view.SetI32(kRxOffset, channels ? channels[1] : 1);
    view.SetU8(kDataBitsOffset, 3);
    // The pointer and length tests come first, so the idle byte is read only from a block long
    // enough to hold it.
    const bool idleLow = params && paramLength >= paparam::kModbusMinLength && (params[paparam::kModbusIdle] & 1u);
    view.SetU8(kLineOffset, idleLow ? 0x80 : 0);
    // A bit rate of 0 or below has no timing.
    WriteBitTiming(record, 200000000.0, bitRate > 0 ? uint32_t(bitRate) : 0);
}

std::unique_ptr<uint8_t[]> BuildFwBlock(const ClauseTrigRecord &record, bool remap)
{
    return kit::BuildFwBlock(kit::UartFamilyDescriptor(), record, remap);
}

QList<int> TrigChannels(const ClauseTrigRecord &record)
{
    return kit::TrigChannelList(kit::UartFamilyDescriptor(), record);
}

} // namespace jx::triggers::modbus
