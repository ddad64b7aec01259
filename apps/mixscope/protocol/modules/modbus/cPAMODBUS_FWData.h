#pragma once
// The Modbus module's reader of the capture words: the instrument's serial receivers hand one
// word per character on the Tx (request) and Rx (response) lines. The reader keeps up to 512
// characters per line, cuts frames at 4.5 character times of silence, tells requests from
// responses (by line, or on one shared line by alternation with a direction timeout) and lists
// each frame as one record, or several when its data is split into rows. RTU frames end in a
// CRC-16, ASCII frames (":" ... LRC CR LF) in an LRC.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

#include <cstdint>

class cMODBUSStat;
class QModelIndex;
template <typename T>
class jXListBase;

// The fields of one capture word (targets of the word layout).
struct MODBUSWordFields
{
    uint32_t character = 0;   // bits 15..0
    uint32_t valid = 0;       // bit 16: the word carries a complete character
    uint32_t flag17 = 0;      // bit 17: not used
    uint32_t brk = 0;         // bit 18: a break condition (ignored)
    uint32_t error = 0;       // bits 20..19: 1 parity error
    uint32_t line = 0;        // bit 21: 0 Tx, 1 Rx
    uint32_t extra = 0;       // bits 27..22: not used
};

// A data word of the receivers (the inverse of the layout; for tests, simulations and benches).
namespace MODBUSWord {
constexpr uint32_t kValid = 1u << 16, kBreak = 1u << 18, kRx = 1u << 21;
inline uint32_t Char(uint32_t value, int line = 0, int error = 0)
{
    return kValid | (value & 0xFFFFu) | (uint32_t(error & 3) << 19) | (line ? kRx : 0u);
}
} // namespace MODBUSWord

class cPAMODBUS_FWData : public cPAFWData
{
public:
    static constexpr int kMaxChars = 512;
    static constexpr uint8_t kTxStatus = 2, kRxStatus = 3;

    cPAMODBUS_FWData(PAProtocolSession *session, int columnCount);
    ~cPAMODBUS_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void StartCapture(int64_t length, bool waveform);
    void FlushFrames();
    void EmitFrame(int line);

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // Frame checks, on the complete frame.
    static bool CheckCrc(const uint8_t *bytes, int n);
    static bool CheckLrc(const uint8_t *chars, int n);
    static QString PrintableChar(uint32_t c);

    // Derived per-capture values (for tests).
    uint64_t CharTime() const { return m_u64CharTime; }
    uint64_t FrameGap() const { return m_u64FrameGap; }
    double CharGap() const { return m_dCharGap; }
    bool SingleLineMode() const { return m_bSingleLine; }
    QString LineLabel(int line) const { return m_labels[line & 1]; }
    int ColumnCount() const { return m_iColumns; }

    MODBUSWordFields m_w;

private:
    struct Line
    {
        uint8_t values[kMaxChars] = {};
        uint8_t errors[kMaxChars] = {};
        uint8_t gaps[kMaxChars] = {};
        uint64_t starts[kMaxChars] = {};
        int32_t count = 0;
        uint64_t lastTime = 0;
        PAReportRecord record;
        bool gapError = false;
        QString hex, ascii, parity, info;
        uint8_t pending = 0;
        int32_t rowBytes = 0;
    };

    cMODBUSStat *Stat() const;
    QString hexOf(uint32_t value, int digits) const;
    void formatRtuField(int kind);
    void formatAsciiField(int kind);
    void formatDataBytes(int first, int end);
    void appendDataByte(uint8_t x);
    void commitDataRow(bool emitRow);
    void clearLine(Line &l);

    int m_iColumns;
    Line m_lines[2];
    uint32_t m_uDataMask = 0xFF;
    bool m_bAscii = false;
    uint64_t m_u64CharTime = 0;
    uint64_t m_u64FrameGap = 0;
    double m_dCharGap = 0;
    bool m_bOverflow = false;
    bool m_bSingleLine = false;
    bool m_bExpectRequest = true;
    uint64_t m_u64DirectionTimeout = 0;
    uint64_t m_u64LastRecordTime = 0;
    int m_iCurrent = 0;
    QString m_labels[2];
    int m_iRowLength = 16;
    int m_iHexDigits = 2;
    bool m_bSingleDelimiter = false;
    bool m_bPairMode = false;
    uint32_t m_uDelimiter1 = 0;
    uint32_t m_uDelimiter2 = 0;
    bool m_bPending = false;
    QString m_fieldHex[4];
};

// The detail text of a record (the module's cell-text slot): for the first record of a frame
// its type, address and function lines, then the hex dump of the cell's bytes, in Courier.
QString FormatModbusDetail(const PAReportRecord *record, const QByteArray &raw);
void MODBUSGetCellText(PAProtocolSession *session, jXListBase<PAReportRecord> *store, uint32_t number,
                       const QByteArray &data, const QModelIndex &index, QString &out);
// The record type names 0 to 5; empty for any other index.
QString MODBUSRecordTypeName(PAProtocolSession *session, int type);
