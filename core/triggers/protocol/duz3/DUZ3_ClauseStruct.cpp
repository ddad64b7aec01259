/*
 * Moves the DUZ3 options between member fields and fixed bytes of the trigger record, and supplies
 * the family layout and the clock-check timeout conversion. Storing and loading mirror each other
 * except for the packet start and end bits, which the store derives from condition 0, the error
 * flags, the clock checks and the start/end selection. The raw selection has a byte of its own,
 * from which loading restores it.
 */
#include "core/triggers/protocol/duz3/DUZ3_ClauseStruct.h"

#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"
#include "core/triggers/protocol/kit/RecordView.h"

using namespace jx::triggers;
using namespace jx::triggers::duz3;

const kit::FamilyDescriptor &jx::triggers::duz3::Duz3Family()
{
    // Built on the first call and shared by later ones. The seven bytes from 341 end at 347, right
    // before the conditions.
    static const kit::FamilyDescriptor family = vrbus::MakeFamily(
        kFwBlockSize, kSignalCount, {{kFlagsAOffset, 7}, {kConditionOffset, kConditionSize * kEventObjectCount}});
    return family;
}

uint8_t jx::triggers::duz3::TimeoutTicks(int index, uint64_t sampleRate)
{
    // Index 0 is 400 ns: 100 ticks of 4 ns or 80 of 5 ns. The result fits its byte up to index 6
    // at 4 ns (250) and index 8 at 5 ns (240).
    const int tick = sampleRate == 500000000ull || sampleRate == 250000000ull ? 4 : 5;
    return uint8_t((index + 4) * 100 / tick);
}

static_assert(kSvcOffset == vrbus::kChannelOffset);

void DUZ3_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    // Condition 0 matching any packet: the trigger fires at a packet start.
    if (view.U32(kConditionOffset + 5) == 0) {
        view.SetBit(kFlagsAOffset, 5, true);
        view.SetBit(kOptionsBOffset, 1, false);
    }
    view.SetBit(kOptionsBOffset, 2, m_fCrcEnabled);
    view.SetBit(kOptionsBOffset, 0, m_fVoltType1);
    view.SetBit(kFlagsAOffset, 3, m_fSvdPacketError);
    view.SetBit(kFlagsAOffset, 2, m_fSvtPacketError);
    view.SetBit(kFlagsAOffset, 1, m_fSvdCrcError);
    view.SetBit(kFlagsAOffset, 0, m_fSvtCrcError);
    view.SetBit(kOptionsBOffset, 5, m_fChkAckClk);
    view.SetBit(kOptionsBOffset, 4, m_fChkTLMClk);
    view.SetBit(kOptionsBOffset, 3, m_fChkInitClk);
    // Runs after the condition 0 step to undo its start bit, and before the start/end steps, which
    // may set that bit again.
    if (m_fSvdPacketError || m_fSvtPacketError || m_fSvdCrcError || m_fSvtCrcError || m_fChkAckClk ||
        m_fChkTLMClk || m_fChkInitClk)
        view.SetBit(kFlagsAOffset, 5, false);
    const bool svdStart = m_u8StartEnd & kSvdStart;
    if (svdStart) {
        view.SetBit(kOptionsBOffset, 1, false);
        view.SetBit(kFlagsAOffset, 5, true);
    }
    // SVD Start with SVD End leaves bits 4 and 5 both set; SVD End alone clears bit 5.
    if (m_u8StartEnd & kSvdEnd) {
        view.SetBit(kFlagsAOffset, 4, true);
        view.SetBit(kOptionsBOffset, 1, false);
        if (!svdStart)
            view.SetBit(kFlagsAOffset, 5, false);
    }
    if (m_u8StartEnd & kSvtStart) {
        view.SetBit(kOptionsBOffset, 1, true);
        view.SetBit(kFlagsAOffset, 5, true);
    }
    if (m_u8StartEnd & kSvtEnd) {
        // As the SVD end step: the start bit stays only beside "SVD Start", so "SVT Start"
        // with "SVT End" triggers at the end.
        view.SetBit(kFlagsAOffset, 4, true);
        view.SetBit(kOptionsBOffset, 1, true);
        if (!svdStart)
            view.SetBit(kFlagsAOffset, 5, false);
    }
    view.SetU8(kTimeoutTicksOffset, m_u8TimeoutTicks);
    view.SetBits(kSlaveCountOffset, 0, 6, m_u8SlaveCount);
    view.SetU8(kVoltFlagOffset, m_fSinglePacketVolt ? 1 : 0);
    view.SetU8(kTimeoutIndexOffset, m_u8TimeoutIndex);
    // Stored raw because the derived bits lose detail: SVT End gives the same ones with or without
    // SVT Start.
    view.SetU8(kStartEndOffset, m_u8StartEnd);
}

void DUZ3_ClauseStruct::LoadOptions(const kit::RecordView &view)
{
    m_fSvdPacketError = view.Bit(kFlagsAOffset, 3);
    m_fSvtPacketError = view.Bit(kFlagsAOffset, 2);
    m_fSvdCrcError = view.Bit(kFlagsAOffset, 1);
    m_fSvtCrcError = view.Bit(kFlagsAOffset, 0);
    m_fChkInitClk = view.Bit(kOptionsBOffset, 3);
    m_fChkAckClk = view.Bit(kOptionsBOffset, 5);
    m_fChkTLMClk = view.Bit(kOptionsBOffset, 4);
    // StoreOptions derives this bit afresh and does not read the field.
    m_fStartEndSvt = view.Bit(kOptionsBOffset, 1);
    m_fVoltType1 = view.Bit(kOptionsBOffset, 0);
    m_fCrcEnabled = view.Bit(kOptionsBOffset, 2);
    m_u8TimeoutTicks = view.U8(kTimeoutTicksOffset);
    m_u8SlaveCount = view.Bits(kSlaveCountOffset, 0, 6);
    m_u8TimeoutIndex = view.U8(kTimeoutIndexOffset);
    m_fSinglePacketVolt = view.U8(kVoltFlagOffset) != 0;
    m_u8StartEnd = view.U8(kStartEndOffset);
}
