/*
 * Moves one packet condition between its members and its 55-byte record entry, with the table
 * selections and the enable bit kept elsewhere in the record. Storing first has the editor, if
 * there is one, write its controls into the members, then derives the used lengths from the care
 * masks. Loading fills the members only; UpdateEditor shows them afterwards. The editor works
 * directly on the public members of this object, so both share one state.
 */
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"

#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"
#include "core/triggers/protocol/espi/eSPI_TrigObjWidget.h"
#include "core/triggers/protocol/kit/RecordView.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::espi;

namespace {

// 1 + the index of the last non-zero mask byte, 0 when none.
int ESpiUsedLength(const uint8_t *masks, int count)
{
    int length = 0;
    for (int i = 0; i < count; ++i)
        if (masks[i] != 0)
            length = i + 1;
    return length;
}

} // namespace

eSPI_TrigObj::eSPI_TrigObj(int32_t state, int32_t number, bool withEditor)
    : cTrigObj(number, state, kEvent)
{
    if (withEditor) {
        m_pEditor = new eSPI_TrigObjWidget(this);
        m_pEditor->hide();
    }
}

eSPI_TrigObjWidget *eSPI_TrigObj::EditorWidget() const
{
    return static_cast<eSPI_TrigObjWidget *>(m_pEditor.data());
}

void eSPI_TrigObj::ClearCommand()
{
    // The op-code and its mask stay as they are; eSPI_TrigObjWidget::Reset zeroes them itself.
    std::fill(std::begin(m_CmdHeader), std::end(m_CmdHeader), 0);
    std::fill(std::begin(m_CmdHeaderMask), std::end(m_CmdHeaderMask), 0);
    std::fill(std::begin(m_CmdData), std::end(m_CmdData), 0);
    std::fill(std::begin(m_CmdDataMask), std::end(m_CmdDataMask), 0);
}

void eSPI_TrigObj::ClearResponse()
{
    m_u8RespCode = m_u8RespCodeMask = 0;
    std::fill(std::begin(m_RespHeader), std::end(m_RespHeader), 0);
    std::fill(std::begin(m_RespHeaderMask), std::end(m_RespHeaderMask), 0);
    std::fill(std::begin(m_RespData), std::end(m_RespData), 0);
    std::fill(std::begin(m_RespDataMask), std::end(m_RespDataMask), 0);
    m_u16Status = m_u16StatusMask = 0;
}

bool eSPI_TrigObj::Encode(bool encode, ClauseTrigRecord *record)
{
    const int n = m_iNumber;
    // No record, or a number without an entry, counts as done and leaves everything untouched.
    if (!record || n < 0 || n >= kEventObjectCount)
        return true;
    kit::RecordView view(*record);
    // Object 2, for example, has its entry at 364 + 2 * 55 = 474; e and entry name the same place,
    // as a pointer and as a record offset.
    uint8_t *e = view.Bytes() + kEntryOffset + kEntrySize * n;
    const int entry = kEntryOffset + kEntrySize * n;
    if (encode) {
        // Has to come before the copies below, which would otherwise store the values from before
        // the last edit.
        if (eSPI_TrigObjWidget *editor = EditorWidget())
            editor->Apply();
        e[1] = m_u8OpCode;
        e[2] = m_u8OpCodeMask;
        e[3] = m_u8RespCode;
        e[4] = m_u8RespCodeMask;
        std::memcpy(e + 6, m_CmdHeader, kHeaderBytes);
        std::memcpy(e + 17, m_CmdHeaderMask, kHeaderBytes);
        // A mask of FF 00 F0 gives length 3: a don't-care byte inside the used part still counts.
        m_iCmdHeaderLength = ESpiUsedLength(m_CmdHeaderMask, kHeaderBytes);
        std::memcpy(e + 28, m_RespHeader, kRespHeaderBytes);
        std::memcpy(e + 30, m_RespHeaderMask, kRespHeaderBytes);
        m_iRespHeaderLength = ESpiUsedLength(m_RespHeaderMask, kRespHeaderBytes);
        // The entry has room for one set of data bytes, so the direction picks whose are stored.
        const uint8_t *data = m_fRespDirection ? m_RespData : m_CmdData;
        const uint8_t *dataMask = m_fRespDirection ? m_RespDataMask : m_CmdDataMask;
        std::memcpy(e + 39, data, kDataBytes);
        std::memcpy(e + 47, dataMask, kDataBytes);
        m_iDataLength = ESpiUsedLength(dataMask, kDataBytes);
        view.SetU16(entry + 32, m_u16Status);
        view.SetU16(entry + 34, m_u16StatusMask);
        view.SetBit(entry + 38, 6, m_fRespDirection);
        // Stored inverted: the bit is set for a fixed offset.
        view.SetBit(entry + 38, 7, !m_fAnyOfs);
        view.SetBits(entry + 38, 0, 4, uint32_t(m_iDataLength));
        view.SetBits16(entry + 36, 0, 12, uint32_t(std::clamp(m_iDataOffset, 0, kMaxOffset)));
        for (int k = 0; k < 4; ++k)
            view.SetBit(entry, 7 - k, m_fFlags[k]);
        // Both lengths have been worked out above: 11 command header bytes and 2 response header
        // bytes pack to 2Bh.
        e[5] = uint8_t((m_iCmdHeaderLength & 0x0F) | (m_iRespHeaderLength << 4));
        view.SetU8(kCmdCycleOffset + n, m_u8CmdCycle);
        view.SetU8(kOpCodeTypeOffset + n, m_u8OpCodeType);
        view.SetU8(kRespTypeOffset + n, m_u8RespType);
        view.SetU8(kRespCycleOffset + n, m_u8RespCycle);
        view.SetBit(kEnableOffset, n, m_fValueSet);
        return true;
    }
    m_u8CmdCycle = view.U8(kCmdCycleOffset + n);
    m_u8OpCodeType = view.U8(kOpCodeTypeOffset + n);
    m_u8RespType = view.U8(kRespTypeOffset + n);
    m_u8RespCycle = view.U8(kRespCycleOffset + n);
    m_u8OpCode = e[1];
    m_u8OpCodeMask = e[2];
    m_u8RespCode = e[3];
    m_u8RespCodeMask = e[4];
    std::memcpy(m_CmdHeader, e + 6, kHeaderBytes);
    std::memcpy(m_CmdHeaderMask, e + 17, kHeaderBytes);
    std::memcpy(m_RespHeader, e + 28, kRespHeaderBytes);
    std::memcpy(m_RespHeaderMask, e + 30, kRespHeaderBytes);
    // Read before the data, since it tells which side the bytes go to.
    m_fRespDirection = view.Bit(entry + 38, 6);
    uint8_t *data = m_fRespDirection ? m_RespData : m_CmdData;
    uint8_t *dataMask = m_fRespDirection ? m_RespDataMask : m_CmdDataMask;
    uint8_t *other = m_fRespDirection ? m_CmdData : m_RespData;
    uint8_t *otherMask = m_fRespDirection ? m_CmdDataMask : m_RespDataMask;
    std::memcpy(data, e + 39, kDataBytes);
    std::memcpy(dataMask, e + 47, kDataBytes);
    // The record holds no data for the other side; without this its bytes from before the load
    // would remain.
    std::memset(other, 0, kDataBytes);
    std::memset(otherMask, 0, kDataBytes);
    m_u16Status = view.U16(entry + 32);
    m_u16StatusMask = view.U16(entry + 34);
    m_fAnyOfs = !view.Bit(entry + 38, 7);
    m_iDataOffset = view.Bits16(entry + 36, 0, 12);
    for (int k = 0; k < 4; ++k)
        m_fFlags[k] = view.Bit(entry, 7 - k);
    m_iCmdHeaderLength = e[5] & 0x0F;
    m_iDataLength = e[38] & 0x0F;
    m_iRespHeaderLength = e[5] >> 4;
    m_fValueSet = view.Bit(kEnableOffset, n);
    return true;
}

void eSPI_TrigObj::Reset()
{
    if (eSPI_TrigObjWidget *editor = EditorWidget())
        editor->Reset();
    else
        m_fValueSet = false;
}

void eSPI_TrigObj::UpdateEditor()
{
    if (eSPI_TrigObjWidget *editor = EditorWidget())
        editor->Update(true);
}
