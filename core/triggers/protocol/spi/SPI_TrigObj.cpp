/*
 * Packs one SPI data condition into its slot of the trigger record and unpacks it again. When
 * storing, the editor's contents are first copied into the object if there is an editor, and the
 * record is then written from the object's fields. When loading, only the fields are filled, and
 * UpdateEditor has to be called to show them. The word size is not part of the entry: loading
 * takes it from the size byte that the conditions share.
 */
#include "core/triggers/protocol/spi/SPI_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spi/SPI_ClauseStruct.h"
#include "core/triggers/protocol/spi/SPI_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::spi;

SPI_TrigObj::SPI_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new SPI_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SPI_TrigObjWidget *SPI_TrigObj::EditorWidget() const
{
    return static_cast<SPI_TrigObjWidget *>(m_pEditor.data());
}

// Don't-care words before the last used one still count: with masks set in words 1 and 3 only, the
// result is 3.
int SPI_TrigObj::UsedWords() const
{
    const int usable = UsableWords(int(m_u32DataWidth));
    int words = 0;
    for (int i = 0; i < usable; ++i)
        if (m_Mask[i] != 0)
            words = i + 1;
    return words;
}

// With offset 2, three words and 8 bits this is (2 + 3) * 8 - 1 = 39. A zero width, or no words at
// offset 0, would wrap below zero, so Encode leaves those cases out.
uint32_t SPI_TrigObj::LastPatternBit(int words) const
{
    return (uint32_t(m_u16Offset) + uint32_t(words)) * m_u32DataWidth - 1u;
}

bool SPI_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    uint8_t *pattern = view.Bytes() + entry + 3;
    uint8_t *care = view.Bytes() + entry + 19;
    if (encode) {
        // With an editor the condition is enabled while it sits in a state of the program;
        // without one (a record read and written again) it keeps the flag it was read with.
        if (SPI_TrigObjWidget *editor = EditorWidget()) {
            editor->StoreToObject();
            m_fValueSet = m_iState >= 0;
        }
        view.SetBit(entry, 5, m_fMisoData);
        view.SetBit(entry, 4, m_fDualData);
        view.SetBit(entry, 3, m_fFixedOffset);
        const int words = UsedWords();
        // Words are held in 32 bits, so a wider size must not drive the shifts below past bit 31.
        const int width = int(std::min<uint32_t>(m_u32DataWidth, 32));
        // Clears pattern and care bits together, as the 16 care bytes follow the 16 pattern bytes
        // directly; the loop only sets bits.
        std::memset(pattern, 0, 32);
        int k = 0;
        // The last word takes the lowest bits: with 8-bit words A5h and 3Ch, bits 0-7 hold 3Ch and
        // bits 8-15 hold A5h.
        for (int i = words - 1; i >= 0; --i) {
            for (int j = 0; j < width && k < kPatternBits; ++j, ++k) {
                if ((m_Value[i] >> j) & 1u)
                    pattern[k / 8] |= uint8_t(1u << (k % 8));
                if ((m_Mask[i] >> j) & 1u)
                    care[k / 8] |= uint8_t(1u << (k % 8));
            }
        }
        // The position field keeps the low 12 bits of the 16-bit product, as the firmware has it.
        const bool positioned = m_u32DataWidth != 0 && m_fFixedOffset && words != 0;
        view.SetBits16(entry + 1, 0, 12, positioned ? (LastPatternBit(words) & 0xFFFFu) : 0u);
        view.SetBits(kDirOffset + n, 0, 5, m_u8DataDir);
        view.SetU8(kWordsOffset + n, uint8_t(words));
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_fMisoData = view.Bit(entry, 5);
    m_fDualData = view.Bit(entry, 4);
    m_fFixedOffset = view.Bit(entry, 3);
    m_u32DataWidth = view.Bits(kWordSizeOffset, 0, 6);
    // A count beyond the eight words would index past them: the record's count is cut at 8.
    const int count = std::min<int>(view.U8(kWordsOffset + n), kWords);
    std::fill(std::begin(m_Value), std::end(m_Value), 0u);
    std::fill(std::begin(m_Mask), std::end(m_Mask), 0u);
    const int width = int(std::min<uint32_t>(m_u32DataWidth, 32));
    int k = 0;
    for (int i = 0; i < count && width > 0; ++i) {
        // A word that no longer fits whole is not read. At 24 bits five words use 120 bits and the
        // loop stops there; with a count of 8, words 1 to 3 then stay zero.
        if (kPatternBits - k < width)
            break;
        uint32_t value = 0, mask = 0;
        for (int j = 0; j < width; ++j, ++k) {
            value |= uint32_t((pattern[k / 8] >> (k % 8)) & 1u) << j;
            mask |= uint32_t((care[k / 8] >> (k % 8)) & 1u) << j;
        }
        m_Value[count - 1 - i] = value;
        m_Mask[count - 1 - i] = mask;
    }
    m_u16Offset = 0;
    if (m_u32DataWidth != 0 && m_fFixedOffset && count != 0) {
        // Reverses LastPatternBit: position 39 with 8 bits and three words gives 40 / 8 - 3 = 2.
        // The clamp handles positions too small for the word count and offsets above the spin box
        // range.
        const int offset = int((view.Bits16(entry + 1, 0, 12) + 1u) / m_u32DataWidth) - count;
        m_u16Offset = uint16_t(std::clamp(offset, 0, kMaxOffset));
    }
    m_u8DataDir = view.Bits(kDirOffset + n, 0, 5);
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

// With an editor only its controls are reset; the object's own fields follow at the next store.
// Without one the words stay and just the enable flag is dropped.
void SPI_TrigObj::Reset()
{
    if (SPI_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void SPI_TrigObj::UpdateEditor()
{
    if (SPI_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
