#pragma once
// The USB 1.1 module's reader of the capture words: the instrument recovers the bytes of the D+
// and D- lines itself, finds packet starts and ends and checks PID, CRC5, CRC16, end of packet
// and bit stuffing, and hands one word per event. The reader collects the bytes of a packet and
// writes one record per packet, its cells by the PID; a data packet's payload goes into a data
// cell whose header carries the control-transfer tag the detail text decodes requests and
// descriptors by.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

#include <cstdint>

class cUSB11Stat;
class QModelIndex;
template <typename T>
class jXListBase;

// The receiver's data word (the inverse of the layout; for tests, simulations and benches).
namespace USB11Word {
constexpr uint32_t kEnd = 1u << 8, kStart = 1u << 9, kByte = 1u << 10;
inline uint32_t Byte(uint8_t value, bool start = false, bool end = false, int error = 0)
{
    return kByte | value | (start ? kStart : 0u) | (end ? kEnd : 0u) | (uint32_t(error & 7) << 11);
}
// An event without a byte (a packet end the firmware reports after the last byte, an error).
inline uint32_t Event(bool start, bool end, int error = 0)
{
    return (start ? kStart : 0u) | (end ? kEnd : 0u) | (uint32_t(error & 7) << 11);
}
} // namespace USB11Word

class cPAUSB11_FWData : public cPAFWData
{
public:
    static constexpr int kMaxBytes = 1024;

    cPAUSB11_FWData(PAProtocolSession *session, int columnCount);
    ~cPAUSB11_FWData() override;

    // False for the word that overflows a packet (the packet is dropped), else true.
    bool ParseWord() override;
    // Writes the record of the collected packet (nothing without bytes).
    void EmitRecord() override;

    void PrepareCapture(int64_t length, bool waveform);
    // The run slot's names for the capture start.
    void StartCapture(int64_t length, bool waveform) { PrepareCapture(length, waveform); }

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    int ColumnCount() const { return m_iColumns; }
    uint8_t Tag() const { return m_u8Tag; }
    uint8_t LastPid() const { return m_u8LastPid; }

    // The fields of the current capture word.
    uint32_t m_end = 0, m_start = 0, m_present = 0, m_byte = 0, m_common = 0, m_code = 0;

private:
    cUSB11Stat *Stat() const;
    void refreshRecordCount();
    void writeToken(PAReportRecord &r, bool sof) const;
    void writeData(PAReportRecord &r);

    int m_iColumns;
    uint8_t m_bytes[kMaxBytes] = {};
    int32_t m_iCount = 0;
    bool m_bInPacket = false, m_bEndSeen = false;
    uint64_t m_u64Start = 0;
    QString m_errorText;   // the first error of the packet
    uint8_t m_u8Pid = 0;
    uint8_t m_u8LastPid = 0;
    uint8_t m_u8Tag = 0;
    uint8_t m_u8DataCounter = 0;
};

// "SOF(Token)" ... "PRE(Special)", "Invalid PID!!", "EOP" for 0 to 11; empty otherwise.
QString USB11RecordTypeName(PAProtocolSession *session, int type);
// The detail text of a data cell (the module's cell-text slot): the request of a SETUP stage or
// the fields of a descriptor, then the hex dump, as Courier HTML.
QString USB11DetailText(uint32_t info, const QByteArray &payload);
void USB11GetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                      const QByteArray &data, const QModelIndex &index, QString &out);
