#include "apps/mixscope/protocol/modules/lin/cPALIN_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/cLINStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstdio>

namespace P = LINParamBlock;

namespace {

const char *const kLINErrorNames[5] = {"No Error", "SYNC error", "Parity error", "CheckSum error", "Stop bit error"};

const CaptureWordField *linLayoutOf(LINWordFields &f)
{
    static thread_local CaptureWordField list[7];
    list[0] = {&f.byte, 7, 8, 0, 0};
    list[1] = {&f.frameEnd, 8, 1, 0, 0};
    list[2] = {&f.brk, 9, 1, 0, 0};
    list[3] = {&f.byteValid, 10, 1, 0, 0};
    list[4] = {&f.status, 13, 3, 0, 0};
    list[5] = {&f.field14, 27, 14, 0, 0};
    list[6] = {};
    return list;
}

QChar linAsciiOf(uint8_t b) { return b >= 0x20 && b <= 0x7E ? QChar(char(b)) : QChar('.'); }

} // namespace

const char *LINErrorName(int32_t status) { return status >= 0 && status < 5 ? kLINErrorNames[status] : nullptr; }

cPALIN_FWData::cPALIN_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(linLayoutOf(m_w));
}

cLINParam *cPALIN_FWData::Param() const
{
    return Session() ? static_cast<cLINParam *>(Session()->m_pParam.get()) : nullptr;
}

cLINStat *cPALIN_FWData::Stat() const
{
    return Session() ? static_cast<cLINStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPALIN_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 14, false);
    if (cLINStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
    m_iCount = 0;
    m_iPendingStatus = 0;
    m_u64LastByteTime = 0;
    m_errorText.clear();
    m_ascii.clear();
    const cLINParam *param = Param();
    int32_t rate = param ? param->LinBitRate() : 0;
    // A block edited to a bit rate of 0 takes the default rather than dividing by zero.
    if (rate <= 0)
        rate = P::kDefaultBitRate;
    m_u64ByteTimeout = 10 * (1000000000000ull / uint64_t(rate));
    m_fLin13 = param && param->Version() == P::kLin13;
}

void cPALIN_FWData::FinishCapture()
{
    Flush();
    if (m_iCount > 1)
        m_ascii.append(linAsciiOf(m_bytes[m_iCount - 1]));
    EmitRecord();
    m_iCount = 0;
    if (cLINStat *stat = Stat())
        stat->ResetCounters();
}

void cPALIN_FWData::Close()
{
    EmitRecord();
    m_iCount = 0;
}

void cPALIN_FWData::ErrorRecord()
{
    PAReportRecord r;
    r.m_u64Time = m_u64FrameStart;
    r.m_u8Flags = 15;
    if (m_iPendingStatus != 0)
        if (const char *name = LINErrorName(m_iPendingStatus))
            r.m_cells[4] = QString::fromLatin1(name);
    AddRecord(r);
    ++Counter();
    // The frame the error ended leaves nothing behind for the next record.
    m_errorText.clear();
    m_ascii.clear();
    if (cLINStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}

bool cPALIN_FWData::ParseWord()
{
    if (m_iCount > 0 && double(Time()) > double(m_u64LastByteTime) + 10000.0 * double(m_u64ByteTimeout))
        Close();

    const int32_t status = int32_t(m_w.status);
    if (status != 0) {
        m_iPendingStatus = status;
        if (status == 3) {
            ErrorRecord();
            m_iCount = 0;
            m_iPendingStatus = 0;
        }
    }
    if (!m_w.brk && !m_w.frameEnd && !m_w.byteValid)
        return true;
    m_u64LastByteTime = Time();

    if (m_w.brk) {
        if (m_iCount > 0)
            Close();
        m_u8SyncSeen = 0;
        m_u64FrameStart = Time();
    }

    if (m_w.byteValid) {
        const uint8_t byte = uint8_t(m_w.byte);
        if (!m_u8SyncSeen) {
            m_u8SyncSeen = 1;
            if (m_iPendingStatus == 1) {
                ErrorRecord();
                m_iCount = 0;
            }
        } else if (m_iCount == 0) {
            m_bytes[0] = byte;
            m_iCount = 1;
            if (m_iPendingStatus == 2 || m_iPendingStatus == 4) {
                char note[48];
                const char *name = LINErrorName(status);
                std::snprintf(note, sizeof note, "[%02x:%s]", unsigned(byte), name ? name : "");
                m_errorText.append(QString::fromLatin1(note));
            }
            m_iPid = byte;
            if (cLINStat *stat = Stat())
                stat->AddPid(byte);
        } else if (m_iCount < kFrameBytes) {
            m_bytes[m_iCount] = byte;
            if (m_iCount > 1)
                m_ascii.append(linAsciiOf(m_bytes[m_iCount - 1]));
            ++m_iCount;
            if (cLINStat *stat = Stat())
                stat->AddDataByte(uint8_t(m_iPid));
        }
    }

    if (m_w.frameEnd) {
        // Only the LIN 1.3 engine ends the frame on the checksum itself; the others report the
        // end one byte later, and that byte is not part of the frame.
        if (!m_fLin13 && m_iCount > 0)
            --m_iCount;
        EmitRecord();
        m_iCount = 0;
        m_iPendingStatus = 0;
    }
    return true;
}

void cPALIN_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    PAReportRecord r;
    r.m_u64Time = m_u64FrameStart;
    r.m_u8Flags = 15;
    const uint8_t pid = m_bytes[0];
    char id[16];
    std::snprintf(id, sizeof id, "%02X (%02X)", unsigned(pid & 0x3F), unsigned(pid));
    r.m_cells[0] = QString::fromLatin1(id);
    if (m_iCount > 3)
        r.m_cells[1] = PAMakeDataCell(m_bytes + 1, uint16_t(m_iCount - 2));
    r.m_cells[2] = PAMakeDataCell(m_bytes + m_iCount - 1, 1);
    QString ascii = m_ascii;
    ascii.chop(1);
    r.m_cells[3] = ascii;
    if (!m_errorText.isEmpty())
        r.m_cells[4] = m_errorText;
    m_errorText.clear();
    m_ascii.clear();
    AddRecord(r);
    ++Counter();
    if (cLINStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}
