#pragma once
// The PROFIBUS module's reader of the capture words: the instrument's telegram receiver hands one
// word per received byte, with a start mark on the first word of a telegram, an end mark on the
// last and a hardware error code. The reader collects a telegram's bytes and lists it as one
// record per field (start delimiter, length bytes, addresses, function code, service access
// points, data units, check sequence, end delimiter), telling the statistics about every byte.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

#include <cstdint>
#include <vector>

class cProfiBusStat;

// The fields of one capture word (targets of the word layout).
struct ProfiBusWordFields
{
    uint32_t byte = 0;    // bits 7..0
    uint32_t end = 0;     // bit 8: the telegram ends with this word
    uint32_t start = 0;   // bit 9: a telegram starts with this word
    uint32_t valid = 0;   // bit 10: the word carries a received byte
    uint32_t error = 0;   // bits 13..11: hardware error code, 0 none
};

// A data word of the receiver (the inverse of the layout; for tests, simulations and benches).
namespace ProfiBusWord {
constexpr uint32_t kEnd = 1u << 8, kStart = 1u << 9, kValid = 1u << 10;
inline uint32_t Byte(uint8_t value) { return kValid | value; }
inline uint32_t Error(uint32_t code) { return (code & 7u) << 11; }
} // namespace ProfiBusWord

// The start delimiters of the telegram kinds.
namespace ProfiBusDelimiter {
constexpr uint8_t kSD1 = 0x10, kSD2 = 0x68, kSD3 = 0xA2, kSD4 = 0xDC, kSC = 0xE5;
} // namespace ProfiBusDelimiter

// The function-code texts by the code's low four bits; null when the table has no such row.
const char *ProfiBusRequestText(uint32_t low4);
const char *ProfiBusResponseText(uint32_t low4);

class cPAProfiBus_FWData : public cPAFWData
{
public:
    static constexpr int kMaxBytes = 255;
    static constexpr uint8_t kNormal = 15, kCheckFailed = 7, kHardwareError = 0;

    cPAProfiBus_FWData(PAProtocolSession *session, int columnCount);
    ~cPAProfiBus_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void BeginDecode(int64_t length, bool keepLevels);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The text of a function code (empty when not found) and its direction note ("Request",
    // "Response" or empty).
    static QString FunctionText(uint8_t fc);
    static QString DirectionNote(uint8_t fc);
    static QString ErrorText(uint32_t code);

    int ColumnCount() const { return m_iColumns; }
    int Length() const { return m_iLength; }

    ProfiBusWordFields m_w;

private:
    struct Row
    {
        int index;
        QString label;   // empty: the bare byte
        QString info;
        uint8_t status;
    };

    cProfiBusStat *Stat() const;
    void buildSD1(std::vector<Row> &rows) const;
    void buildSD2(std::vector<Row> &rows) const;
    void buildSD3(std::vector<Row> &rows) const;
    void buildSD4(std::vector<Row> &rows) const;
    QString addressText(int sa, int da, int fc) const;
    void fillRow(const Row &row);
    void appendRow();

    int m_iColumns;
    bool m_bStarted = false;
    bool m_bEnded = false;
    uint8_t m_uFirst = 0;
    int m_iLength = 0;
    uint8_t m_bytes[kMaxBytes] = {};
    uint64_t m_times[kMaxBytes + 1] = {};
    uint64_t m_u64ByteTime = 0;
    QString m_errorText;
    PAReportRecord m_record;
};
