#pragma once
// One DisplayPort AUX match condition (objects 0-7 of the AUX clause structure): what the
// editor selected (the summary word), how many transaction bytes are compared and the 20 value
// and mask bytes, byte k of them against byte k of the request or reply. It encodes itself
// into its 42-byte entry at record offset 344 + 42 n and its summary word at 112 + 2 n, and
// owns the editor the clause dialog shows for it.

#include "core/triggers/protocol/dali/ConditionFamily.h"
#include "core/triggers/protocol/dpaux/DP_AUX_ClauseStruct.h"

#include <cstdint>

class DP_AUX_TrigObjWidget;

namespace jx::triggers::dpaux {
// Summary word bits.
constexpr uint16_t kSumI2c = 0x0002;       // command positions 1-6
constexpr uint16_t kSumNative = 0x0004;    // command positions 7, 8
constexpr uint16_t kSumFirst = 0x0008;     // position 0: "Any CMD", or "AUX ACK"
constexpr uint16_t kSumReply = 0x0020;
constexpr uint16_t kSumRequest = 0x0040;
constexpr uint16_t kSumRaw = 0x0080;       // bytes typed as they are compared
constexpr int kSumDataSizeShift = 8;       // bits 8-15: the data-size position
} // namespace jx::triggers::dpaux

class DP_AUX_TrigObj : public jx::triggers::EditedCondition<DP_AUX_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    DP_AUX_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    uint16_t m_u16Summary = 0;
    int m_iCompareCount = 0;      // 0 to 20; the record keeps 5 bits
    bool m_fReply = false;
    bool m_fI2cReply = false;
    bool m_fFlag6 = false;        // carried between record and object
    bool m_fFlag7 = false;
    uint8_t m_Values[jx::triggers::dpaux::kCompareBytes] = {};
    uint8_t m_Masks[jx::triggers::dpaux::kCompareBytes] = {};

protected:
    void EncodeEntry(bool encode, uint8_t *recordBytes, uint8_t *entry) override;
};
