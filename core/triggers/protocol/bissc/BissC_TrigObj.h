#pragma once
// One BiSS-C match condition (objects 0-7 of the BiSS-C clause structure): the CTS choice with
// the command fields (IDS and CMD) or the register fields (ADR and ID), the IDL pattern, up to
// eight data bytes and the bypass count. It encodes itself into its 25-byte entry at record
// offset 343 + 25 n and owns the editor the clause dialog shows for it.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class BissC_TrigObjWidget;

namespace jx::triggers::bissc {
constexpr int kDataBytes = 8;
constexpr int kMaxBypass = 244;
constexpr uint16_t kWordBits = 0x03FF;     // value and mask words: bits 0-9
constexpr uint16_t kWordFlag = 0x8000;     // CTS type (value word), CTS compare (mask word)
} // namespace jx::triggers::bissc

// The fields of one condition, as the entry holds them.
struct BissCConditionFields
{
    uint16_t value = 0;        // CTS type 0: bits 0-1 CMD, 2-9 IDS; type 1: bits 0-6 ADR, 7-9 ID
    uint16_t mask = 0;         // 1 = that bit of the value is compared
    uint8_t ctsType = 0;       // 0 commands, 1 register communication
    bool ctsCompare = false;   // false: CTS and the command fields are don't care
    uint8_t idlValue = 0;
    uint8_t idlMask = 0;
    uint8_t dataValue[jx::triggers::bissc::kDataBytes] = {};
    uint8_t dataMask[jx::triggers::bissc::kDataBytes] = {};
    uint8_t dataSize = 0;      // data bytes compared, 0 to 8
    uint8_t bypassCount = 0;   // 0 to 244
    bool bypassOn = false;
};

class BissC_TrigObj : public jx::triggers::EditedCondition<BissC_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    BissC_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // CDM (0) or CDS (1) for this condition; the editor follows.
    void SetDataType(int type);

    BissCConditionFields m_Fields;
    uint8_t m_u8DataType = 0;  // 0 CDM, 1 CDS

protected:
    void EncodeEntry(bool encode, uint8_t *recordBytes, uint8_t *entry) override;
};
