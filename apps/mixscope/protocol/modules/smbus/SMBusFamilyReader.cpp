/*
 * Supplies the steps a family reader takes around its own decoding: preparing a capture, keeping
 * conditions, counting bytes, finishing records and releasing. Parameters and statistics are
 * looked up through the session at each use; without them PEC counts as off, the address mode as
 * 0, and counting is skipped.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyReader.h"

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

namespace {

const CaptureWordField *smbusFamilyLayoutOf(I2CWordFields &f)
{
    // One list per thread, refilled by each call, so its contents hold only until the next reader
    // is built on that thread.
    static thread_local CaptureWordField list[9];
    I2CWordLayout(f, list);
    return list;
}

} // namespace

QString SMBusFamilyConditionText(uint32_t code)
{
    switch (code) {
    case 1: return QStringLiteral("PEC");
    case 12: return QStringLiteral("Clock Stretching Position Violation");
    case 13: return QStringLiteral("Clock Stretching");
    case 14: return QStringLiteral("Clock Stretching Timeout");
    default: return QString();
    }
}

cSMBusFamilyReader::cSMBusFamilyReader(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // Done in the body because m_w is constructed after the base class.
    SetWordLayout(smbusFamilyLayoutOf(m_w));
}

cSMBusFamilyReader::~cSMBusFamilyReader() = default;

const cSMBusFamilyParam *cSMBusFamilyReader::Param() const
{
    // The cast is unchecked: the session's parameter set must derive from cSMBusFamilyParam.
    return Session() ? static_cast<const cSMBusFamilyParam *>(Session()->m_pParam.get()) : nullptr;
}

cSMBusFamilyStat *cSMBusFamilyReader::Stat() const
{
    return Session() ? static_cast<cSMBusFamilyStat *>(Session()->m_pStat.get()) : nullptr;
}

bool cSMBusFamilyReader::PecOn() const
{
    const cSMBusFamilyParam *p = Param();
    return p && p->PecOn();
}

int32_t cSMBusFamilyReader::AddrMode() const
{
    const cSMBusFamilyParam *p = Param();
    return p ? p->AddrMode() : 0;
}

void cSMBusFamilyReader::PrepareFamilyCapture(int64_t length, bool trace)
{
    Prepare(length, trace, 17, false);
    if (cSMBusFamilyStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
    // The bytes of an earlier capture must not enter this one's PEC.
    m_transaction.clear();
    m_transaction.reserve(128);
}

void cSMBusFamilyReader::KeepCondition(int count)
{
    const uint32_t code = m_w.event;
    // The code follows the latest word while the text stays with the first that has one: 13 then
    // 14 leaves code 14 with the text "Clock Stretching". With PEC on, code 1 is ignored at count
    // 1 and kept from count 2.
    if (code != 0 && ((PecOn() && count >= 2) || (code >= 12 && code <= 14))) {
        m_uCondition = code;
        if (code < 15 && m_condition.isEmpty())
            m_condition = SMBusFamilyConditionText(code);
    }
}

void cSMBusFamilyReader::CountByte(uint8_t byte, bool nak, bool address)
{
    cSMBusFamilyStat *stat = Stat();
    if (!stat)
        return;
    if (address) {
        stat->CountAddress(byte, nak, true);
    } else {
        stat->AppendAsciiChar(byte);
        stat->CountDataByte(byte, nak);
    }
}

void cSMBusFamilyReader::FinishRecord(PAReportRecord &record)
{
    // Added before the count is read, so the statistics' number includes this record.
    AddRecord(record);
    ++Counter();
    if (cSMBusFamilyStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}

void cSMBusFamilyReader::ReleaseCapture()
{
    m_transaction.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    m_transaction.shrink_to_fit();
    if (cSMBusFamilyStat *stat = Stat())
        stat->ResetCounters();
}
