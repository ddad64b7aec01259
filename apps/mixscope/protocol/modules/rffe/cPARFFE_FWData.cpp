#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/RunProtocolDecode.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEStat.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cstdio>

namespace {

const CaptureWordField *rffeLayoutOf(RFFEWordFields &f)
{
    static thread_local CaptureWordField list[9];
    list[0] = {&f.ssc, 11, 1, 0, 0};
    list[1] = {&f.bytePresent, 12, 1, 0, 0};
    list[2] = {&f.seqEnd, 10, 1, 0, 0};
    list[3] = {&f.intResponse, 9, 1, 0, 0};
    list[4] = {&f.byteValue, 8, 8, 0, 0};
    list[5] = {&f.lowBit, 0, 1, 0, 0};
    list[6] = {&f.unused, 23, 9, 0, 0};
    list[7] = {&f.errCode, 14, 2, 0, 0};
    list[8] = {};
    return list;
}

QVariant byteCell(const uint8_t *data, int count) { return PAMakeDataCell(data, uint16_t(count > 0 ? count : 0)); }

// The texts every record repeats, made once: the slave names, the master texts and the error
// texts share their data with the cells that show them.
struct RffeTexts
{
    QString slave[16];
    QString master[16];
    QString error[4];
    RffeTexts()
    {
        char text[16];
        for (int i = 0; i < 16; ++i) {
            slave[i] = jx::pa::TableText(jx::pa::RffeSlaveNames, i);
            std::snprintf(text, sizeof text, "MID (%X)", unsigned(i));
            master[i] = QString::fromLatin1(text);
        }
        for (int i = 0; i < 4; ++i)
            error[i] = jx::pa::TableText(jx::pa::RffeErrorTexts, i);
    }
};

const RffeTexts &rffeTexts()
{
    static const RffeTexts texts;
    return texts;
}

} // namespace

cPARFFE_FWData::cPARFFE_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(rffeLayoutOf(m_w));
}

cPARFFE_FWData::~cPARFFE_FWData() = default;

cRFFEStat *cPARFFE_FWData::Stat() const
{
    return Session() ? static_cast<cRFFEStat *>(Session()->m_pStat.get()) : nullptr;
}

int cPARFFE_FWData::CommandType(uint8_t c)
{
    if (c >= 0x80)
        return 1;
    if (c >= 0x60)
        return 2;
    if (c >= 0x40)
        return 3;
    if (c >= 0x38)
        return 4;
    if (c >= 0x30)
        return 5;
    if (c >= 0x20)
        return 6;
    if (c <= 0x0F)
        return 7;
    if (c >= 0x19)
        return 14 - (c - 0x19);   // 0x1F Interrupt Summary (8) down to 0x19 Masked Write (14)
    return 0;                     // 0x10 to 0x18: reserved
}

QByteArray cPARFFE_FWData::KeyedCell(uint8_t sa, uint8_t type, uint16_t address, const uint8_t *data, int count)
{
    QByteArray cell;
    cell.append(char(3)).append(char(sa)).append(char(type)).append(char(address >> 8)).append(char(address & 0xFF));
    cell.append(PAMakeDataCell(data, uint16_t(count > 0 ? count : 0)));
    return cell;
}

void cPARFFE_FWData::PrepareCapture(int64_t length)
{
    const uint8_t *block = Session() ? Session()->GetParamData() : nullptr;
    Prepare(length, block && block[PAParamBlock::kLaSideCapture] != 0, 15, true);
    m_iCount = 0;
    m_bOpen = m_bEnd = m_bTriggerPending = m_bInterrupt = false;
    m_iInterruptCount = 0;
    m_errorText.clear();
    m_bErrorOnly = false;
    m_iManufacturerId.store(-1);
    m_iRegisterAddress = 0;
    if (cRFFEStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}

void cPARFFE_FWData::closeSequence()
{
    m_iCount = 0;
    m_bOpen = m_bEnd = m_bTriggerPending = m_bInterrupt = false;
    m_iInterruptCount = 0;
}

int cPARFFE_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    return RunProtocolDecodeWith<cPARFFE_FWData>(
        s, data, length, phase, [](cPARFFE_FWData &r, int64_t n) { r.PrepareCapture(n); },
        [](cPARFFE_FWData &r) {
            // A sequence the capture ended in is listed as far as it came.
            if (r.m_iCount != 0) {
                r.EmitRecord();
                r.closeSequence();
            }
        });
}

bool cPARFFE_FWData::ParseWord()
{
    if (m_w.ssc) {
        if (m_iCount != 0)
            EmitRecord();
        closeSequence();
        m_bOpen = true;
        m_bEnd = false;
        m_errorText.clear();
        m_u64SequenceTime = Time();
    }
    if (m_bOpen && m_w.seqEnd)
        m_bEnd = true;
    if (m_iCount >= kBufferSize) {
        // Dropped: later words are passed over until the next sequence start.
        m_bOpen = m_bEnd = false;
        m_iCount = 0;
        return false;
    }
    if (Trigger())
        m_bTriggerPending = true;
    if (m_w.errCode) {
        m_iLastError = int32_t(m_w.errCode);
        m_errorText += rffeTexts().error[m_w.errCode & 3];
        if (m_iCount == 0) {
            m_bErrorOnly = true;
            EmitRecord();
        }
    }
    if (m_bOpen && m_w.bytePresent) {
        if (m_iCount == 0) {
            m_buffer[0] = uint8_t(((m_w.byteValue & 7) << 1) | (m_w.lowBit & 1));
        } else {
            m_buffer[m_iCount] = uint8_t(m_w.byteValue);
            if (m_iCount == 1 && m_w.byteValue == 0x1F)
                m_bInterrupt = true;
        }
        ++m_iCount;
    }
    if (m_bOpen && m_bInterrupt && m_w.intResponse) {
        ++m_iInterruptCount;
        // The first response slot after the command carries no requester bit.
        if (m_iInterruptCount >= 2) {
            if (m_iCount >= kBufferSize) {
                m_bOpen = m_bEnd = false;
                m_iCount = 0;
                return false;
            }
            m_buffer[m_iCount++] = uint8_t(m_w.byteValue & 3);
        }
    }
    if (m_bEnd && m_bOpen) {
        EmitRecord();
        closeSequence();
    }
    return true;
}

void cPARFFE_FWData::countStat(int type, int dataBytes)
{
    if (cRFFEStat *stat = Stat())
        stat->CountRecord(type, dataBytes > 0 ? dataBytes : 0);
}

void cPARFFE_FWData::fillCells(int type)
{
    PAReportRecord &r = m_record;
    const int n = m_iCount;
    const uint8_t *b = m_buffer;
    const uint8_t sa = uint8_t(b[0] & 0x0F);
    r.m_cells[0] = type >= 9 && type <= 13 ? rffeTexts().master[sa] : rffeTexts().slave[sa];
    if (type == 0)
        return;
    r.m_cells[1] = type;
    switch (type) {
    case 1: {
        const uint8_t v = uint8_t(b[1] & 0x7F);
        r.m_cells[5] = byteCell(&v, 1);
        countStat(type, 1);
        break;
    }
    case 2:
    case 3: {
        const uint8_t a = uint8_t(b[1] & 0x1F);
        r.m_cells[2] = QVariant();
        r.m_cells[3] = byteCell(&a, 1);
        r.m_cells[5] = KeyedCell(sa, uint8_t(type), a, b + 2, n - 2);
        countStat(type, n - 2);
        break;
    }
    case 6:
    case 7:
        r.m_cells[2] = int(b[1] & 0x0F);
        if (n >= 3) {
            r.m_cells[3] = byteCell(b + 2, 1);
            r.m_cells[5] = KeyedCell(sa, uint8_t(type), b[2], b + 3, n - 3);
        }
        countStat(type, n - 3);
        break;
    case 4:
    case 5:
        r.m_cells[2] = int(b[1] & 0x07);
        if (n >= 4) {
            r.m_cells[3] = byteCell(b + 2, 2);
            r.m_cells[5] = KeyedCell(sa, uint8_t(type), uint16_t(b[2] << 8 | b[3]), b + 4, n - 4);
        }
        countStat(type, n - 4);
        break;
    case 8:
        r.m_cells[5] = byteCell(b + 2, n - 2);
        countStat(type, 0);
        break;
    case 9:
        if (n >= 3)
            r.m_cells[5] = byteCell(b + 2, 1);
        countStat(type, 0);
        break;
    case 10:
    case 11:
        if (n >= 3)
            r.m_cells[3] = byteCell(b + 2, 1);
        if (n >= 4)
            r.m_cells[5] = KeyedCell(sa, uint8_t(type), b[2], b + 3, n - 3);
        countStat(type, n - 3);
        break;
    case 12:
    case 13:
        if (n >= 3)
            r.m_cells[2] = int(b[2]);
        if (n >= 4) {
            r.m_cells[3] = byteCell(b + 3, 1);
            r.m_cells[5] = byteCell(b + 4, n - 4);
        }
        countStat(type, n - 4);
        break;
    case 14:
        if (n >= 3)
            r.m_cells[3] = byteCell(b + 2, 1);
        if (n >= 4) {
            r.m_cells[4] = int(b[3]);
            r.m_cells[5] = KeyedCell(sa, uint8_t(type), b[2], b + 4, n - 4);
        }
        countStat(type, n - 4);
        break;
    default:
        break;
    }
}

void cPARFFE_FWData::EmitRecord()
{
    PAReportRecord &r = m_record;
    if (m_bErrorOnly) {
        r.m_u64Time = m_u64SequenceTime;
        // After a frame error nothing of the last sequence can be trusted: its fields are not
        // repeated. Other errors repeat them, so the error reads against the sequence it hit.
        if (m_iLastError == 2) {
            for (int i = 0; i <= 5; ++i)
                r.m_cells[i] = QVariant();
            m_iLastError = 0;
        }
        r.m_cells[6] = m_errorText;
        if (!m_errorText.isEmpty()) {
            r.m_u8Flags = kWithError;
            m_errorText.clear();
        }
        m_bErrorOnly = false;
        AddRecord(r);
        ++Counter();
        if (cRFFEStat *stat = Stat())
            stat->m_iRecord = int32_t(RecordCount());
        return;
    }
    if (m_iCount == 0)
        return;
    r.ClearCells();
    r.m_u64Time = m_u64SequenceTime;
    r.m_u8Flags = kPlain;
    // A sequence of the address alone has no command byte of its own: no type, no statistics.
    const int type = m_iCount >= 2 ? CommandType(m_buffer[1]) : 0;
    fillCells(type);
    const bool shortened = type == 0 || (type >= 4 && type <= 7 && m_iCount < (type <= 5 ? 4 : 3))
                           || ((type >= 10 && type <= 14) && m_iCount < 3)
                           || ((type == 12 || type == 13 || type == 14) && m_iCount < 4);
    if (!m_errorText.isEmpty()) {
        r.m_cells[6] = m_errorText;
        r.m_u8Flags = kWithError;
        m_errorText.clear();
    } else if (!shortened) {
        r.m_cells[6] = QString();
    }
    if (!shortened)
        r.m_cells[7] = QString();
    if (m_bTriggerPending) {
        r.m_u8Flags |= PAReportRecord::kTriggerMark;
        m_bTriggerPending = false;
        AddTriggerMark(uint32_t(RecordCount()));
    }
    AddRecord(r);
    ++Counter();
    if (cRFFEStat *stat = Stat())
        stat->m_iRecord = int32_t(RecordCount());
}
