#pragma once
// One SVI2 packet condition (objects 0-7 of the SVI2 clause structure): the SVD packet's bits
// and VID code and the SVT telemetry packet's mode bits and two 9-bit values, each with a care
// mask or a comparison code. It encodes itself into its 18-byte entry at record byte 348 + 18 k,
// the line bytes 112 (SVT used) and 113 (AUX used) and the enable bit k of byte 231, and owns
// the editor the clause dialog shows for it.
//
// Entry bytes (bits not named are kept): 0 bit 0 VID code bit 1, bit 1 VID code bit 0, bit 2 SVD
// negated, bit 6 AUX value, bit 7 AUX care; 1-2 / 3-4 bits 0-9 SVD bits value / mask; 5/6 VID
// value / mask; 7 bit 0 second value code bit 1, bit 1 its bit 0, bit 2 first value code bit 1,
// bit 3 its bit 0, bit 4 SVT negated; 8/9 bits 0-1 SVT1/SVT0 value / mask; 10-11, 12-13 first
// telemetry value and mask, 14-15, 16-17 second (bits 0-8).

#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class SVI2_TrigObjWidget;

namespace jx::triggers::svi2 {
constexpr int kConditionOffset = 348;
constexpr int kConditionSize = 18;
constexpr int kSvtUsedOffset = 112;
constexpr int kAuxUsedOffset = 113;
constexpr int kEnableOffset = 231;
} // namespace jx::triggers::svi2

class SVI2_TrigObj : public jx::triggers::vrbus::VRCondition<SVI2_TrigObjWidget, jx::triggers::svi2::kConditionOffset,
                                                              jx::triggers::svi2::kConditionSize>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests, the fuzz target).
    SVI2_TrigObj(int32_t number, bool withEditor = true);

    // The trigger's SVT and AUX line options; the editor follows them.
    void SetSvtEnabled(bool on);
    void SetAuxEnabled(bool on);

    uint8_t m_u8SvidCodeBit1 = 0;
    uint8_t m_u8SvidCodeBit0 = 0;
    uint8_t m_u8SvdNegated = 0;
    uint8_t m_u8SvtNegated = 0;
    uint8_t m_u8AuxValue = 0;
    uint8_t m_u8AuxCare = 0;
    uint16_t m_u16SvdValue = 0; // bit 9 VDD, 8 VDDNB, 7 PSI0_L, 6 PSI1_L, 5 TFN, 4-2 LL slope, 1-0 offset
    uint16_t m_u16SvdMask = 0;
    uint8_t m_u8VidValue = 0;
    uint8_t m_u8VidMask = 0;
    uint8_t m_u8FirstCodeBit1 = 0;
    uint8_t m_u8SecondCodeBit1 = 0;
    uint8_t m_u8FirstCodeBit0 = 0;
    uint8_t m_u8SecondCodeBit0 = 0;
    uint8_t m_u8SvtValue = 0; // bit 1 SVT1, bit 0 SVT0
    uint8_t m_u8SvtMask = 0;
    uint16_t m_u16FirstValue = 0;
    uint16_t m_u16FirstMask = 0;
    uint16_t m_u16SecondValue = 0;
    uint16_t m_u16SecondMask = 0;
    bool m_fSvtUsed = false;
    bool m_fAuxUsed = false;

protected:
    void StoreEntry(jx::triggers::kit::RecordView &view, int at, int k) override;
    void LoadEntry(const jx::triggers::kit::RecordView &view, int at, int k) override;
};
