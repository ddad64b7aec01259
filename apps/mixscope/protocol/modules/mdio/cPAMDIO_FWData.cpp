/*
 * Rebuilds management frames from the capture words, one word at a time. Each ParseWord call
 * collects at most one byte; at the end mark the header fields are cut from the collected bytes,
 * counted in the statistics and shown through EmitRecord. StartCapture has to run before the first
 * word of a capture, as it clears what an earlier one left. EmitRecord works from the decoded
 * member fields, not from the bytes, so they must be set before it is called.
 */
#include "apps/mixscope/protocol/modules/mdio/cPAMDIO_FWData.h"

#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/MDIONames.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOParam.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstdio>

namespace P = MDIOParamBlock;

namespace {

const CaptureWordField *mdioLayoutOf(MDIOWordFields &f)
{
    static thread_local CaptureWordField list[7];
    // Target, highest bit, width: 7 and 8 take bits 7 to 0, 27 and 16 take bits 27 to 12.
    list[0] = {&f.byte, 7, 8, 0, 0};
    list[1] = {&f.frameEnd, 8, 1, 0, 0};
    list[2] = {&f.frameStart, 9, 1, 0, 0};
    list[3] = {&f.byteValid, 10, 1, 0, 0};
    list[4] = {&f.taError, 11, 1, 0, 0};
    list[5] = {&f.field16, 27, 16, 0, 0};
    list[6] = {};
    return list;
}

} // namespace

cPAMDIO_FWData::cPAMDIO_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(mdioLayoutOf(m_w));
}

cMDIOParam *cPAMDIO_FWData::Param() const
{
    // The cast relies on the session holding this module's own parameter object. Without a session
    // or object the result is null, and callers test for it.
    return Session() ? static_cast<cMDIOParam *>(Session()->m_pParam.get()) : nullptr;
}

cMDIOStat *cPAMDIO_FWData::Stat() const
{
    return Session() ? static_cast<cMDIOStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPAMDIO_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 12, false);
    m_iCount = 0;
    if (cMDIOStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
    PAProtocolSession::ReplaceColumns(Session(), MDIOColumnList(true), kMDIOColumnOrder);
    if (cMDIOParam *param = Param())
        param->Block()[P::kColumnLayout] = 32;
    m_u8InFrame = m_u8EndSeen = 0;
    m_iValueIndex = 0;
    m_u8Partial = 0;
    m_u8ErrorCode = 0;
    m_errorText.clear();
}

bool cPAMDIO_FWData::ParseWord()
{
    if (m_w.frameStart) {
        m_iCount = 0;
        m_u8InFrame = 1;
        m_u8EndSeen = 0;
        m_errorText.clear();
        m_iValueIndex = 0;
        m_u64FrameStart = Time();
    }
    // Only noted here: the same word can carry the frame's last byte, which is stored further down
    // before the frame is closed.
    if (m_u8InFrame && m_w.frameEnd)
        m_u8EndSeen = 1;

    if (m_w.taError) {
        m_u8ErrorCode = 1;
        // Only the first turnaround error since the frame start: what the frame holds so far
        // becomes a record without addresses and value (or is discarded after an earlier one).
        if (m_errorText.isEmpty()) {
            m_errorText = MdioErrorName(1);
            if (m_u8Partial) {
                m_iCount = 0;
                m_u8Partial = 0;
            } else {
                m_u8Partial = 1;
            }
            if (m_iCount != 0) {
                m_u8St = uint8_t(m_bytes[0] >> 6);
                m_u8Op = uint8_t((m_bytes[0] >> 4) & 3);
                EmitRecord();
                m_iCount = 0;
            }
        }
    }

    // Tested before the store, so the index stays inside m_bytes. A full buffer drops the frame on
    // the next word, even if that word has no byte.
    if (m_iCount >= kFrameBytes) {
        m_u8InFrame = m_u8EndSeen = 0;
        m_iCount = 0;
        return false;
    }
    if (m_w.byteValid)
        m_bytes[m_iCount++] = uint8_t(m_w.byte);

    if (m_u8InFrame && m_u8EndSeen) {
        m_u8Partial = 0;
        // A frame without a byte is no frame: nothing to count or show.
        if (m_iCount > 0) {
            // Bytes 61 86 decode to PHY (0xC2 | 1) & 0x1F = 3 and register (0x86 >> 2) & 0x1F = 1.
            // FrameByte supplies 0 for bytes a short frame lacks.
            const uint8_t b0 = FrameByte(0), b1 = FrameByte(1);
            m_u8St = uint8_t(b0 >> 6);
            m_u8Op = uint8_t((b0 >> 4) & 3);
            m_u8Phy = uint8_t(((b0 << 1) | (b1 >> 7)) & 0x1F);
            // Counting comes before EmitRecord, which moves the statistics' record number on.
            cMDIOStat *stat = Stat();
            if (stat)
                stat->AddFrame(m_u8St, m_u8Phy, m_u8Op);
            m_u8Reg = uint8_t((b1 >> 2) & 0x1F);
            // The index is 0 since the frame start, so bytes 2 and 3 form the value: 12 and 34
            // give 0x1234.
            m_u16Value = uint16_t(FrameByte(2 + m_iValueIndex) << 8 | FrameByte(3 + m_iValueIndex));
            ++m_iValueIndex;
            if (stat)
                stat->AddValue(m_u8St, m_u8Op);
            EmitRecord();
        }
        m_u8InFrame = m_u8EndSeen = 0;
        m_iCount = 0;
    }
    return true;
}

void cPAMDIO_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    PAReportRecord r;
    r.m_u64Time = m_u64FrameStart;
    r.m_u8Flags = m_errorText.isEmpty() ? 15 : 0;
    const uint32_t st = m_u8St, op = m_u8Op;
    const QString clause = MdioClauseName(st);
    if (!clause.isEmpty())
        r.m_cells[0] = clause;
    r.m_cells[1] = MdioOpName(st, op);
    if (!m_u8Partial) {
        // Kept as a number, because cMDIOFilter reads this cell with toInt; the next two cells are
        // text whose hexadecimal it parses.
        r.m_cells[2] = uint32_t(m_u8Phy);
        char text[16];
        if (st == 0) {
            std::snprintf(text, sizeof text, "(%02X)", unsigned(m_u8Reg));
            r.m_cells[3] = MdioDeviceName(m_u8Reg).name + QString::fromLatin1(text);
        } else {
            std::snprintf(text, sizeof text, "%02X", unsigned(m_u8Reg));
            r.m_cells[3] = QString::fromLatin1(text);
        }
        // Under Clause 45 an Address frame carries a register number as its value, so only this
        // case looks up a register name.
        if (st == 0 && op == 0) {
            std::snprintf(text, sizeof text, "(%04X)", unsigned(m_u16Value));
            r.m_cells[4] = MdioRegisterName(m_u8Reg, m_u16Value).name + QString::fromLatin1(text);
        } else {
            std::snprintf(text, sizeof text, "%04X", unsigned(m_u16Value));
            r.m_cells[4] = QString::fromLatin1(text);
        }
    }
    if (!m_errorText.isEmpty())
        r.m_cells[5] = m_errorText;
    AddRecord(r);
    ++Counter();
    if (cMDIOStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}
