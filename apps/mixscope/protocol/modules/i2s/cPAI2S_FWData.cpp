/*
 * Builds sample words out of capture words and turns each complete one into a record. StartCapture
 * clears the assembly state, which lives in members, so a word may begin in one block of capture
 * words and end in the next. ParseWord first checks the edge spacing, then shifts in a byte; once
 * enough bits are in, it has EmitRecord add the record and counts the value in the statistics
 * before clearing the word.
 */
#include "apps/mixscope/protocol/modules/i2s/cPAI2S_FWData.h"

#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

namespace B = PAParamBlock;
namespace P = I2SParamBlock;

cPAI2S_FWData::cPAI2S_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    const CaptureWordField layout[] = {{&m_byte, 7, 8, 0, 0},    {&m_channel, 8, 1, 0, 0},
                                       {&m_wsEdge, 9, 1, 0, 0},  {&m_byteValid, 10, 1, 0, 0},
                                       {&m_extra, 27, 16, 0, 0}, {nullptr, 0, 0, 0, 0}};
    SetWordLayout(layout);
}

cI2SParam *cPAI2S_FWData::Param() const
{
    return Session() ? static_cast<cI2SParam *>(Session()->m_pParam.get()) : nullptr;
}

cI2SStat *cPAI2S_FWData::Stat() const
{
    return Session() ? static_cast<cI2SStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPAI2S_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 11, false);
    cI2SStat *stat = Stat();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
    m_iCount = 0;
    m_iBitCount = 0;
    m_uValue = 0;
    m_u64LastWordStart = 0;
    m_u64WordStart = 0;
    m_i64WsPeriod = 0;
    m_iWsEdges = -1;
    if (stat)
        stat->ResetTree();
}

bool cPAI2S_FWData::ParseWord()
{
    if (!m_wsEdge && !m_byteValid)
        return true;

    if (m_wsEdge) {
        const int64_t d = int64_t(m_u64WordStart - m_u64LastWordStart);
        // From -1 the first four edges bring the count to 3; the fifth learns the period and later
        // ones are checked against it.
        if (m_iWsEdges == 3) {
            if (m_i64WsPeriod <= 0)
                m_i64WsPeriod = d;
        } else if (m_iWsEdges > 3) {
            // Five periods in 128 bits: a learned period of a long pause cannot overflow.
            if (0.7 * double(m_i64WsPeriod) > double(d) || __int128(d) >= __int128(5) * m_i64WsPeriod) {
                // Out of step with the learned spacing: the partial word is dropped.
                m_iCount = 0;
                m_uValue = 0;
                m_iBitCount = 0;
                m_u64LastWordStart = m_u64WordStart;
                m_i64WsPeriod = 0;
                // The increment below lifts this to 0, so the dropping edge is the first of the
                // new count.
                m_iWsEdges = -1;
            }
        }
        ++m_iWsEdges;
    }

    if (m_byteValid) {
        if (m_iCount == 0)
            m_u64WordStart = Time();
        m_iBitCount += 8;
        m_iSampleChannel = int32_t(m_channel);
        const cI2SParam *param = Param();
        const int n = param ? param->DataBits() : 16;
        // With 12 bits the first byte gives k = 8 and the second, at bit count 16, k = 4: 0xAB
        // then 0xFC make 0xABC.
        const int k = m_iBitCount <= n ? 8 : n % 8;
        m_uValue = (k == 8 ? m_uValue << 8 : m_uValue << k) | (m_byte & ((1u << k) - 1));
        ++m_iCount;
        if (m_iBitCount >= n) {
            // The statistics name the record by its index in the list, as every module's do.
            const int32_t index = int32_t(RecordCount());
            // The index is read before this call, which adds the record, and the byte count is
            // cleared after it, because EmitRecord returns at once on a count of zero.
            EmitRecord();
            uint32_t counted = m_uValue;
            // Only the counted value is reversed; the record keeps the assembled order. 0x01 in 8
            // bits counts as 0x80.
            if (param && param->LsbFirst()) {
                counted = 0;
                for (int i = 0; i < n; ++i)
                    if (m_uValue & (1u << (n - 1 - i)))
                        counted |= 1u << i;
            }
            if (cI2SStat *stat = Stat()) {
                const int32_t field = param ? B::Get<int32_t>(param->Block(), P::kDataBits) : 15;
                // Values of up to 9 bits are named with two digits, wider ones with four or more.
                stat->AddSample(counted, m_iSampleChannel, field > 8, index);
            }
            m_u64LastWordStart = m_u64WordStart;
            m_iCount = 0;
            m_uValue = 0;
            m_iBitCount = 0;
        }
    }
    return true;
}

void cPAI2S_FWData::EmitRecord()
{
    if (m_iCount == 0)
        return;
    const cI2SParam *param = Param();
    const int n = param ? param->DataBits() : 16;
    PAReportRecord r;
    r.m_u64Time = m_u64WordStart;
    r.m_u8Flags = 15;
    r.m_cells[0] = m_iSampleChannel ? 1u : 0u;
    // Shifting a 32-bit one by 32 is undefined, so a full-width word skips the mask.
    const uint32_t value = n < 32 ? m_uValue & ((1u << n) - 1) : m_uValue;
    // n / 4 is a minimum width: 12 bits pad to three digits, 9 bits to two, and 0x101 still shows
    // three.
    r.m_cells[1] = QString::number(value, 16).rightJustified(n / 4, QLatin1Char('0'));
    AddRecord(r);
    ++Counter();
    if (cI2SStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}
