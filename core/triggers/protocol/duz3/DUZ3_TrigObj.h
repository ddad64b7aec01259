#pragma once
// One DUZ3 packet condition (objects 0-7 of the DUZ3 clause structure): an SVD or SVT packet
// word with its care mask. It encodes itself into its 9-byte entry at record byte 348 + 9 k
// (byte 0 bit 0 SVT packet, bits 6 and 7 the reserved flags; 1-4 value; 5-8 mask), its
// packet-kind code and the enable bit k of byte 231, and owns the editor the clause dialog
// shows for it. The codes of conditions 0-5 sit at bytes 224-229; bytes 230 and 231 belong to
// the counters, timers and enable bits, so those of conditions 6 and 7 sit at bytes 217 and
// 218, which the record leaves unused.

#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class DUZ3_TrigObjWidget;

namespace jx::triggers::duz3 {
constexpr int kConditionOffset = 348;
constexpr int kConditionSize = 9;
constexpr int kCodeOffset = 224;
constexpr int kHighCodeOffset = 217; // conditions 6 and 7
constexpr int kEnableOffset = 231;
// Record byte of condition k's packet-kind code.
constexpr int CodeOffset(int k)
{
    return k < 6 ? kCodeOffset + k : kHighCodeOffset + (k - 6);
}
} // namespace jx::triggers::duz3

class DUZ3_TrigObj : public jx::triggers::vrbus::VRCondition<DUZ3_TrigObjWidget, jx::triggers::duz3::kConditionOffset,
                                                              jx::triggers::duz3::kConditionSize>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests, the fuzz target).
    DUZ3_TrigObj(int32_t number, bool withEditor = true);


    // The dialog's voltage type; the editor's register-offset check follows it.
    void SetVoltType1(bool type1);

    uint8_t m_u8Reserved6 = 0;
    uint8_t m_u8Reserved7 = 0;
    uint8_t m_u8SvtPacket = 0;
    uint32_t m_u32Value = 0;
    uint32_t m_u32Mask = 0;
    uint8_t m_u8Code = 0;
    uint8_t m_u8VoltType1 = 0;

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int at, int k) override;
    void LoadEntry(const jx::triggers::kit::RecordView &view, int at, int k) override;
};
