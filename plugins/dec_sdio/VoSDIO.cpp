#include "plugins/dec_sdio/VoSDIO.h"

#include "plugins/dec_sdio/SdioSettings.h"

#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/engines/sdmmc/CmdTokenSearch.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdio {

uint32_t ResponseTypeAfter(int b)
{
    switch (b & 0x3F) {
    case 1: case 41: return kR3;
    case 3: return kR6;
    case 8: return kR7;
    case 2: case 9: case 10: return kR2;
    case 5: case 39: return kR4;
    case 6: case 28: case 29: case 38: case 48: return kR1b;
    case 40: return kR5;
    case 52: case 53: return kSdioR5;
    default: return kR1;
    }
}

namespace {

constexpr int kMaxCmdEdges = 500;
constexpr sdmmc::ClockWindow kTokenWindow{10000.0, 250e6};

bool longAfter(int byte0) { return byte0 == 0x42 || byte0 == 0x49 || byte0 == 0x4A; }

int bitOf(const uint8_t *d, int b) { return (d[b / 8] >> (7 - b % 8)) & 1; }

// The token's checks. An R4 (0x3F after CMD5) passes as it is; R2 carries the CRC7 of its
// 120-bit body; R3 has all-ones check bits; everything else its CRC7 over bits 0-39.
bool tokenPasses(const uint8_t *d, int bits, int previous)
{
    if (d[0] == 0x3F) {
        if (previous == 0x45)
            return true;
        if (bits == sdmmc::kLongToken) {
            uint8_t body[15];
            for (int i = 0; i < 15; ++i)
                body[i] = d[1 + i];
            if (CrcSdBus::Crc7(body, 15) != (d[16] >> 1))
                return false;
        } else if (d[5] != 0xFF) {
            return false;
        }
    } else {
        if (d[0] >= 0x80)
            return false;
        if (CrcSdBus::Crc7(d, 5) != (d[bits / 8 - 1] >> 1))
            return false;
    }
    return bitOf(d, bits - 1) == 1;
}

} // namespace

bool VoSDIO::RunDecode(_PLUGINCFG *cfg)
{
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    const SampleRange r = Range(cfg);
    m_sampleRate = int64_t(cfg->u64SampleRate);
    m_advanced = Options(cfg) & opt::kAdvReport;
    bool done = false;
    switch (Analysis(cfg)) {
    case mode::kSpi: done = decodeSpiBus(cfg, r.start, r.end); break;
    case mode::kCommand: done = decodeCommandBus(cfg, r.start, r.end); break;
    case mode::kData:
    case mode::kDataQuiet:
        // The data lines are not decoded yet: the CMD line's tokens stand in for them.
        done = decodeCommandBus(cfg, r.start, r.end);
        break;
    default:
        // Missing settings: Command analysis, stored as such for the next decode.
        cfg->wDecoderFlags = kMissingSettingsMode;
        Word(cfg, kColourWord) = kDefaultColours;
        Word(cfg, kOptionWord) = kDefaultOptions;
        Word(cfg, kRangeWord) = 0x20000u;
        done = decodeCommandBus(cfg, r.start, r.end);
        break;
    }
    // Settings older than the dialog's version 4 take the automatic phase and the later colours.
    const uint32_t version = Version(cfg);
    if (version == 1)
        Word(cfg, kRangeWord) = (Word(cfg, kRangeWord) & 0x3FFFFFFFu) | 0x40000000u;
    if (version <= 3)
        Word(cfg, kColourWord) = kLegacyColours;
    return done;
}

// ---- Command analysis ---------------------------------------------------------------------

namespace {

struct CommandWalk {
    CommandWalk(VoSDIO &decoder, int64_t sampleRate) : d(decoder), rate(sampleRate), pause(sampleRate / 100000) {}
    VoSDIO &d;
    int64_t rate;
    int64_t pause;                 // samples of a clock low phase that ends a token (10 us)
    bool open = false;
    std::vector<int64_t> cmdEdges, clkEdges;
    int previous = -1;             // first byte of the last stored token
    int direction = 0;             // 1 after a command, 2 after a response
    int64_t previousEnd = -1;
    int64_t lastRise = -1, lastFall = -1;

    void start(int64_t p, bool clockRise)
    {
        open = true;
        cmdEdges.clear();
        clkEdges.clear();
        cmdEdges.push_back(p);
        // The latest rising clock edge before this stop (lastRise is updated after the stop).
        clkEdges.push_back(lastRise >= 0 ? lastRise : p);
        if (clockRise)
            clkEdges.push_back(p);
    }

    void decode()
    {
        open = false;
        const int bits = longAfter(previous) ? sdmmc::kLongToken : sdmmc::kShortToken;
        const int bytes = bits / 8;
        sdmmc::CmdTokenEdges e;
        e.cmdEdges = cmdEdges.data();
        e.cmdEdgeCount = int(cmdEdges.size());
        e.clockEdges = clkEdges.data();
        e.clockEdgeCount = int(clkEdges.size());
        e.bits = bits;
        uint8_t data[sdmmc::kMaxTokenBytes] = {};
        bool passed = false;
        int tries = 0, reference = 1, offset = 0;
        static const int kPasses[3] = {1, 2, 0};
        for (int pass = 0; pass < 4 && !passed; ++pass) {
            const int steps = pass < 3 ? 21 : 1;
            reference = pass < 3 ? kPasses[pass] : 1;
            tries = 0;
            for (int j = 0; j < steps && !passed; ++j) {
                offset = pass < 3 ? sdmmc::AttemptOffset(j) : 0;
                ++tries;
                sdmmc::SampleCmdToken(e, reference, offset, data);
                passed = tokenPasses(data, bits, previous);
            }
        }
        const std::vector<int64_t> &c = clkEdges;
        if (!passed) {
            bool zeros = data[0] == 0, ones = data[0] == 0x7F;
            for (int i = 1; i < bytes; ++i) {
                zeros = zeros && data[i] == 0;
                ones = ones && data[i] == 0xFF;
            }
            if ((data[0] & 0x80) || zeros || ones)
                return;
        }
        const double period = double(c[47] - c[1]) / 46.0;
        const double hertz = period > 0 ? double(rate) / period : 0.0;
        if (!kTokenWindow.Holds(hertz))
            return;
        bool idle = bits == sdmmc::kShortToken && data[5] == 0x01;
        for (int i = 0; i < 5; ++i)
            idle = idle && data[i] == 0;
        if (idle)
            return;
        const bool response = data[0] < 0x40;
        const uint32_t kind = response ? kResponseByte : kCommandByte;
        const uint32_t gapKind = response ? (direction == 1 ? kGapNcr : 0u)
                                          : (direction == 1 ? kGapNcc : direction == 2 ? kGapNrc : 0u);
        const int n = int(c.size());
        const int64_t step = c[size_t(n - 1)] - c[size_t(n - 2)];
        auto edgeOf = [&](int b) {
            const int idx = reference + b;
            return idx < n ? c[size_t(idx)] : c[size_t(n - 1)] + int64_t(idx - (n - 1)) * step;
        };
        uint32_t gap = kGapUnknown;
        if (period > 0 && previousEnd >= 0) {
            const double g = std::floor(double(c[0] - previousEnd) / period);
            gap = uint32_t(std::clamp(g, 1.0, double(kGapUnknown)));
        }
        const uint32_t first = response ? (kResponse | ResponseTypeAfter(previous) << 8 | data[0])
                                        : (kCommand | data[0]);
        d.AddRecord(first, edgeOf(0));
        d.AddRecord(kind | kFrequencyField | sdmmc::EncodeFrequency(hertz) << 8 | data[1], edgeOf(8));
        d.AddRecord(kind | gapKind | data[2], edgeOf(16));
        for (int i = 3; i < bytes - 1; ++i)
            d.AddRecord(kind | data[i], edgeOf(8 * i));
        d.AddRecord(kCrcRecord | data[bytes - 1] | (passed ? 0u : kFailed), edgeOf(8 * (bytes - 1)));
        const int64_t end = edgeOf(bits - 1) + (c[47] - c[46]);
        d.AddRecord(gap, end);
        d.AddRecord(uint32_t(tries), end);
        d.AddRecord(uint32_t(offset), end + 1);
        d.AddRecord(uint32_t(int32_t(c[size_t(reference)] - cmdEdges[0])), end + 2);
        d.AddRecord(0, end + 3);
        direction = response ? 2 : 1;
        previous = data[0];
        previousEnd = end;
    }
};

} // namespace

bool VoSDIO::decodeCommandBus(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    const int32_t clk = cfg->iChannelMap[0], cmd = cfg->iChannelMap[1];
    SampleCursor cursor;
    if (!ChannelUsable(cfg, clk) || !ChannelUsable(cfg, cmd) || !cursor.Init(cfg, first, last))
        return false;
    cursor.ClearChannels();
    cursor.AddChannel(clk);
    cursor.AddChannel(cmd);
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(first, word))
        return false;
    CommandWalk walk(*this, m_sampleRate);
    walk.cmdEdges.reserve(kMaxCmdEdges);
    walk.clkEdges.reserve(sdmmc::kLongToken + 2);
    bool clkLevel = SampleCursor::Bit(word, clk), cmdLevel = SampleCursor::Bit(word, cmd);
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit clkBit(clk), cmdBit(cmd);
    ChangeBatch batch(cursor);
    const CursorChange *c = nullptr;
    int64_t p = first;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        const bool k = clkBit.In(*c), m = cmdBit.In(*c);
        const bool rise = k && !clkLevel, fall = !k && clkLevel;
        const bool cmdRise = m && !cmdLevel, cmdFall = !m && cmdLevel;
        clkLevel = k;
        cmdLevel = m;
        if (rise && walk.open && walk.lastFall >= 0 && p - walk.lastFall > walk.pause)
            walk.open = false; // the clock stopped inside the token
        if (walk.open && int(walk.cmdEdges.size()) >= kMaxCmdEdges)
            walk.open = false;
        if (!walk.open) {
            if (cmdFall)
                walk.start(p, rise);
        } else {
            if (cmdRise || cmdFall)
                walk.cmdEdges.push_back(p);
            if (rise)
                walk.clkEdges.push_back(p);
            const int bits = longAfter(walk.previous) ? sdmmc::kLongToken : sdmmc::kShortToken;
            if (int(walk.clkEdges.size()) > bits)
                walk.decode();
        }
        if (rise)
            walk.lastRise = p;
        if (fall)
            walk.lastFall = p;
    }
    if (Codes().Count() == 0 || Codes().Last() != kTokenEnd)
        AddRecord(0, last);
    return true;
}

} // namespace sdio

namespace sdio {

bool VoSDIO::decodeSpiBus(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    (void)cfg;
    (void)first;
    AddRecord(0, last);
    return true;
}

} // namespace sdio
