#pragma once
// One SVID packet condition (objects 0-7 of the SVID clause structure): slave address, command,
// master payload, Alert and AUX levels, ACK answer and slave payload, each a value with a care
// mask, and the not-equal flags of the command and the master payload. It encodes itself into
// its 8-byte entry at record byte 360 + 8 k and the enable bit k of byte 231, and owns the
// editor the clause dialog shows for it.
//
// Entry bytes: 0 bits 0-1 ACK value, 2-3 ACK mask, 4 Alert value, 5 Alert mask, 6 AUX value,
// 7 AUX mask; 1 bits 0-3 address, 4-7 address mask; 2 bits 0-4 command, 7 not-command (5-6
// kept); 3 bits 0-4 command mask, 7 not-master-payload (5-6 kept); 4/5 master payload value and
// mask; 6/7 slave payload value and mask.

#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class SVID_TrigObjWidget;

namespace jx::triggers::svid {
constexpr int kConditionOffset = 360;
constexpr int kConditionSize = 8;
constexpr int kEnableOffset = 231;
} // namespace jx::triggers::svid

class SVID_TrigObj : public jx::triggers::vrbus::VRCondition<SVID_TrigObjWidget, jx::triggers::svid::kConditionOffset,
                                                              jx::triggers::svid::kConditionSize>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests, the fuzz target).
    SVID_TrigObj(int32_t number, bool withEditor = true);


    // The trigger's Alert and AUX line options: the Alert row follows the first, the second makes
    // the condition require AUX high.
    void SetAlertEnabled(bool on);
    void SetAuxEnabled(bool on);
    // The one-packet dialog has no AUX row.
    void HideAux();

    uint8_t m_u8AckValue = 0, m_u8AckMask = 0;
    uint8_t m_u8AlertValue = 0, m_u8AlertMask = 0;
    uint8_t m_u8AuxValue = 0, m_u8AuxMask = 0;
    uint8_t m_u8AddressValue = 0, m_u8AddressMask = 0;
    uint8_t m_u8CommandValue = 0, m_u8CommandMask = 0;
    uint8_t m_u8NotMasterPayload = 0;
    uint8_t m_u8NotCommand = 0;
    uint8_t m_u8MasterValue = 0, m_u8MasterMask = 0;
    uint8_t m_u8SlaveValue = 0, m_u8SlaveMask = 0;
    bool m_fAlert = false;
    bool m_fAux = false;

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int at, int k) override;
    void LoadEntry(const jx::triggers::kit::RecordView &view, int at, int k) override;
};
