/*
 * Turns the stream of capture words into report records. StartCapture prepares the columns and
 * clears the decoder, ParseWord then collects the bytes and NACK flags of the open frame from m_w,
 * and EmitRecord formats what has been collected. A frame is closed by a STOP, by the next START
 * or, at the end of the capture, by EmitPending. The statistics object is fed byte by byte along
 * the way and may be absent, as may the parameter set.
 */
#include "apps/mixscope/protocol/modules/i2c/cPAI2C_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CParam.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CStat.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <cstdio>

namespace B = PAParamBlock;
namespace P = I2CParamBlock;

namespace {

// The list lives in thread-local storage so that the pointer stays valid after the return; the
// next call on the same thread refills the same array.
const CaptureWordField *layoutOf(I2CWordFields &f)
{
    static thread_local CaptureWordField list[9];
    I2CWordLayout(f, list);
    return list;
}

// Gives one character per byte so that the text lines up with the data: 41 0A 42 becomes "A.B".
QString asciiOf(const uint8_t *bytes, int n)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s.append(bytes[i] >= 0x20 && bytes[i] <= 0x7E ? QChar(char(bytes[i])) : QChar('.'));
    return s;
}

} // namespace

cPAI2C_FWData::cPAI2C_FWData(PAProtocolSession *session, int columnCount) : cPAFWData(session), m_iColumns(columnCount)
{
    SetWordLayout(layoutOf(m_w));
}

// The cast is unchecked: the session must hold the I2C parameter set. Stat() makes the same demand
// of the statistics object.
cI2CParam *cPAI2C_FWData::Param() const
{
    return Session() ? static_cast<cI2CParam *>(Session()->m_pParam.get()) : nullptr;
}

cI2CStat *cPAI2C_FWData::Stat() const
{
    return Session() ? static_cast<cI2CStat *>(Session()->m_pStat.get()) : nullptr;
}

int32_t cPAI2C_FWData::Mode() const
{
    const cI2CParam *p = Param();
    return p ? p->AddrMode() : 0;
}

void cPAI2C_FWData::StartCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 17, false);
    cI2CStat *stat = Stat();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
    const int32_t mode = Mode();
    PAProtocolSession::ReplaceColumns(Session(), I2CColumnList(mode, true), kI2CColumnOrder);
    cI2CParam *param = Param();
    if (param)
        param->Block()[P::kColumnLayout] = 32;
    m_fInFrame = m_fIsRestart = m_fStopSeen = m_fTenBitShown = false;
    m_iTenBitCount = m_iSaved10 = 0;
    m_fContinuation = false;
    m_iSegment = 0;
    m_uPendingEvent = 0;
    m_iCount = 0;
    m_iFirstByte = -1;
    if (param)
        B::Put<int32_t>(param->Block(), P::kTenBitShown, 0);
    m_iAddrBits = mode == 1 ? 8 : mode == 2 ? 10 : 7;

    // The legend goes through AddRecord like a frame, so the record number is refreshed once more
    // after it.
    PAReportRecord legend;
    legend.m_u64Time = 0;
    legend.m_u8Flags = 15;
    legend.m_cells[6] = QStringLiteral("* = NACK");
    AddRecord(legend);
    ++Counter();
    if (stat)
        stat->m_iRecordNumber = int32_t(RecordCount());
}

// Clearing the count makes a second call add nothing.
void cPAI2C_FWData::EmitPending()
{
    if (m_iCount > 0)
        EmitRecord();
    m_iCount = 0;
}

// The order inside a word matters: an event is latched first, a START closes the old frame before
// a new byte is stored, and a STOP only sets a flag so that a byte in the same word still joins
// the frame that ends.
bool cPAI2C_FWData::ParseWord()
{
    cI2CStat *stat = Stat();
    // Only one event is held: a later one replaces it if no record was made in between. An event
    // in the same word as a START goes to the frame which that START closes.
    if (m_w.event >= 12 && m_w.event <= 14)
        m_uPendingEvent = m_w.event;

    if (m_w.start || m_w.restart) {
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
        }
        m_fInFrame = true;
        m_fStopSeen = false;
        m_iFirstByte = -1;
        m_iSegment = 0;
        // A split frame ended by a START without STOP: the next frame is a frame of its own.
        m_fContinuation = false;
        m_fIsRestart = m_w.restart != 0;
        m_u64FrameStart = Time();
    }
    if (m_w.stop)
        m_fStopSeen = true;

    if (m_w.byteValid) {
        const uint8_t byte = uint8_t(m_w.byte);
        const bool nack = m_w.ack != 0;
        m_nack[m_iCount] = nack ? 1 : 0;
        // A count of zero marks the address byte. A continuation never gets here with zero,
        // because the split below stores its first byte straight away.
        if (m_iCount == 0) {
            const int cls = ClassifyI2CAddressByte(byte);
            const int32_t mode = Mode();
            m_iAddrBits = mode == 1 ? 8 : mode == 2 ? 10 : 7;
            if (cls == kI2CClass10Bit) {
                m_iAddrBits = 10;
                // After a repeated START only the prefix is sent again, so the full address kept
                // from the write is counted. Otherwise counting waits for the second address byte.
                if (m_fInFrame && m_fIsRestart && stat)
                    stat->CountRepeatedAddress(uint32_t(m_iAddr10x2), byte, nack);
            } else if (stat) {
                stat->CountAddress(byte, nack, m_iAddrBits);
            }
        } else if (m_iAddrBits == 10 && m_iTenBitCount == 0 && ClassifyI2CAddressByte(uint32_t(m_iPrevByte)) == kI2CClass10Bit) {
            // Prefix F2 and byte 34 give address 0x134, held doubled as 0x268 so that bit 0 is
            // free as in an address byte.
            m_iAddr10x2 = ((((m_iPrevByte & 6) << 7) | byte) * 2);
            if (stat) {
                stat->CountAddress(uint32_t(m_iAddr10x2), nack, 10);
                stat->AppendAsciiChar(byte);
            }
            m_iTenBitCount = 1;
        } else if (stat) {
            stat->AppendAsciiChar(byte);
            stat->CountDataByte(byte, nack);
        }
        // The split waits for the byte that no longer fits, so a frame of exactly 65,409 bytes
        // stays one record. The full part is emitted before the start time and continuation flag
        // change, because EmitRecord reads both.
        if ((m_iSegment == 0 && m_iCount == kFirstSegment) || (m_iSegment > 0 && m_iCount == kLaterSegment)) {
            if (m_iFirstByte == -1)
                m_iFirstByte = m_bytes[0];
            EmitRecord();
            m_iCount = 0;
            if (stat)
                stat->m_iFrameLength = 0;
            ++m_iSegment;
            m_u64FrameStart = Time();
            m_fContinuation = true;
            // The flag was stored at the old index above; its byte now opens the new segment at
            // index 0.
            m_nack[0] = nack ? 1 : 0;
        }
        m_bytes[m_iCount] = byte;
        m_iPrevByte = byte;
        ++m_iCount;
    }

    // A START followed by a STOP without bytes leaves no record, since EmitRecord returns on an
    // empty buffer.
    if (m_fStopSeen && m_fInFrame) {
        if (m_iCount > 0)
            CountFrameLength(stat);
        EmitRecord();
        m_fInFrame = m_fIsRestart = m_fStopSeen = false;
        m_iTenBitCount = 0;
        m_iCount = 0;
        m_fContinuation = false;
        m_iSegment = 0;
    }
    return true;
}

// Formats the collected bytes but leaves m_iCount alone; each caller resets it afterwards.
void cPAI2C_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    cI2CParam *param = Param();
    const int32_t mode = Mode();
    PAReportRecord r;
    r.m_u64Time = m_u64FrameStart;
    r.m_u8Flags = 15;
    if (!m_fContinuation)
        r.m_cells[0] = m_fIsRestart ? 1u : 0u;

    int dataFrom = 1;
    int cls = kI2CClassOrdinary;
    if (m_fContinuation) {
        dataFrom = 0;
    } else {
        if (param)
            B::Put<int32_t>(param->Block(), P::kTenBitShown, 0);
        cls = ClassifyI2CAddressByte(m_bytes[0]);
        m_fTenBitShown = false;
        char text[16];
        // Mode 1 shows the raw first byte even for a 10-bit prefix.
        if ((mode == 0 || mode == 2) && cls == kI2CClass10Bit) {
            int32_t value;
            bool nack;
            if (m_fIsRestart) {
                // A read after a repeated START names the address of the write before it.
                value = m_iSaved10;
                nack = m_nack[0] != 0;
            } else if (m_iCount >= 2) {
                // F2 34 gives ((F2 & 6) << 7) | 34 = 0x134. It is saved for the read that may
                // follow a repeated START, and data then begins at the third byte.
                m_iSaved10 = ((m_bytes[0] & 6) << 7) | m_bytes[1];
                value = m_iSaved10;
                nack = m_nack[1] != 0;
                dataFrom = 2;
            } else {
                // Only the prefix arrived: its two address bits, nothing of an earlier frame.
                value = (m_bytes[0] & 6) << 7;
                nack = m_nack[0] != 0;
            }
            // cI2CFilter recognises a 10-bit address by these three digits and a NACK by the star.
            std::snprintf(text, sizeof text, "%03X%s", unsigned(value & 0x3FF), nack ? "*" : "");
            m_fTenBitShown = true;
            if (param)
                B::Put<int32_t>(param->Block(), P::kTenBitShown, 1);
        } else {
            // First byte A1 is shown as "A1" in mode 1 and as "50" otherwise.
            const unsigned value = mode == 1 ? m_bytes[0] : m_bytes[0] >> 1;
            std::snprintf(text, sizeof text, "%02X%s", value, m_nack[0] ? "*" : "");
        }
        r.m_cells[1] = QString::fromLatin1(text);
    }

    // A continuation has no address byte, so the direction comes from the first byte saved at the
    // split.
    const int rwBit = (m_fContinuation ? m_iFirstByte : m_bytes[0]) & 1;
    r.m_cells[2] = rwBit ? 2u : 3u;
    r.m_u8Flags = rwBit ? 2 : 3;

    // An address-only frame leaves the data and text cells empty.
    const int n = m_iCount - dataFrom;
    if (n > 0) {
        r.m_cells[3] = PAMakeDataCell2(m_bytes + dataFrom, m_nack + dataFrom, uint16_t(n));
        r.m_cells[4] = asciiOf(m_bytes + dataFrom, n);
    }
    if (!m_fContinuation)
        r.m_cells[6] = QString::fromLatin1(I2CAddressClassText(cls));

    if (m_uPendingEvent) {
        if (const char *text = I2CEventText(m_uPendingEvent)) {
            // Event 13 replaces the address class text and keeps the record's flags; the others go
            // to cell 5 and set the flags to 0.
            if (m_uPendingEvent == 13) {
                r.m_cells[6] = QString::fromLatin1(text);
            } else {
                r.m_cells[5] = QString::fromLatin1(text);
                r.m_u8Flags = 0;
            }
        }
        m_uPendingEvent = 0;
    }

    AddRecord(r);
    ++Counter();
    if (cI2CStat *stat = Stat())
        stat->m_iRecordNumber = int32_t(RecordCount());
}
