/*
 * Encodes one frame condition into its record entry and decodes it again. StoreEntry and LoadEntry
 * use the same offsets in the same order, so the two must change together. Header values and masks
 * are held as 64-bit integers but stored as five bytes each by the two helpers.
 */
#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"
#include "core/triggers/protocol/profibus/ProfiBus_FrameTypes.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObjWidget.h"

using namespace jx::triggers;
using namespace jx::triggers::profibus;

namespace {

// Writes the lowest byte first and drops bits 40-63: DA 12h and SA 34h, held as 0x3412, give the
// bytes 12 34 00 00 00.
void ProfibusPut40(uint8_t *at, uint64_t value)
{
    for (int k = 0; k < 5; ++k)
        at[k] = uint8_t(value >> (8 * k));
}

uint64_t ProfibusGet40(const uint8_t *at)
{
    uint64_t value = 0;
    // The cast comes before the shift because the fifth byte moves by 32 bits, too far for an int.
    for (int k = 0; k < 5; ++k)
        value |= uint64_t(at[k]) << (8 * k);
    return value;
}

} // namespace

ProfiBus_TrigObj::ProfiBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EntryCondition(state, number, kEntryOffset, kEntrySize)
{
    if (withEditor)
        AttachEditor(new ProfiBus_TrigObjWidget(this));
}

void ProfiBus_TrigObj::StoreEntry(kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    e[1] = m_uCode;
    e[2] = m_uConstant;
    view.SetBits(entry + 3, 0, 3, m_uHeaderCount);
    ProfibusPut40(e + 4, m_u64HeaderValues);
    ProfibusPut40(e + 9, m_u64HeaderMasks);
    timedentry::StoreDataPattern(view, entry + 14,
                                 {m_uDataOffset, m_uDataLength, m_fFixedOffset, m_DataValues, m_DataMasks, 8, 4});
    // These two lie outside the entry and are indexed by n: condition 2 uses byte 114 and bit 2 of
    // byte 231.
    view.SetU8(kFrameTypeOffset + n, m_uFrameType);
    view.SetBit(kEnableOffset, n, m_fValueSet);
}

void ProfiBus_TrigObj::LoadEntry(ClauseTrigRecord &, kit::RecordView &view, int entry, int n)
{
    uint8_t *e = view.Bytes() + entry;
    // The code is taken as stored, not derived from the frame-type index.
    m_uCode = e[1];
    m_uConstant = e[2];
    m_uHeaderCount = view.Bits(entry + 3, 0, 3);
    m_u64HeaderValues = ProfibusGet40(e + 4);
    m_u64HeaderMasks = ProfibusGet40(e + 9);
    timedentry::LoadDataPattern(view, entry + 14,
                                {m_uDataOffset, m_uDataLength, m_fFixedOffset, m_DataValues, m_DataMasks, 8, 4});
    // A stored index outside the table stands for the first type.
    m_uFrameType = uint8_t(ValidFrameType(view.U8(kFrameTypeOffset + n)));
    m_fValueSet = view.Bit(kEnableOffset, n);
}
