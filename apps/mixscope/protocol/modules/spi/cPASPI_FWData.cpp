/*
 * Turns the instrument's capture words into table records, two for each chip-select frame or
 * wrapped part of one. RunProtocolDecode is called block by block: phase 3 resets the state, phase
 * 0 finishes what is pending, and each data word goes through ParseWord, which collects bytes
 * until FlushFrame and EmitRecord put them out. The pending count and the frame-seen flag live in
 * the reader between calls, so a frame may span two blocks.
 */
#include "apps/mixscope/protocol/modules/spi/cPASPI_FWData.h"

#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/CaptureWordField.h"
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/cSPIStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"

namespace B = PAParamBlock;
namespace P = SPIParamBlock;

namespace {

// Swaps nibbles, then bit pairs, then single bits: 01h becomes 10h, 40h and at last 80h.
uint8_t reversed(uint8_t v)
{
    v = uint8_t((v & 0xF0) >> 4 | (v & 0x0F) << 4);
    v = uint8_t((v & 0xCC) >> 2 | (v & 0x33) << 2);
    return uint8_t((v & 0xAA) >> 1 | (v & 0x55) << 1);
}

// One character per byte, with a dot for anything unprintable, so text positions match data
// positions.
QString asciiOf(const uint8_t *bytes, int n)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(bytes[i] >= 0x20 && bytes[i] <= 0x7E ? QChar(char16_t(bytes[i])) : QChar(u'.'));
    return s;
}

} // namespace

QString SPIRecordTypeName(int type) { return jx::pa::TableText(jx::pa::SpiRecordTypeNames, type); }

cPASPI_FWData::cPASPI_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    // Each entry gives the field's top bit and its width, so the data takes bits 15 to 0; the null
    // entry ends the list. The flag positions must agree with the constants in SPIWord.
    const CaptureWordField layout[] = {{&m_data, 15, 16, 0, 0},      {&m_frameEnd, 16, 1, 0, 0},
                                       {&m_frameStart, 17, 1, 0, 0}, {&m_dataValid, 18, 1, 0, 0},
                                       {&m_common, 27, 9, 0, 0},     {nullptr, 0, 0, 0, 0}};
    SetWordLayout(layout);
}

cPASPI_FWData::~cPASPI_FWData() = default;

cSPIParam *cPASPI_FWData::Param() const
{
    return Session() ? static_cast<cSPIParam *>(Session()->m_pParam.get()) : nullptr;
}

cSPIStat *cPASPI_FWData::Stat() const
{
    return Session() ? static_cast<cSPIStat *>(Session()->m_pStat.get()) : nullptr;
}

void cPASPI_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 19, true);
    if (cSPIStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
    m_iCount = 0;
    m_bFrameSeen = 0;
}

bool cPASPI_FWData::ParseWord()
{
    if (m_frameStart || m_dataValid) {
        // The start is handled before the data, so a word carrying both puts its data into the new
        // frame. A pending frame whose end was not seen is put out here. Data ahead of the first
        // start is dropped.
        if (m_frameStart) {
            m_bFrameSeen = 1;
            if (m_iCount > 0)
                FlushFrame();
            m_iCount = 0;
        }
        if (m_dataValid && m_bFrameSeen) {
            const cSPIParam *param = Param();
            if (m_iCount == 0)
                m_u64RecordTime = Time();
            const uint32_t mask = (1u << (param ? param->DataBits() : 8)) - 1;
            const uint8_t sdi = uint8_t(m_data & mask);
            const uint8_t sdo = uint8_t((m_data >> 8) & mask);
            m_sdi[m_iCount] = sdi;
            m_sdo[m_iCount] = sdo;
            // Values are counted as received, before any bit reversal in FlushFrame.
            if (cSPIStat *stat = Stat()) {
                stat->CountValue(sdi, m_iCount, 0);
                stat->CountValue(sdo, m_iCount, 1);
            }
            ++m_iCount;
            // The lanes have fixed room, so the wrap length must not exceed kLaneSize. The frame
            // stays open after a wrap: 20 words with a wrap of 8 give parts of 8, 8 and 4.
            if (m_iCount >= (param ? param->WrapLength() : 8)) {
                FlushFrame();
                m_u64RecordTime = Time();
            }
        }
    } else if (m_frameEnd && m_iCount > 0) {
        FlushFrame();
    }
    return true;
}

void cPASPI_FWData::FlushFrame()
{
    const cSPIParam *param = Param();
    // The bytes are reversed whole, so a value of fewer than 8 bits lands in the upper bits.
    if (param && param->LsbFirst())
        for (int i = 0; i < m_iCount; ++i) {
            m_sdi[i] = reversed(m_sdi[i]);
            m_sdo[i] = reversed(m_sdo[i]);
        }
    // Built after the reversal, so the text shows the same bytes as the data cell.
    m_asciiSdi = asciiOf(m_sdi, m_iCount);
    m_asciiSdo = asciiOf(m_sdo, m_iCount);
    EmitRecord();
    m_iCount = 0;
}

void cPASPI_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    cSPIStat *stat = Stat();
    for (int lane = 0; lane < 2; ++lane) {
        PAReportRecord r;
        r.m_u64Time = m_u64RecordTime;
        r.m_u8Flags = 15;
        r.m_cells[0] = uint32_t(lane);
        r.m_cells[1] = PAMakeDataCell(lane == 0 ? m_sdi : m_sdo, uint16_t(m_iCount));
        r.m_cells[2] = lane == 0 ? m_asciiSdi : m_asciiSdo;
        AddRecord(r);
        ++Counter();
        if (stat)
            stat->m_iRecordNumber = int32_t(RecordCount());
    }
}

int cPASPI_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    auto *r = static_cast<cPASPI_FWData *>(s ? s->m_pFwData.get() : nullptr);
    if (!r)
        return 0;
    if (phase == 3) {
        const uint8_t *block = s->GetParamData();
        r->StartCapture(length, block && block[B::kLaSideCapture] != 0);
    }
    r->ClearBlockState();
    // This comes before the new source is set, so the pending frame goes out ahead of anything in
    // this block.
    if (phase == 0) {
        r->Flush();
        // The last frame of a capture is never lost, even without its chip-select end.
        if (r->m_iCount > 0)
            r->FlushFrame();
        r->m_iCount = 0;
        if (s->m_pStat)
            s->m_pStat->ResetCounters();
    }
    if (!r->SetSource(data, length))
        return 0;
    for (uint32_t code = r->NextWord(); code != PACaptureWord::kEnd; code = r->NextWord())
        if (code == PACaptureWord::kData)
            r->ParseWord();
    return int(r->Counter());
}
