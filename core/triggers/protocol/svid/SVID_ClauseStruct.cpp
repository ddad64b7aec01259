#include "core/triggers/protocol/svid/SVID_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/svid/SVID_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::svid;

const kit::FamilyDescriptor &jx::triggers::svid::SvidFamily()
{
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kSclkOffset, kSclkOffset + 4, kSclkOffset + 8, kSclkOffset + 12},
        {0, 1, 2, 3},
        {{kFlagsOffset, 15}, {kConditionOffset, kConditionSize * kEventObjectCount}},
        -1,
        nullptr,
        false,
    };
    return family;
}

SVID_ClauseStruct::SVID_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new SVID_TrigObj(n, withEditors));
    CreateFrameworkObjects();
}

SVID_TrigObj *SVID_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<SVID_TrigObj *>(GetObject(n)) : nullptr;
}

void SVID_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (unsigned(signal) < unsigned(kSignalCount))
        kit::RecordView(m_Record).SetI32(kSclkOffset + 4 * signal, channel);
}

int SVID_ClauseStruct::GetSignalChannel(int signal)
{
    return unsigned(signal) < unsigned(kSignalCount) ? kit::RecordView(m_Record).I32(kSclkOffset + 4 * signal) : -1;
}

bool SVID_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    if (!encode) {
        // The conditions load with the line options of their record, so a stored Alert level
        // shows in an enabled row.
        for (int n = 0; n < kEventObjectCount; ++n) {
            Condition(n)->m_fAlert = view.U8(kAlertUsedOffset) != 0;
            Condition(n)->m_fAux = view.U8(kAuxUsedOffset) != 0;
        }
    }
    ExchangeClauses(encode);
    if (encode) {
        view.SetU8(kFlagsOffset, uint8_t((view.U8(kFlagsOffset) & 0xFD) | 0x80 | (m_fParity ? 2 : 0)));
        for (int i = 0; i < kParamSize / 2; ++i)
            view.SetU16(kParamOffset + 2 * i, m_params[i]);
        view.SetU8(kAlertUsedOffset, m_fAlertUsed ? 1 : 0);
        view.SetU8(kAuxUsedOffset, m_fAuxUsed ? 1 : 0);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fParity = view.Bit(kFlagsOffset, 1);
    for (int i = 0; i < kParamSize / 2; ++i)
        m_params[i] = view.U16(kParamOffset + 2 * i);
    m_fAlertUsed = view.U8(kAlertUsedOffset) != 0;
    m_fAuxUsed = view.U8(kAuxUsedOffset) != 0;
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
