#pragma once
// The MDDI forward-link decoder: the bit clock recovered from the data-strobe pair (STB xor D0),
// the wake-up of 150 ones and 50 zeros, the sub-frame header found by its packet length of 20,
// then packet after packet: the length, the type and every field of the packet table, CRC fields
// checked. Each record is two codes at one position (a code word and a value word).

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <vector>

class ChangeBatch;
class ReportWriter;

namespace Mddi {

// Record kinds (bits 0-7 of the code word; bits 8-15 the value's width in bits, 16-31 its name).
enum Kind : uint32_t {
    kIdle = 0,
    kWakeUpStart = 1,
    kWakeUpEnd = 2,
    kPacketLength = 3,
    kPacketType = 4,
    kField = 5,
    kCrcGood = 6,
    kCrcError = 7,
};
constexpr uint32_t kIdleCode = 0x100;

inline uint32_t KindOf(uint32_t word) { return word & 0xFF; }
inline int WidthOf(uint32_t word) { return int((word >> 8) & 0xFF); }
inline int NameIndexOf(uint32_t word) { return int(word >> 16); }
inline uint32_t CodeWord(uint32_t kind, int width, int name)
{
    return kind | uint32_t(width & 0xFF) << 8 | uint32_t(name) << 16;
}

// The CRC of the link: CRC-16 0x8005 from 1, bytes least significant bit first, the result
// bit-reversed.
uint16_t LinkCrc(const uint8_t *bytes, size_t count);

// The bytes since the last CRC field; a check compares the last two (little-endian) with the
// CRC of the rest and empties the collector.
class MddiCrcCollector
{
public:
    MddiCrcCollector() { m_bytes.reserve(128); }
    void Push(uint8_t byte) { m_bytes.push_back(byte); }
    bool Check();
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

class MddiDecoder : public PluginDecoder
{
public:
    MddiDecoder();
    ~MddiDecoder() override;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published after a refused decode or one that left a store empty.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }

    // The mean symbol spacing over the last wake-up (kept for a reader, not used further).
    double BitPeriod() const { return m_bitPeriod; }

private:
    enum State { kStateWakeUp = 0, kStatePacketLength = 1, kStatePacketBody = 2, kStateEnd = 4 };

    bool readSymbol(int64_t *position, int *bit, bool strobeOnly);
    int onWakeUp();
    int onPacketLength();
    int onPacketBody();
    void emitPacketFields(int count, bool *endsLink);
    void record(uint32_t word, uint32_t value, int64_t position);
    void writeReportLines(ReportWriter &w, _PLUGINCFG *cfg);
    bool isShortFiller(int64_t record);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;  // decode range in samples
    int64_t m_position = 0;           // position of the last symbol read
    SampleCursor *m_cursor = nullptr; // the cursor of the current decode
    ChangeBatch *m_batch = nullptr;   // its changes, a batch at a time
    int32_t m_laneCount = 1;
    int32_t m_stb = 0, m_d0 = 0;      // capture channels
    ChangeBit m_stbBit, m_d0Bit;
    bool m_inverted = false;          // "MDDI D0 -": data levels read inverted
    int64_t m_progressDivisor = 0;    // 2 x ((end - start) div 1000)
    int64_t m_progressNext = 0;       // the next position whose progress may be higher
    MddiCrcCollector m_crc;
    double m_bitPeriod = 0;           // samples per symbol over the wake-up
    int32_t m_packetLength = 0;
    std::vector<uint8_t> m_bytes;     // the current packet's bytes after the length
    std::vector<int64_t> m_bytePositions;
    int32_t m_byteCount = 0;
    bool m_clock = false;             // last level of the derived clock
    bool m_searchMode = true;         // until the first packet length after a wake-up
    bool m_lastIdle = false;          // the last record written is an Idle record
};

} // namespace Mddi
