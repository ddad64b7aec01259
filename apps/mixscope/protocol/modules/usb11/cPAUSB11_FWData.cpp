/*
 * Rebuilds USB packets from capture words and writes one record per packet. ParseWord collects the
 * bytes between a start and an end flag, and EmitRecord looks up the PID and lets writeToken or
 * writeData fill the cells. State carried from packet to packet, namely the previous PID, the
 * request tag and a data counter, goes into each data cell so that the detail view can name
 * descriptor fields. PrepareCapture has to run before the words of a new capture.
 */
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/RunProtocolDecode.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Stat.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

using jx::pa::Usb11Op;

namespace {

constexpr uint8_t kSetupPid = 0x2D, kSofPid = 0xA5;
// One past the record types 0 to 9; used for packets whose PID is unknown.
constexpr int kInvalidType = 10;

uint8_t reverse8(uint8_t v)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = uint8_t(r << 1 | ((v >> i) & 1));
    return r;
}

// The five bits above bit 2, the first on the line becoming the most significant.
uint8_t crc5Of(uint8_t byte2)
{
    // The low three bits still belong to the endpoint or frame number. For 0x10 the shift leaves
    // 00010, which reversed is 01000, shown as 08.
    const uint8_t v = byte2 >> 3;
    uint8_t r = 0;
    for (int i = 0; i < 5; ++i)
        r = uint8_t(r << 1 | ((v >> i) & 1));
    return r;
}

} // namespace

QString USB11RecordTypeName(PAProtocolSession *, int type) { return jx::pa::TableText(jx::pa::Usb11PidNames, type); }

cPAUSB11_FWData::cPAUSB11_FWData(PAProtocolSession *session, int columnCount)
    : cPAFWData(session), m_iColumns(columnCount)
{
    // Each row gives the target, its top bit and its width: the byte is bits 7 to 0 and the code
    // bits 13 to 11. The null row ends the list.
    const CaptureWordField layout[] = {{&m_end, 8, 1, 0, 0},     {&m_start, 9, 1, 0, 0},   {&m_present, 10, 1, 0, 0},
                                       {&m_byte, 7, 8, 0, 0},    {&m_common, 27, 14, 0, 0}, {&m_code, 13, 3, 0, 0},
                                       {nullptr, 0, 0, 0, 0}};
    SetWordLayout(layout);
}

cPAUSB11_FWData::~cPAUSB11_FWData() = default;

cUSB11Stat *cPAUSB11_FWData::Stat() const
{
    return Session() ? static_cast<cUSB11Stat *>(Session()->m_pStat.get()) : nullptr;
}

void cPAUSB11_FWData::refreshRecordCount()
{
    if (cUSB11Stat *s = Stat())
        s->m_iRecordCount = int32_t(RecordCount());
}

void cPAUSB11_FWData::PrepareCapture(int64_t length, bool waveform)
{
    Prepare(length, waveform, 14, true);
    refreshRecordCount();
    m_bInPacket = m_bEndSeen = false;
    m_u8LastPid = 0;
    m_u8DataCounter = 0;
    // A packet left unfinished by the last capture would otherwise be written into this one.
    m_iCount = 0;
    m_errorText.clear();
}

bool cPAUSB11_FWData::ParseWord()
{
    const uint8_t d = uint8_t(m_byte);
    if (m_start) {
        // A new start while bytes are pending means the last packet never saw its end; it is still
        // written, with its own start time, before that time is replaced.
        if (m_iCount > 0) {
            EmitRecord();
            m_iCount = 0;
        }
        m_bInPacket = true;
        m_bEndSeen = false;
        m_errorText.clear();
        m_u64Start = Time();
    }
    // Tested after the start, which clears the flag, so one word can both open and close a packet.
    if (m_bInPacket && m_end)
        m_bEndSeen = true;
    // The first error of a packet is kept. Codes 0, 6 and 7 set no text.
    if (m_code != 0 && m_code < 6 && m_errorText.isEmpty())
        m_errorText = jx::pa::TableText(jx::pa::Usb11ErrorNames, int(m_code));
    // Checked before a byte is stored, so the index stays inside the buffer. The overlong packet
    // is dropped without a record.
    if (m_iCount >= kMaxBytes) {
        m_bInPacket = m_bEndSeen = false;
        m_iCount = 0;
        return false;
    }
    if (!m_bInPacket)
        return true;
    cUSB11Stat *stat = Stat();
    if (m_present) {
        if (m_iCount == 0) {
            if (stat)
                stat->CountPid(d);
            m_u8Pid = d;
        } else if (stat) {
            stat->CountByte();
        }
        m_bytes[m_iCount++] = d;
    }
    // Comes after the store because the end word may carry the last byte itself.
    if (m_bEndSeen) {
        EmitRecord();
        if (stat)
            stat->CountPacket(m_u8Pid);
        m_bInPacket = m_bEndSeen = false;
        m_iCount = 0;
    }
    return true;
}

void cPAUSB11_FWData::writeToken(PAReportRecord &r, bool sof) const
{
    // Bytes a cut packet lacks read as 0.
    const uint8_t b1 = m_iCount > 1 ? m_bytes[1] : 0, b2 = m_iCount > 2 ? m_bytes[2] : 0;
    char text[48];
    if (sof) {
        // Eleven bits of frame number: bytes 34 12 give 1234 hex, masked to 234 hex, shown as 564.
        std::snprintf(text, sizeof text, "Frame No.:%d;CRC5:%02X", int(((b2 << 8) | b1) & 0x7FF), unsigned(crc5Of(b2)));
    } else {
        r.m_cells[1] = int(b1 & 0x7F);
        // The endpoint straddles two bytes: 83 02 gives address 3 and endpoint 4 | 1 = 5.
        r.m_cells[2] = int(((b2 << 1) & 0x0F) | (b1 >> 7));
        std::snprintf(text, sizeof text, "CRC5:%02X", unsigned(crc5Of(b2)));
    }
    r.m_cells[5] = QString::fromLatin1(text);
}

void cPAUSB11_FWData::writeData(PAReportRecord &r)
{
    const int n = m_iCount;
    uint16_t crc = 0;
    // The count covers the PID, the payload and two CRC bytes, so 4 means one payload byte.
    // Shorter packets get no data cell, show CRC 0000 and leave the counter alone.
    if (n >= 4) {
        crc = uint16_t(reverse8(m_bytes[n - 2]) << 8 | reverse8(m_bytes[n - 1]));
        // A data packet after a SETUP token carries the request: its bRequest and descriptor
        // type tag the data packets that follow. The tag holds four bits of the type: a class
        // type (HID 21h, report 22h ...) keeps 0 there, so its bytes are not read as the
        // standard descriptor its low bits would name.
        if (m_u8LastPid == kSetupPid) {
            // With the PID at 0, index 2 is bRequest and index 4 the high byte of wValue: 06 and
            // 01 give tag 61, while 06 and 22 give 60.
            const uint8_t b2 = n > 2 ? m_bytes[2] : 0, b4 = n > 4 ? m_bytes[4] : 0;
            m_u8Tag = uint8_t((b2 << 4) | (b4 < 0x10 ? b4 : 0));
            m_u8DataCounter = 0;
        }
        const int L = n - 3;
        QByteArray cell;
        cell.reserve(6 + L);
        // Bytes 1 to 4 of this header have the layout of the info word in USB11DetailText, highest
        // byte first; both must change together.
        cell.append(char(3));
        cell.append(char(m_u8Tag));
        cell.append(char(m_u8LastPid));
        cell.append(char(((L >> 8) & 0x0F) | (m_u8DataCounter << 4)));
        cell.append(char(L & 0xFF));
        cell.append(PAMakeDataCell(m_bytes + 1, uint16_t(L)));
        r.m_cells[3] = cell;
        // Counted after use: the request itself is slice 0 and the next data packet slice 1.
        ++m_u8DataCounter;
    }
    char text[24];
    std::snprintf(text, sizeof text, "CRC16:%04X%s", unsigned(crc), "");
    r.m_cells[5] = QString::fromLatin1(text);
}

void cPAUSB11_FWData::EmitRecord()
{
    if (m_iCount <= 0)
        return;
    PAReportRecord r;
    r.m_u64Time = m_u64Start;
    r.m_u8Flags = 15;
    const int p = jx::pa::FindUsb11Pid(m_bytes[0]);
    if (p >= 0) {
        r.m_cells[0] = p;
        switch (jx::pa::Usb11Pids[p].parse) {
        case Usb11Op::Usb11ParseToken: writeToken(r, m_bytes[0] == kSofPid); break;
        case Usb11Op::Usb11ParseData: writeData(r); break;
        default: break;
        }
        // Set after the cells are written, since writeData needs the PID of the packet before. An
        // unknown PID leaves it unchanged.
        m_u8LastPid = uint8_t(jx::pa::Usb11Pids[p].pid);
    } else {
        r.m_cells[0] = kInvalidType;
    }
    r.m_cells[4] = m_errorText;
    if (!m_errorText.isEmpty())
        r.m_u8Flags = 0;
    AddRecord(r);
    ++Counter();
    refreshRecordCount();
}

int cPAUSB11_FWData::RunProtocolDecode(PAProtocolSession *s, const uint8_t *data, int64_t length, int phase)
{
    // The leading :: selects the shared template, which the member of the same name would
    // otherwise hide.
    return ::RunProtocolDecode<cPAUSB11_FWData>(s, data, length, phase);
}
