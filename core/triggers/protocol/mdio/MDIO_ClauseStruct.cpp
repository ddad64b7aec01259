/*
 * Moves the MDIO settings between the members of a clause structure and the bytes of its own
 * ClauseTrigRecord, and packs such a record for the firmware block. The constructor fills the
 * object slots with the frame conditions. EncodeProtocol runs the shared clause exchange first and
 * then the option and preamble bits, while the channel accessors work on m_Record at once and need
 * no encoding step.
 */
#include "core/triggers/protocol/mdio/MDIO_ClauseStruct.h"

#include "common/triggers/PackClauseRecord.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObj.h"

#include <cstring>

using namespace jx::triggers;
using namespace jx::triggers::mdio;

int jx::triggers::mdio::PackMDIOBlock(const ClauseTrigRecord &record, uint8_t *out, int room)
{
    // The tail is 3 + 9 * 8 = 75 bytes, so with the 89-byte program 164 bytes are needed; with
    // less room nothing is written.
    constexpr int kTail = 3 + kEntrySize * kEventObjectCount;
    if (!out || room < kPackedClauseProgramSize + kTail)
        return 0;
    const int n = PackClauseRecord(&record.program, out);
    std::memcpy(out + n, RecordBytes(record) + kOptionsOffset, 3);
    std::memcpy(out + n + 3, RecordBytes(record) + kEntryOffset, kEntrySize * kEventObjectCount);
    return n + kTail;
}

MDIO_ClauseStruct::MDIO_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 8, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new MDIO_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

MDIO_TrigObj *MDIO_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<MDIO_TrigObj *>(GetObject(n)) : nullptr;
}

void MDIO_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (signal == 0 || signal == 1)
        kit::RecordView(m_Record).SetI32(signal == 0 ? kMdcOffset : kMdioOffset, channel);
}

int MDIO_ClauseStruct::GetSignalChannel(int signal)
{
    if (signal != 0 && signal != 1)
        return -1;
    return kit::RecordView(m_Record).I32(signal == 0 ? kMdcOffset : kMdioOffset);
}

bool MDIO_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    // The member and the record number the option bits differently, so each is moved on its own:
    // kFallingEdge is bit 2 in m_u8Options but bit 3 in the record byte.
    if (encode) {
        view.SetBit(kOptionsOffset, 6, m_u8Options & opt::kStartFrame);
        view.SetBit(kOptionsOffset, 5, m_u8Options & opt::kStopFrame);
        view.SetBit(kOptionsOffset, 0, m_u8Options & opt::kTaError);
        view.SetBit(kOptionsOffset, 3, m_u8Options & opt::kFallingEdge);
        view.SetBits(kPreambleOffset, 0, 7, m_u8Preamble);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    // Bits 4-7 are not read from the record, so they are carried over from the member and the low
    // four are rebuilt from zero.
    uint8_t options = uint8_t(m_u8Options & 0xF0);
    if (view.Bit(kOptionsOffset, 6))
        options |= opt::kStartFrame;
    if (view.Bit(kOptionsOffset, 5))
        options |= opt::kStopFrame;
    if (view.Bit(kOptionsOffset, 3))
        options |= opt::kFallingEdge;
    if (view.Bit(kOptionsOffset, 0))
        options |= opt::kTaError;
    m_u8Options = options;
    m_u8Preamble = view.Bits(kPreambleOffset, 0, 7);
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
