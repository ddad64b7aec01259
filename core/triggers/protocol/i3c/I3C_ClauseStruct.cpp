/*
 * Translates the I3C trigger's settings between the members of the clause structure and the bytes
 * of its record. EncodeProtocol does both directions: it exchanges the clauses first, then the
 * simple events, error flags and timing thresholds, and last the tail shared with the I2C family.
 * Thresholds are scaled between 5 ns units and sample periods on the way. The free functions
 * prepare new records and build the firmware block through the I2C family's descriptor.
 */
#include "core/triggers/protocol/i3c/I3C_ClauseStruct.h"

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/i3c/I3C_TrigObj.h"
#include "core/triggers/protocol/kit/FamilyBlocks.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

namespace {
constexpr uint64_t kI3CReferenceRate = 200000000;
constexpr int kI3CSimpleOffset = 344;
constexpr int kI3CErrorOffset = 345;
constexpr int kI3CTypeErrorOffset = 346;
constexpr int kI3CPortOffset = 328;
constexpr int kI3CSclOffset = 329;
constexpr int kI3CSdaOffset = 333;
} // namespace

// Below the reference rate the threshold is divided by a whole number, so 21 at 100 MHz becomes
// 10; above it, the result is capped at 65535. With no rate the stored word is kept.
uint16_t jx::triggers::i3c::ThresholdWord(uint16_t threshold, uint64_t sampleRate, uint16_t stored)
{
    if (sampleRate == 0)
        return stored;
    if (sampleRate > kI3CReferenceRate)
        // 128 bits: a stored rate is outside input and may be any 64-bit value.
        return uint16_t(std::min<unsigned __int128>((unsigned __int128)threshold * sampleRate / kI3CReferenceRate,
                                                    0xFFFF));
    return uint16_t(threshold / uint32_t(kI3CReferenceRate / sampleRate));
}

uint16_t jx::triggers::i3c::ThresholdFromWord(uint16_t word, uint64_t sampleRate)
{
    if (sampleRate == 0)
        return 0;
    // Rounding up undoes the truncation of ThresholdWord: 3 at 300 MHz is stored as 4 (from 4.5),
    // and 4 reads back as 2.67, rounded up to 3.
    if (sampleRate > kI3CReferenceRate)
        return uint16_t(((unsigned __int128)word * kI3CReferenceRate + sampleRate - 1) / sampleRate);
    return uint16_t(uint32_t(word) * uint32_t(kI3CReferenceRate / sampleRate));
}

void jx::triggers::i3c::ResetI3CRecord(ClauseTrigRecord &record, bool i2cPort)
{
    // Clearing comes first, as it would wipe the fields set below.
    ClearWithMark(record);
    kit::RecordView view(record);
    view.SetBit(kI3CSimpleOffset, 5, true);
    view.SetBit(kI3CErrorOffset, 4, true);
    view.SetI32(kI3CSclOffset, 0);
    view.SetI32(kI3CSdaOffset, 1);
    view.SetU8(kI3CPortOffset, i2cPort ? 1 : 0);
}

void jx::triggers::i3c::MakeI3CDefaultRecord(ClauseTrigRecord &record, const int32_t *channels, bool i2cPort)
{
    ClearWithMark(record);
    kit::RecordView view(record);
    view.SetBit(kI3CSimpleOffset, 5, true);
    view.SetU8(kI3CPortOffset, i2cPort ? 1 : 0);
    record.encodeSampleRate = kI3CReferenceRate;
    // Only the low 16 bits of a channel are kept; without channels, SCL is 0 and SDA is 1.
    view.SetI32(kI3CSclOffset, channels ? int32_t(uint16_t(channels[0])) : 0);
    view.SetI32(kI3CSdaOffset, channels ? int32_t(uint16_t(channels[1])) : 1);
}

std::unique_ptr<uint8_t[]> jx::triggers::i3c::BuildI3CBlock(const ClauseTrigRecord &record, bool mode)
{
    return kit::BuildFwBlock(kit::I2CFamilyDescriptor(), record, mode);
}

I3C_ClauseStruct::I3C_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : I2CFamilyClauseStruct(record, [withEditors](int32_t n) { return new I3C_TrigObj(n, n, withEditors); })
{
}

I3C_TrigObj *I3C_ClauseStruct::Condition(int n) const
{
    // The cast relies on the factory in the constructor, which creates each object as an
    // I3C_TrigObj.
    return n >= 0 && n < kEventObjectCount ? static_cast<I3C_TrigObj *>(GetObject(n)) : nullptr;
}

bool I3C_ClauseStruct::EncodeProtocol(bool encode)
{
    ExchangeClauses(encode);
    kit::RecordView view(m_Record);
    const uint64_t rate = m_Record.sampleRate;
    if (encode) {
        EncodeSimpleEvents(true);
        // Drops the upper four bits, so an earlier HDR or timing flag does not survive; both are
        // set again below if they still apply.
        uint8_t errors = uint8_t(view.U8(kI3CErrorOffset) & 0x0F);
        errors = uint8_t((errors & ~0x0Fu) | (m_fCrcError ? 8u : 0u) | (m_fParityError ? 4u : 0u) |
                         (m_fPreambleError ? 2u : 0u) | (m_fReadDdrNack ? 1u : 0u));
        // A DDR NACK check also needs the HDR flag, so it sets bits 0 and 4 together.
        if (m_fReadDdrNack)
            errors |= 0x10;
        if (m_Timing.timingViolation)
            errors |= 0x20;
        view.SetU8(kI3CErrorOffset, errors);
        for (int t = 0; t < 6; ++t)
            view.SetBit(kI3CTypeErrorOffset, 7 - t, m_fTE[t]);
        for (int k = 0; k < kThresholdCount; ++k) {
            const int at = kThresholdOffset + 2 * k;
            view.SetU16(at, ThresholdWord(m_Timing.thresholds[size_t(k)], rate, view.U16(at)));
        }
        // A CCC entry with an ENTHDR code also turns the HDR flag on, and one such entry is
        // enough.
        for (int n = 0; n < kEventObjectCount; ++n) {
            const uint8_t *e = view.Bytes() + kEntryOffset + kEntrySize * n;
            if ((e[0] & 3u) == kKindCcc && e[2] >= kEnthdrFirst && e[2] <= kEnthdrLast) {
                view.SetBit(kI3CErrorOffset, 4, true);
                break;
            }
        }
        StoreFamilyTail();
        return true;
    }
    EncodeSimpleEvents(false);
    const uint8_t errors = view.U8(kI3CErrorOffset);
    m_fReadDdrNack = errors & 1u;
    m_fPreambleError = errors & 2u;
    m_fParityError = errors & 4u;
    m_fCrcError = errors & 8u;
    // Encoding derives this bit from the NACK flag and the CCC entries, not from m_fHdr.
    m_fHdr = errors & 0x10u;
    m_Timing.timingViolation = errors & 0x20u;
    for (int t = 0; t < 6; ++t)
        m_fTE[t] = view.Bit(kI3CTypeErrorOffset, 7 - t);
    for (int k = 0; k < kThresholdCount; ++k)
        m_Timing.thresholds[size_t(k)] = ThresholdFromWord(view.U16(kThresholdOffset + 2 * k), rate);
    LoadFamilyTail();
    return true;
}
