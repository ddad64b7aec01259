/*
 * Packs one condition into its 42-byte entry and unpacks it again: two control bytes, 20 values,
 * 20 masks. The summary word lies outside the entry, so both directions also need the whole
 * record.
 */
#include "core/triggers/protocol/dpaux/DP_AUX_TrigObj.h"

#include "core/triggers/protocol/dpaux/DP_AUX_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

DP_AUX_TrigObj::DP_AUX_TrigObj(int32_t state, int32_t number, bool withEditor)
    : EditedCondition(state, number, {kEntryOffset, kEntrySize, kEnableOffset, true})
{
    AttachEditor(this, withEditor);
}

void DP_AUX_TrigObj::EncodeEntry(bool encode, uint8_t *bytes, uint8_t *entry)
{
    const int n = m_iNumber;
    if (encode) {
        // Five count bits share the byte with three flags: 5 compared bytes of a reply give 0x05 |
        // 0x20 = 0x25.
        entry[1] = uint8_t((m_iCompareCount & 0x1F) | (m_fReply ? 0x20 : 0) | (m_fFlag6 ? 0x40 : 0)
                           | (m_fFlag7 ? 0x80 : 0));
        // Only bit 0 belongs to this object; the other seven bits stay as the record has them.
        entry[0] = uint8_t((entry[0] & 0xFE) | (m_fI2cReply ? 1 : 0));
        std::memcpy(entry + 2, m_Values, kCompareBytes);
        std::memcpy(entry + 2 + kCompareBytes, m_Masks, kCompareBytes);
        std::memcpy(bytes + kSummaryOffset + 2 * n, &m_u16Summary, 2);
        return;
    }
    // Five bits can say 31, but a condition compares at most its 20 bytes.
    m_iCompareCount = std::min<int>(entry[1] & 0x1F, kCompareBytes);
    m_fReply = (entry[1] & 0x20) != 0;
    m_fFlag6 = (entry[1] & 0x40) != 0;
    m_fFlag7 = (entry[1] & 0x80) != 0;
    m_fI2cReply = (entry[0] & 1) != 0;
    std::memcpy(m_Values, entry + 2, kCompareBytes);
    std::memcpy(m_Masks, entry + 2 + kCompareBytes, kCompareBytes);
    std::memcpy(&m_u16Summary, bytes + kSummaryOffset + 2 * n, 2);
}
