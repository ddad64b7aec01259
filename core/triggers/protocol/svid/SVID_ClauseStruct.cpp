/*
 * Moves the SVID options between the record and the clause structure, and hands the line switches
 * to the conditions. The base class calls these overrides and looks after the channels.
 */
#include "core/triggers/protocol/svid/SVID_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svid/SVID_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::svid;

const kit::FamilyDescriptor &jx::triggers::svid::SvidFamily()
{
    static const kit::FamilyDescriptor family = vrbus::MakeFamily(
        kFwBlockSize, kSignalCount, {{kFlagsOffset, 15}, {kConditionOffset, kConditionSize * kEventObjectCount}});
    return family;
}

// The shared base places the channels at its own offset, so the two constants must agree.
static_assert(kSclkOffset == vrbus::kChannelOffset);

void SVID_ClauseStruct::LoadLineOptions(const kit::RecordView &view)
{
    // The conditions load with the line options of their record, so a stored Alert level
    // shows in an enabled row.
    for (int n = 0; n < kEventObjectCount; ++n) {
        // The flags come from the view itself, so this does not depend on LoadOptions having run.
        Condition(n)->m_fAlert = view.U8(kAlertUsedOffset) != 0;
        Condition(n)->m_fAux = view.U8(kAuxUsedOffset) != 0;
    }
}

void SVID_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    // For example, a stored 0x4B with parity off becomes 0x49 under the mask and 0xC9 with bit 7
    // set.
    view.SetU8(kFlagsOffset, uint8_t((view.U8(kFlagsOffset) & 0xFD) | 0x80 | (m_fParity ? 2 : 0)));
    for (int i = 0; i < kParamSize / 2; ++i)
        view.SetU16(kParamOffset + 2 * i, m_params[i]);
    view.SetU8(kAlertUsedOffset, m_fAlertUsed ? 1 : 0);
    view.SetU8(kAuxUsedOffset, m_fAuxUsed ? 1 : 0);
}

void SVID_ClauseStruct::LoadOptions(const kit::RecordView &view)
{
    m_fParity = view.Bit(kFlagsOffset, 1);
    for (int i = 0; i < kParamSize / 2; ++i)
        m_params[i] = view.U16(kParamOffset + 2 * i);
    m_fAlertUsed = view.U8(kAlertUsedOffset) != 0;
    m_fAuxUsed = view.U8(kAuxUsedOffset) != 0;
}
