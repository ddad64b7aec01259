/*
 * Writes the SVI2 clause's line options and packet-error flags into the trigger record, reads them
 * back, and gives the shared framework the record's layout. Storing also derives a summary bit
 * from the care masks of the conditions in the same view, so the conditions have to be in the view
 * before StoreOptions runs. That bit is not loaded back, since each store computes it afresh.
 */
#include "core/triggers/protocol/svi2/SVI2_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::svi2;

const kit::FamilyDescriptor &jx::triggers::svi2::Svi2Family()
{
    // The two ranges touch: 345 + 3 = 348, where eight entries of 18 bytes run on to byte 491.
    static const kit::FamilyDescriptor family = vrbus::MakeFamily(
        kFwBlockSize, kSignalCount, {{kOptionsAOffset, 3}, {kConditionOffset, kConditionSize * kEventObjectCount}});
    return family;
}

static_assert(kSvcOffset == vrbus::kChannelOffset);

void SVI2_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    // Set exactly when no condition compares any field (negations, codes and AUX aside).
    bool none = true;
    for (int k = 0; k < kEventObjectCount && none; ++k) {
        const int at = kConditionOffset + kConditionSize * k;
        // These are the five care masks of an entry; one non-zero mask ends the loop.
        none = view.Bits16(at + 3, 0, 10) == 0 && view.U8(at + 6) == 0 && view.Bits(at + 9, 0, 2) == 0 &&
               view.Bits16(at + 12, 0, 9) == 0 && view.Bits16(at + 16, 0, 9) == 0;
    }
    // Either packet-error flag keeps the bit clear, even when all masks are zero.
    view.SetBit(kOptionsAOffset, 5, none && !m_fSvdError && !m_fSvtError);
    view.SetBit(kOptionsAOffset, 3, m_fOption3);
    view.SetBit(kOptionsAOffset, 0, m_fOption0);
    view.SetBit(kOptionsAOffset, 6, m_fOption6);
    view.SetBit(kOptionsAOffset, 1, m_fSvtOption);
    view.SetBit(kOptionsBOffset, 0, m_fSvdError);
    view.SetBit(kOptionsBOffset, 1, m_fSvtError);
    view.SetU8(kSvtUsedOffset, m_fSvtUsed ? 1 : 0);
    view.SetU8(kAuxUsedOffset, m_fAuxUsed ? 1 : 0);
}

void SVI2_ClauseStruct::LoadOptions(const kit::RecordView &view)
{
    m_fOption0 = view.Bit(kOptionsAOffset, 0);
    m_fSvtOption = view.Bit(kOptionsAOffset, 1);
    m_fOption3 = view.Bit(kOptionsAOffset, 3);
    m_fOption6 = view.Bit(kOptionsAOffset, 6);
    m_fSvdError = view.Bit(kOptionsBOffset, 0);
    m_fSvtError = view.Bit(kOptionsBOffset, 1);
    m_fSvtUsed = view.U8(kSvtUsedOffset) != 0;
    m_fAuxUsed = view.U8(kAuxUsedOffset) != 0;
}
