/*
 * Moves the PROFIBUS trigger's options between member fields and a ClauseTrigRecord. StoreOptions
 * and LoadOptions mirror each other over the event word, bit rate and port, so a changed bit
 * position must change in both. The two timing words go one way: WriteBitTiming derives them from
 * sample rate and bit rate at each store, and LoadOptions does not read them back.
 */
#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/TimingRound.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::profibus;

void jx::triggers::profibus::WriteBitTiming(ClauseTrigRecord &record, double sampleRate, uint32_t bitRate)
{
    // A bit rate of 0 (an entry without a number) times as 0 samples, without dividing.
    uint64_t full = 0, half = 0;
    if (bitRate != 0) {
        const double q = sampleRate / double(bitRate);
        full = kit::RoundedSamples(q);
        // Rounded from the exact quotient rather than from the full count, so no rounding is
        // applied twice.
        half = kit::RoundedSamples(q * 0.5);
    }
    kit::RecordView view(record);
    // The mask keeps the low 15 bits, so a count of 40000 is stored as 7232 (40000 - 32768).
    view.SetBits16(kSpbOffset, 0, 15, uint32_t(full & 0x7FFF));
    view.SetBits16(kHalfOffset, 0, 15, uint32_t(half & 0x7FFF));
}

ProfiBus_ClauseStruct::ProfiBus_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : EntryClauseStruct(record, withEditors, {kChannelOffset})
{
}

void ProfiBus_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    // The record's own rate, as a signed count: a stored rate is never rounded here.
    WriteBitTiming(m_Record, double(int64_t(m_Record.sampleRate)), m_u32BitRate);
    // Shifted up by five: event byte 0x81 becomes 0x1020 within the word.
    view.SetBits16(kEventOffset, 5, 8, m_uEvents);
    view.SetBits16(kEventOffset, 13, 1, m_fParityError);
    view.SetBits16(kEventOffset, 14, 1, m_fOddParity);
    view.SetBits16(kEventOffset, 15, 1, m_fStartBitHigh);
    view.SetU32(kBitRateOffset, m_u32BitRate);
    view.SetU8(kPortOffset, m_fPortFlag ? 1 : 0);
}

void ProfiBus_ClauseStruct::LoadOptions(kit::RecordView &view)
{
    m_uEvents = uint8_t(view.Bits16(kEventOffset, 5, 8));
    m_fParityError = view.Bits16(kEventOffset, 13, 1) != 0;
    m_fOddParity = view.Bits16(kEventOffset, 14, 1) != 0;
    m_fStartBitHigh = view.Bits16(kEventOffset, 15, 1) != 0;
    m_u32BitRate = view.U32(kBitRateOffset);
    m_fPortFlag = view.U8(kPortOffset) != 0;
}
