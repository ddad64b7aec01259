#include "core/triggers/protocol/profibus/ProfiBus_TrigObj.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/profibus/ProfiBus_ClauseStruct.h"
#include "core/triggers/protocol/profibus/ProfiBus_FrameTypes.h"
#include "core/triggers/protocol/profibus/ProfiBus_TrigObjWidget.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::profibus;

namespace {

void ProfibusPut40(uint8_t *at, uint64_t value)
{
    for (int k = 0; k < 5; ++k)
        at[k] = uint8_t(value >> (8 * k));
}

uint64_t ProfibusGet40(const uint8_t *at)
{
    uint64_t value = 0;
    for (int k = 0; k < 5; ++k)
        value |= uint64_t(at[k]) << (8 * k);
    return value;
}

} // namespace

ProfiBus_TrigObj::ProfiBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new ProfiBus_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

ProfiBus_TrigObjWidget *ProfiBus_TrigObj::EditorWidget() const
{
    return static_cast<ProfiBus_TrigObjWidget *>(m_pEditor.data());
}

bool ProfiBus_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    const int entry = kEntryOffset + kEntrySize * n;
    uint8_t *e = view.Bytes() + entry;
    if (encode) {
        if (ProfiBus_TrigObjWidget *editor = EditorWidget()) {
            editor->StoreToObject();
            m_fValueSet = m_iState >= 0;
        }
        e[1] = m_uCode;
        e[2] = m_uConstant;
        view.SetBits(entry + 3, 0, 3, m_uHeaderCount);
        ProfibusPut40(e + 4, m_u64HeaderValues);
        ProfibusPut40(e + 9, m_u64HeaderMasks);
        e[14] = m_uDataOffset;
        view.SetBits(entry + 15, 0, 4, m_uDataLength);
        view.SetBit(entry + 15, 7, m_fFixedOffset);
        std::memcpy(e + 16, m_DataValues, sizeof m_DataValues);
        std::memcpy(e + 24, m_DataMasks, sizeof m_DataMasks);
        view.SetU8(kFrameTypeOffset + n, m_uFrameType);
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_uCode = e[1];
    m_uConstant = e[2];
    m_uHeaderCount = view.Bits(entry + 3, 0, 3);
    m_u64HeaderValues = ProfibusGet40(e + 4);
    m_u64HeaderMasks = ProfibusGet40(e + 9);
    m_uDataOffset = e[14];
    m_uDataLength = view.Bits(entry + 15, 0, 4);
    m_fFixedOffset = view.Bit(entry + 15, 7);
    std::memcpy(m_DataValues, e + 16, sizeof m_DataValues);
    std::memcpy(m_DataMasks, e + 24, sizeof m_DataMasks);
    // A stored index outside the table stands for the first type.
    m_uFrameType = uint8_t(ValidFrameType(view.U8(kFrameTypeOffset + n)));
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void ProfiBus_TrigObj::ShowEditor()
{
    if (QWidget *editor = Editor()) {
        editor->move(0, 0);
        editor->show();
        m_fEditorShown = true;
    }
}

void ProfiBus_TrigObj::Reset()
{
    if (ProfiBus_TrigObjWidget *editor = EditorWidget())
        editor->ResetFields();
    else
        m_fValueSet = false;
}

void ProfiBus_TrigObj::UpdateEditor()
{
    if (ProfiBus_TrigObjWidget *editor = EditorWidget())
        editor->LoadFromObject();
}
