#pragma once
// The APML sideband decoder: SB-TSI and SB-RMI transactions on an SMBus-like two-wire bus (SCL,
// SDA). The bit engine finds START, repeated START and STOP, the address with its direction,
// acknowledge bits and data bytes; each segment (the bytes between two STARTs) is classified
// after it ends, so that every byte gets its role (command, count, word byte, data, PEC).
//
// The position store holds a leading 0 and then the end of every record: record i covers
// positions i to i+1.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class ReportWriter;
class SampleCursor;

// Record codes; "b" (bits 0-7) is the byte.
namespace ApmlRecordFlag {
constexpr uint32_t kUnknown = 0x00000000, kIdle = 0x00000200, kGap = 0xF0000000, kStart = 0x40000000,
                   kRepeatedStart = 0x00080000, kStop = 0x80000000, kAddress = 0x02000000, kWrite = 0x10000000,
                   kRead = 0x20000000, kAck = 0x00001000, kNack = 0x00002000, kCommand = 0x01000000,
                   kTsiFlag = 0x00400000, kRmiFlag = 0x00200000, kCount = 0x00800000, kCountMismatch = 0x200,
                   kWordLow = 0x00014000, kWordHigh = 0x00018000, kPec = 0x04000000, kPecFailed = 0x100,
                   kData = 0x00020000, kTsiData = 0x00100000, kWrData = 0x10000000, kRdData = 0x20000000,
                   kStatus = 0x20000800;
} // namespace ApmlRecordFlag

// The transaction kinds the STOP record carries in its low bits.
namespace ApmlTransactionKind {
constexpr uint32_t kUnclassified = 0, kCommandOnly = 1, kCommandByte = 2, kCommandWord = 3, kCommandCount = 4,
                   kQuickWrite = 535, kQuickRead = 539, kSendByte = 807, kReceiveByte = 811, kWriteByte = 887,
                   kWriteWord = 1159, kReadByte = 1041, kReadWord = 1313, kProcessCall = 1857, kBlockWrite = 1431,
                   kBlockRead = 1585, kBlockProcessCall = 2401;
} // namespace ApmlTransactionKind

// The SMBus PEC (CRC-8 x^8 + x^2 + x + 1) over all bytes but the last, compared with the last.
bool ApmlPecCheck(const uint8_t *bytes, size_t count);

class JxAPMLAnalysis : public PluginDecoder
{
public:
    ~JxAPMLAnalysis() override;

    // 1 when the walk finished, 0 when it was stopped or the host's data check refused it.
    int32_t Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);
    static bool LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg) != 0; }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // A stopped walk publishes nothing and reports no records.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg); }

    // Room of the transaction's PEC list; longer transactions get no PEC verdict.
    static constexpr size_t kPecBytes = 512;

private:
    struct PendingByte {
        uint8_t value;
        int64_t end;     // the clock that ends the byte
        uint32_t ack;    // its acknowledge record
        int64_t ackEnd;  // -1 while the acknowledge clock has not come
    };
    enum class State { kIdle, kAddress, kReadWrite, kAck, kData };

    bool DecodeBits(SampleCursor &cursor);
    void ClassifySegment(bool atStop);
    uint32_t dataCode(uint8_t value);
    void onStart(int64_t clock);
    void onStop(int64_t position);
    void onClock(int64_t clock, bool sda);
    void add(uint32_t code, int64_t end);
    void pushTx(uint8_t value);
    void leading();

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_start = 0, m_end = 0;
    int32_t m_scl = 0, m_sda = 1;
    bool m_eightBit = false, m_pecOn = false;

    State m_state = State::kIdle;
    int m_device = 0;
    bool m_pecFailed = false;
    bool m_leading = false;
    bool m_startPending = false;
    bool m_open = false, m_addressSeen = false;
    bool m_read = false;
    bool m_ackAfterAddress = false;
    uint32_t m_startCode = 0;
    int64_t m_startEnd = 0;
    int m_bits = 0;
    uint32_t m_shift = 0;
    uint32_t m_ackCode = 0;
    int64_t m_lastSdaFall = 0, m_lastSdaRise = 0;
    std::vector<uint8_t> m_txBytes;
    bool m_txOverflow = false;
    std::vector<PendingByte> m_segment;
    uint32_t m_kind = 0;
    int m_segments = 0;
    int m_roleless = 0;
};
