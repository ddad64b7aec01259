/*
 * Holds one match condition and moves it between three places: its own value and mask arrays, the
 * optional editor widget and the trigger record. Encoding first pulls the editor's contents into
 * the object and then writes the record. Decoding fills only the object, and UpdateEditor is the
 * separate step that shows the result. The editor pointer may be null, so each path that uses it
 * tests it first.
 */
#include "core/triggers/protocol/sd/SD_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sd/SD_TrigObjWidget.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace {
// These offsets are used without the layout's shift, because they are the same in both layouts.
// The first two address one byte per condition, the third one bit per condition.
constexpr int kSdListIndexOffset = 112;
constexpr int kSdKindOffset = 120;
constexpr int kSdEnableOffset = 231;
} // namespace

SD_TrigObj::SD_TrigObj(int32_t state, int32_t number, const SdRecordLayout &layout, bool withEditor)
    : cTrigObj(number, state, kEvent)
    , m_layout(layout)
{
    if (withEditor) {
        m_pEditor = new SD_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

SD_TrigObjWidget *SD_TrigObj::EditorWidget() const
{
    return static_cast<SD_TrigObjWidget *>(m_pEditor.data());
}

void SD_TrigObj::ApplyProtocolType()
{
    SD_TrigObjWidget *editor = EditorWidget();
    if (!editor)
        return;
    // Card type and direction go in before LoadSelection, which then reads iListIndex back from
    // this object; without the reset the old index would be applied to the new card type's list.
    editor->SetCardType(fProtocolSD);
    editor->SetDirection(fCommand);
    iListIndex = 0;
    editor->LoadSelection();
}

void SD_TrigObj::SetField(int first, int bits, uint32_t value, uint32_t mask)
{
    for (int b = 0; b < bits; ++b) {
        const int i = first + b;
        if (i < 0 || i >= kSdFrameBytes * 8)
            continue;
        // The field's most significant bit lands on the lowest frame bit: value 17 in 6 bits from
        // frame bit 8 is 010001 in bits 7-2 of byte 1, that is 0x44.
        const int shift = bits - 1 - b;
        const uint8_t bit = uint8_t(1u << (7 - i % 8));
        abValue[i / 8] = (value >> shift) & 1u ? uint8_t(abValue[i / 8] | bit) : uint8_t(abValue[i / 8] & ~bit);
        abMask[i / 8] = (mask >> shift) & 1u ? uint8_t(abMask[i / 8] | bit) : uint8_t(abMask[i / 8] & ~bit);
    }
}

void SD_TrigObj::GetField(int first, int bits, uint32_t &value, uint32_t &mask) const
{
    value = mask = 0;
    for (int b = 0; b < bits; ++b) {
        const int i = first + b;
        // The shift comes before the range test, so bits outside the frame read as 0 with mask 0
        // and the others keep their places.
        value <<= 1;
        mask <<= 1;
        if (i < 0 || i >= kSdFrameBytes * 8)
            continue;
        const uint8_t bit = uint8_t(1u << (7 - i % 8));
        value |= (abValue[i / 8] & bit) ? 1u : 0u;
        mask |= (abMask[i / 8] & bit) ? 1u : 0u;
    }
}

void SD_TrigObj::RecountMaskBytes()
{
    iMaskBytes = 0;
    for (int i = 0; i < kSdFrameBytes; ++i)
        if (abMask[i] != 0)
            iMaskBytes = i + 1;
}

bool SD_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int k = m_iNumber;
    if (!record || k < 0 || k >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int at = m_layout.conditionOffset + kSdConditionSize * k;
    const int modeOffset = m_layout.P(510);
    const int cmdWord = m_layout.P(494);
    if (encode) {
        // Text still being edited is taken over before the arrays are copied. The save also sets
        // m_fValueSet, so the enable bit below is written as 1 for a condition with an editor.
        if (SD_TrigObjWidget *editor = EditorWidget())
            editor->SaveToObject();
        std::memcpy(view.Bytes() + at + 2, abValue, kSdFrameBytes);
        std::memcpy(view.Bytes() + at + 19, abMask, kSdFrameBytes);
        view.SetBits(at + 1, 0, 5, uint32_t(iMaskBytes));
        view.SetBit(at + 1, 7, fData0Care);
        view.SetBit(at + 1, 6, fData0High);
        view.SetBit(at, 0, fFilter);
        if (m_layout.writesAuxBit)
            view.SetBit(at, 7, fUsedAUX);
        view.SetU8(kSdListIndexOffset + k, iListIndex);
        view.SetU8(kSdKindOffset + k, uint8_t((fProtocolSD & 1) << 4 | (fCommand & 1)));
        // This byte is shared by the conditions, so the one encoded last decides it.
        view.SetU8(kSdAuxOffset, fUsedAUX ? 1 : 0);
        view.SetBit(kSdEnableOffset, k, m_fValueSet);
        return true;
    }
    std::memcpy(abValue, view.Bytes() + at + 2, kSdFrameBytes);
    std::memcpy(abMask, view.Bytes() + at + 19, kSdFrameBytes);
    // The field holds 5 bits; more than the frame's 17 bytes is cut.
    iMaskBytes = std::min<int32_t>(view.Bits(at + 1, 0, 5), kSdFrameBytes);
    fData0Care = view.Bit(at + 1, 7);
    fData0High = view.Bit(at + 1, 6);
    fFilter = view.Bit(at, 0);
    iListIndex = view.U8(kSdListIndexOffset + k);
    fCommand = view.Bits(kSdKindOffset + k, 0, 4) != 0;
    fUsedAUX = view.U8(kSdAuxOffset) != 0;
    // Card type comes from the shared mode byte, not from bit 4 of this condition's kind byte.
    // Both command-only bits are inverted: a set bit gives fCmdResp 0, which keeps the editor on
    // commands.
    fProtocolSD = !view.Bit(modeOffset, 5);
    fCmdResp = m_layout.cmdRespInBit29 ? !((view.U32(m_layout.P(498)) >> 29) & 1u)
                                       : !((view.U32(cmdWord) >> 31) & 1u);
    m_fValueSet = view.Bit(kSdEnableOffset, k);
    return true;
}

void SD_TrigObj::Reset()
{
    if (SD_TrigObjWidget *editor = EditorWidget())
        editor->ClearFields();
    else
        m_fValueSet = false;
}

void SD_TrigObj::UpdateEditor()
{
    if (SD_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
