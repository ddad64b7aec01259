#pragma once
// The USB PD decoder object: the BMC-coded packets on the two CC lines, one record per field with
// its first sample. Per line the stages run preamble, ordered set, header, (extended header), data
// objects or chunk bytes, CRC-32, EOP; a line's records stay pending until its packet is complete
// and are then moved to the result stores in one piece.
//
// Record codes: one kind flag and its value bits.
//   0x80000000 Unknown  0x40000000 Idle  0x20000000 Preamble
//   0x10000000 + ordered set (0 SOP, 1 SOP', 2 SOP'', 3 SOP'_Debug, 4 SOP''_Debug, 5 Hard Reset,
//              6 Cable Reset)
//   0x08000000 + header   0x00400000 + extended header
//   0x04000000 + data-object half; the upper half adds 0x10000 and the object number x 0x20000
//   0x02000000 + CRC half (upper half + 0x10000); 0x00800000 + half when the CRC is wrong
//   0x00200000 + data byte (0x00300000 + byte: padding)   0x01000000 EOP

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

class UsbPdDecoder : public PluginDecoder
{
public:
    static constexpr uint32_t kUnknown = 0x80000000;
    static constexpr uint32_t kIdle = 0x40000000;
    static constexpr uint32_t kPreamble = 0x20000000;
    static constexpr uint32_t kOrderedSet = 0x10000000;
    static constexpr uint32_t kHeader = 0x08000000;
    static constexpr uint32_t kDataHalf = 0x04000000;
    static constexpr uint32_t kCrcHalf = 0x02000000;
    static constexpr uint32_t kEop = 0x01000000;
    static constexpr uint32_t kBadCrcHalf = 0x00800000;
    static constexpr uint32_t kExtendedHeader = 0x00400000;
    static constexpr uint32_t kDataByte = 0x00200000;
    static constexpr uint32_t kPadding = 0x00100000;
    static constexpr uint32_t kUpperHalf = 0x00010000;

    enum OrderedSet { kSop, kSopP, kSopPP, kSopPDebug, kSopPPDebug, kHardReset, kCableReset, kNoMatch };
    // K-codes as received (first bit = bit 0).
    static constexpr uint8_t kSync1 = 24, kSync2 = 17, kSync3 = 6, kRst1 = 7, kRst2 = 25, kEopCode = 13;

    // The ordered set of four K-codes: the first row with at least three equal in place, else kNoMatch.
    static int MatchOrderedSet(const uint8_t k[4]);
    // The nibble of a 4b5b data symbol; 0 for any other group.
    static uint8_t Decode5b4b(uint8_t code);
    // The 5-bit data symbol of a nibble.
    static uint8_t Encode4b5b(uint8_t nibble);
    // "SOP" .. "Cable Reset" by ordered-set number; "" for any other.
    static const char *OrderedSetName(uint32_t m);

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // A quiet pass returns the count without publishing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;

    // kbit/s, one entry per accepted preamble.
    const std::vector<double> &BitRates() const { return m_bitRates; }

private:
    using Record = std::pair<uint32_t, int64_t>;
    enum class Stage : uint8_t { kHunt, kOrderedSet, kHeader, kExtendedHeader, kData, kCrc, kEop };

    struct CcChannelState {
        Stage stage = Stage::kHunt;
        bool error = false;
        int64_t lastEdge = -1;     // the last edge taken (glitches are not)
        double ui = 0;             // samples per bit
        bool half = false;         // the first half of a one was seen
        int64_t bitStart = 0;      // where the bit being received began
        // Preamble search.
        int preambleBits = 0;
        int64_t preambleStart = 0;
        // The last 20 bits (newest in bit 19) with their starts, for the ordered set.
        uint32_t window = 0;
        int windowBits = 0;
        int64_t starts[20] = {};   // a ring: the next start goes to startsHead, the oldest is there
        int startsHead = 0;
        int searched = 0;          // bits looked at by the tolerant search
        // Field assembly.
        uint64_t symbols = 0;      // bits of the current field, first bit lowest
        int symbolBits = 0;
        int64_t fieldStart = 0;
        uint16_t header = 0;
        int objects = 0;           // Number of Data Objects
        bool extended = false;
        uint32_t dataSize = 0;
        int received = 0;          // objects or bytes so far
        int expected = 0;          // bytes of an extended message's chunk
        uint32_t crc = 0xFFFFFFFF; // the running register
        std::vector<Record> pending;
        uint32_t lastCode = kIdle;
    };

    void onEdge(int line, int64_t p);
    void onBit(int line, int bit, int64_t start, int64_t end);
    void huntBit(CcChannelState &s, int bit, int64_t start, int64_t end);
    void orderedSetBit(int line, CcChannelState &s, int64_t end);
    void fieldBit(int line, CcChannelState &s, int bit, int64_t start, int64_t end);
    void fail(CcChannelState &s);
    void write(CcChannelState &s, uint32_t code, int64_t position);
    void deliver(int line, int64_t idleAt);
    void restartLine(CcChannelState &s);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

public:
    // Ends the current report line and prepares the next detail line of the same item: same clock,
    // the header columns empty.
    static void NextDetailLine(ReportWriter &w);

private:

    _PLUGINCFG *m_cfg = nullptr;
    bool m_tolerant = true;
    int64_t m_timeout = 0;     // 50 µs in samples
    int64_t m_minUi = 0, m_maxUi = 0;
    CcChannelState m_line[2];
    std::vector<double> m_bitRates;
};
