#include "plugins/dec_mmc/VoMMC.h"

#include "plugins/dec_mmc/MmcSettings.h"

#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/engines/sdmmc/CmdTokenSearch.h"
#include "plugins/framework/engines/sdmmc/DataLinePhaseSearch.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace mmc {

uint32_t ResponseTypeAfter(int b)
{
    switch (b) {
    case 0x41: return kR3;
    case 0x42: case 0x49: case 0x4A: return kR2;
    case 0x45: case 0x46: case 0x5C: case 0x5D: case 0x66: case 0x70: return kR1b;
    case 0x67: return kR4;
    case 0x68: return kR5;
    default: return kR1;
    }
}

namespace {

constexpr int kMaxCmdEdges = 500;
constexpr int kMaxLineEdges = 8192;
constexpr sdmmc::ClockWindow kCommandWindow{5000.0, 320e6};
constexpr sdmmc::ClockWindow kDataWindow{10000.0, 250e6};
constexpr sdmmc::ClockWindow kNoClockWindow{10000.0, 320e6};

enum LineState { kDisabled = 0, kIdle = 1, kReceiving = 2, kAwaitToken = 3, kSampling = 4, kBusyWatch = 5,
                 kAwaitDsFall = 7, kBootAckTiming = 100 };

struct Line {
    int state = kIdle;
    std::vector<int64_t> edges;      // the line's edges in the block, [0] the start bit
    std::vector<int64_t> rise, fall; // sampling clock edges, [0] sample 1 (the start bit)
    std::vector<uint8_t> riseBits, fallBits; // the line's level at each, once the block is read
    int64_t start = 0;               // block start position
    bool fallingStart = false;
    int64_t lastFall = -1;           // the line's last falling edge
    bool checked = false, riseError = false, fallError = false;
    int riseDelay = 0, fallDelay = 0;
    // CRC status / boot acknowledge sampling
    int tokenSamples = 0, tokenValue = 0;
    int64_t tokenFirst = 0;
    bool bootAckToken = false;
    // BUSY watch
    int watchClocks = 0;
    void Reset()
    {
        edges.clear();
        rise.clear();
        fall.clear();
        riseBits.clear();
        fallBits.clear();
        checked = riseError = fallError = false;
        riseDelay = fallDelay = 0;
        fallingStart = false;
    }
};

struct TokenInfo {
    bool passed = false;
    int bytes = 6;
    uint8_t data[17] = {};
};

// The data-bus and command-line walk of one decode.
class Walk
{
public:
    Walk(VoMMC &d, _PLUGINCFG *cfg) : m_d(d), m_cfg(cfg) {}
    bool Run(int64_t first, int64_t last);

private:
    bool level(const uint8_t *w, int slot) const { return SampleCursor::Bit(w, m_ch[slot]); }
    void add(uint32_t code, int64_t position) { m_d.AddRecord(code, position); }

    // Command line
    void cmdChange(int64_t p);
    void decodeToken();
    void storeToken(const sdmmc::CmdTokenMatch &m, int64_t edge0, int64_t end, double period,
                    const std::vector<int64_t> &sampleAt);
    void trackBus(const uint8_t *data, bool error);

    // Data bus
    int blockClocks() const;
    int activeLines() const { return m_threePin ? 1 : (m_bootMode ? m_bootWidth : m_width); }
    bool wideStart() const { return m_layoutClocks() <= 512; }
    int m_layoutClocks() const;
    void dataChange(int64_t p);
    void idleAll(bool keepDat0 = false);
    void checkLine(Line &l);
    void emitBlock(int64_t p, int cutBytes = -1);
    int bitAt(const Line &l, const std::vector<int64_t> &samples, int k) const;
    void readLevels(Line &l);
    void packLevels(const std::vector<int64_t> Line::*list, int lanes, std::vector<uint8_t> &bus) const;

    VoMMC &m_d;
    _PLUGINCFG *m_cfg;
    int32_t m_ch[kChannelSlots] = {};
    int64_t m_rate = 0;
    uint32_t m_opt = 0;
    bool m_dataMode = false, m_storeData = false, m_threePin = false, m_ds = false, m_auto = false;

    // Levels and edges of this change
    bool m_clk = false, m_cmd = true, m_dsLevel = false;
    bool m_clkRise = false, m_clkFall = false, m_cmdRise = false, m_cmdFall = false, m_dsRise = false, m_dsFall = false;
    // DAT0-DAT7 as bit masks (bit i = DAT i): the levels, and the lines that rose and fell at
    // this change.
    unsigned m_datMask = 0xFF, m_datRiseMask = 0, m_datFallMask = 0;
    bool dat(int i) const { return (m_datMask >> i) & 1; }
    bool datFall(int i) const { return (m_datFallMask >> i) & 1; }
    int64_t m_lastClkRise = -1, m_prevClkRise = -1, m_lastClkFall = -1;

    // Command token
    bool m_collecting = false;
    int64_t m_start = 0;
    std::vector<int64_t> m_cmdEdges, m_clkEdges;
    int m_lastByte0 = -1;
    int64_t m_lastEnd = 0;
    int m_lastKind = 0; // 0 none, 1 command, 2 response
    bool m_anyToken = false;
    int64_t m_pauseLimit = 0;

    // Bus configuration
    int m_width = 1;
    bool m_ddr = false;
    int m_bootWidth = 1;
    bool m_bootDdr = false;
    bool m_bootMode = false, m_bootOperation = false;
    bool m_replay = false;
    uint32_t m_mark = 0;
    int m_blockNumber = 1;
    int m_expected = 0;
    bool m_busyEnded = false;
    bool m_armed = false, m_firstClock = false;
    int m_step = 0;
    Line m_lines[8];
    int64_t m_busyStart = -1, m_busyIndex = -1;
    bool m_dsSeen = false;
    int m_bootAckClocks = 0;
    int64_t m_bootAckFirst = 0;
    bool m_extCsdBlock = false;
    bool m_linesDisabled = false;
    // emitBlock's packed bus levels and block bytes, kept from block to block
    std::vector<uint8_t> m_riseBus, m_fallBus, m_block;
};

int Walk::m_layoutClocks() const
{
    const int w = m_bootMode ? m_bootWidth : m_width;
    const bool ddr = (m_bootMode ? m_bootDdr : m_ddr) && w != 1;
    if (w == 8)
        return ddr ? 256 : 512;
    if (w == 4)
        return ddr ? 512 : 1024;
    return 4096;
}

int Walk::blockClocks() const
{
    const int c = m_layoutClocks();
    if (m_bootMode)
        return (512 / ((m_bootDdr && m_bootWidth != 1) ? 2 : 1)) * (8 / m_bootWidth);
    switch (m_lastByte0) {
    case 0x40: return 1024;
    case 0x15: return (c == 1024 || c == 512) ? 128 : c;
    case 0x1A: case 0x1B: return 16;
    case 0x1F: return c == 4096 ? 64 : c == 1024 ? 16 : c == 512 ? 8 : 4;
    default: return c;
    }
}

void Walk::idleAll(bool keepDat0)
{
    for (int i = 0; i < 8; ++i) {
        if (keepDat0 && i == 0)
            continue;
        if (m_lines[i].state != kDisabled || !m_linesDisabled)
            m_lines[i].state = kIdle;
        m_lines[i].Reset();
    }
}

bool Walk::Run(int64_t first, int64_t last)
{
    for (int s = 0; s < kChannelSlots; ++s) {
        const int32_t c = m_cfg->iChannelMap[s];
        m_ch[s] = c >= 0 && c < 128 ? c : 0;
    }
    m_rate = int64_t(m_cfg->u64SampleRate);
    m_opt = Options(m_cfg);
    m_dataMode = Mode(m_cfg) & mode::kData;
    m_storeData = m_dataMode && (m_opt & opt::kData);
    m_threePin = m_opt & opt::kThreePin;
    m_ds = m_dataMode && (m_opt & opt::kDs);
    m_auto = m_opt & opt::kAutoPhase;
    m_pauseLimit = m_rate / (m_dataMode ? 100000 : 5000);
    m_step = sdmmc::StepOf2500Picoseconds(uint64_t(std::max<int64_t>(m_rate, 0)));
    const uint16_t md = Mode(m_cfg);
    m_width = (md & mode::kWidth8) ? 8 : (md & mode::kWidth4) ? 4 : 1;
    m_ddr = m_opt & opt::kDdr;
    const uint32_t boot = Word(m_cfg, kBootWord);
    m_bootDdr = boot & 1;
    m_bootWidth = ((boot >> 1) & 3) == 1 ? 4 : ((boot >> 1) & 3) == 2 ? 8 : 1;
    m_armed = m_dataMode && !(m_opt & opt::kNoBootAck);
    m_cmdEdges.reserve(kMaxCmdEdges);
    m_clkEdges.reserve(140);

    SampleCursor cursor;
    if (!cursor.Init(m_cfg, first, last))
        return false;
    const int channels = m_dataMode ? (m_ds ? 11 : 10) : (m_threePin ? 3 : 2);
    cursor.ClearChannels();
    for (int s = 0; s < channels; ++s)
        cursor.AddChannel(m_ch[s]);
    if (cursor.EstimateBitPeriod(m_ch[kSlotClk], std::max<int64_t>(m_rate, 1)) <= 0)
        return false;
    uint8_t word[16] = {};
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    if (!cursor.Seek(first, word))
        return false;
    if (m_dataMode)
        add(kSeparator, 0);
    m_clk = level(word, kSlotClk);
    m_cmd = level(word, kSlotCmd);
    for (int i = 0; i < 8; ++i)
        m_datMask = (m_datMask & ~(1u << i)) | unsigned(m_dataMode ? level(word, kSlotDat0 + i) : true) << i;
    m_dsLevel = m_ds ? level(word, kSlotDs) : false;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    // The watched lines located once; the changes come a batch at a time.
    const ChangeBit clkBit(m_ch[kSlotClk]), cmdBit(m_ch[kSlotCmd]), dsBit(m_ch[kSlotDs]);
    ChangeBit datBit[8];
    for (int i = 0; i < 8; ++i)
        datBit[i] = ChangeBit(m_ch[kSlotDat0 + i]);
    // DAT0-DAT7 on eight neighbouring channels of one half of the word (the usual cabling) are
    // read as one byte of it.
    const int dat0 = m_ch[kSlotDat0];
    bool datByte = (dat0 >> 6) == ((dat0 + 7) >> 6);
    for (int i = 1; i < 8; ++i)
        datByte = datByte && m_ch[kSlotDat0 + i] == dat0 + i;
    const bool datHigh = dat0 >= 64;
    const int datShift = dat0 & 63;
    ChangeBatch batch(cursor);
    const CursorChange *c = nullptr;
    int64_t p = first;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        const bool clk = clkBit.In(*c), cmd = cmdBit.In(*c);
        m_clkRise = clk && !m_clk;
        m_clkFall = !clk && m_clk;
        m_cmdRise = cmd && !m_cmd;
        m_cmdFall = !cmd && m_cmd;
        m_clk = clk;
        m_cmd = cmd;
        if (m_dataMode) {
            unsigned v = 0;
            if (datByte)
                v = unsigned(((datHigh ? c->high : c->low) >> datShift) & 0xFFu);
            else
                for (int i = 0; i < 8; ++i)
                    v |= unsigned(datBit[i].In(*c)) << i;
            if (m_threePin)
                v |= 0xFEu; // only DAT0 is cabled; the others count as constant 1
            m_datRiseMask = v & ~m_datMask;
            m_datFallMask = ~v & m_datMask & 0xFFu;
            m_datMask = v;
            for (unsigned f = m_datFallMask; f != 0; f &= f - 1)
                m_lines[__builtin_ctz(f)].lastFall = p;
            if (m_ds) {
                const bool ds = dsBit.In(*c);
                m_dsRise = ds && !m_dsLevel;
                m_dsFall = !ds && m_dsLevel;
                m_dsLevel = ds;
            }
            dataChange(p);
        }
        cmdChange(p);
        if (m_clkRise) {
            m_prevClkRise = m_lastClkRise;
            m_lastClkRise = p;
        }
        if (m_clkFall)
            m_lastClkFall = p;
    }
    if (m_busyIndex >= 0) {
        // A BUSY still open at the end keeps the code without a duration.
        m_busyIndex = -1;
    }
    return true;
}

// ---- Command line -------------------------------------------------------------------------

void Walk::cmdChange(int64_t p)
{
    if (!m_collecting) {
        if (!m_cmdFall)
            return;
        m_collecting = true;
        m_start = p;
        m_cmdEdges.clear();
        m_clkEdges.clear();
        m_cmdEdges.push_back(p);
        // Edge 0: the last clock rise before the start; a rise on this very sample is edge 1.
        m_clkEdges.push_back(m_lastClkRise >= 0 ? m_lastClkRise : p);
        if (m_clkRise)
            m_clkEdges.push_back(p);
        return;
    }
    if (m_cmdRise || m_cmdFall) {
        if (int(m_cmdEdges.size()) >= kMaxCmdEdges - 1) {
            m_collecting = false; // too many edges for a token
            return;
        }
        m_cmdEdges.push_back(p);
    }
    if (m_clkRise) {
        if (m_lastClkFall >= 0 && p - m_lastClkFall > m_pauseLimit) {
            m_collecting = false; // the clock paused inside the token
            if (m_cmdFall) {
                cmdChange(p);
            }
            return;
        }
        m_clkEdges.push_back(p);
    }
    const int bits = (m_lastByte0 == 0x42 || m_lastByte0 == 0x49 || m_lastByte0 == 0x4A) ? sdmmc::kLongToken
                                                                                          : sdmmc::kShortToken;
    if (int(m_clkEdges.size()) > bits)
        decodeToken();
}

void Walk::decodeToken()
{
    m_collecting = false;
    const int bits = (m_lastByte0 == 0x42 || m_lastByte0 == 0x49 || m_lastByte0 == 0x4A) ? sdmmc::kLongToken
                                                                                          : sdmmc::kShortToken;
    sdmmc::CmdTokenEdges e;
    e.cmdEdges = m_cmdEdges.data();
    e.cmdEdgeCount = int(m_cmdEdges.size());
    e.clockEdges = m_clkEdges.data();
    e.clockEdgeCount = int(m_clkEdges.size());
    e.bits = bits;
    const sdmmc::CmdTokenMatch m = sdmmc::SearchCmdToken(e);
    const std::vector<int64_t> &c = m_clkEdges;
    const double period = double(c[47] - c[0]) / 47.0;
    if (!(period > 0))
        return;
    const double f = double(m_rate) / period;
    if (!(m_dataMode ? kDataWindow : kCommandWindow).Holds(f))
        return;
    const uint8_t *d = m.data;
    if (!m.passed) {
        bool zeros = true, ones = d[0] == 0x7F;
        for (int i = 0; i < 6; ++i)
            zeros = zeros && d[i] == 0;
        for (int i = 1; i < 6; ++i)
            ones = ones && d[i] == 0xFF;
        if ((d[0] & 0x80) || zeros || ones)
            return;
    }
    bool idlePattern = bits == 48 && d[5] == 0x01;
    for (int i = 0; i < 5; ++i)
        idlePattern = idlePattern && d[i] == 0;
    if (idlePattern) {
        if (!m_dataMode)
            return;
        if (!m_anyToken) {
            // Lines held low before the card answers: nothing on the data lines means data.
            for (Line &l : m_lines) {
                l.state = kDisabled;
                l.Reset();
            }
            m_linesDisabled = true;
            return;
        }
    }
    // Sampling instants of the bits, for the byte records' positions.
    std::vector<int64_t> at(static_cast<size_t>(bits));
    const int n = int(c.size());
    const int64_t last = c[size_t(n - 1)], step = n >= 2 ? c[size_t(n - 1)] - c[size_t(n - 2)] : 1;
    for (int b = 0; b < bits; ++b) {
        const int idx = m.reference + b;
        at[size_t(b)] = (idx < n ? c[size_t(idx)] : last + int64_t(idx - (n - 1)) * step) + m.offset;
    }
    const int endIdx = m.reference + bits - 1;
    const int64_t endEdge = endIdx < n ? c[size_t(endIdx)] : last + int64_t(endIdx - (n - 1)) * step;
    const int64_t end = endEdge + (c[47] - c[46]);
    storeToken(m, c[0], end, period, at);
    m_anyToken = true;
    trackBus(d, !m.passed);
}

void Walk::storeToken(const sdmmc::CmdTokenMatch &m, int64_t edge0, int64_t end, double period,
                      const std::vector<int64_t> &at)
{
    const uint8_t *d = m.data;
    const int bytes = m.bytes;
    const bool command = d[0] >= 0x40;
    const bool store = !m_storeData;
    const double f = double(m_rate) / period;
    if (store) {
        uint32_t first;
        if (command) {
            first = kCommand + d[0];
            if (d[0] == 0x40) {
                if (d[1] == 0xFF || d[2] == 0xFF || d[3] == 0xFF || d[4] == 0xFA)
                    first += 0x200;
                else if (d[1] == 0xF0 || d[2] == 0xF0 || d[3] == 0xF0 || d[4] == 0xF0)
                    first += 0x100;
            }
        } else {
            first = kResponse + (ResponseTypeAfter(m_lastByte0) << 8) + d[0];
        }
        uint32_t timing = 0;
        if (command && m_lastKind == 1)
            timing = 0xA;
        else if (command && m_lastKind == 2)
            timing = 0xB;
        else if (!command && m_lastKind == 1)
            timing = 0xD;
        add(first, m_start);
        add(kPayload + kFrequencyField + (sdmmc::EncodeFrequency(f) << 8) + d[1], at[8]);
        add(kPayload + (timing << 20) + d[2], at[16]);
        for (int i = 3; i < bytes - 1; ++i)
            add(kPayload + d[i], at[size_t(8 * i)]);
        add(kCheck + d[bytes - 1] + (m.passed ? 0 : kErrorMark), at[size_t(8 * (bytes - 1))]);
        const double gapPeriods = double(edge0 - m_lastEnd) / period;
        uint32_t gap = 9999999;
        if (gapPeriods >= 1 && gapPeriods <= 9999999.0)
            gap = uint32_t(gapPeriods);
        add(gap, end);
        add(uint32_t(m.attempt), end);
        add(uint32_t(int32_t(m.offset)), end + 1);
        add(uint32_t(int32_t(m_clkEdges[size_t(std::min<int>(m.reference, int(m_clkEdges.size()) - 1))] - m_start)),
            end + 2);
        add(0, end + 3);
    }
    m_lastByte0 = d[0];
    m_lastEnd = end;
    m_lastKind = command ? 1 : 2;
}

void Walk::trackBus(const uint8_t *d, bool error)
{
    if (!m_dataMode)
        return;
    const int b0 = d[0];
    const bool keepBlock = b0 == 0x4C;
    m_busyEnded = false;
    if (b0 < 0x40 && b0 != 13 && b0 != 44 && b0 != 45)
        m_blockNumber = 1;
    if (b0 == 0x40 && !error) {
        const bool cutBoot = m_bootOperation && d[1] == 0 && d[2] == 0 && d[3] == 0 && d[4] == 0 &&
                             m_lines[0].state == kReceiving && m_lines[0].rise.size() >= 2;
        if (cutBoot) {
            // The host ends the boot transfer: what was clocked becomes a short block.
            const int clocks = int(m_lines[0].rise.size()) - 1;
            const int lanes = m_bootWidth;
            const bool ddr = m_bootDdr && lanes != 1;
            int bitsPerClock = lanes * (ddr ? 2 : 1);
            const int bytes = clocks * bitsPerClock / 8;
            emitBlock(m_lastClkRise, std::max(bytes, 0));
        }
        m_width = ((m_opt >> opt::kCmd0WidthShift) & 3) == 1 ? 4 : ((m_opt >> opt::kCmd0WidthShift) & 3) == 2 ? 8 : 1;
        m_ddr = false;
        m_replay = false;
        m_mark = 0;
        idleAll();
        m_linesDisabled = false;
        for (Line &l : m_lines)
            if (l.state == kDisabled)
                l.state = kIdle;
        m_bootMode = false;
        m_bootOperation = false;
        if (d[1] == 0xFF && d[2] == 0xFF && d[3] == 0xFF && d[4] == 0xFA) {
            m_bootMode = true;
            m_bootOperation = true;
            m_blockNumber = 1;
            Line &l = m_lines[0];
            l.state = kAwaitToken;
            l.bootAckToken = true;
            l.tokenSamples = 0;
            l.tokenValue = 0;
        }
        return;
    }
    if (!keepBlock)
        idleAll();
    if (m_linesDisabled && b0 != 0x40) {
        // Lines stay disabled until a token that resets them.
        m_linesDisabled = false;
        for (Line &l : m_lines)
            if (l.state == kDisabled)
                l.state = kIdle;
    }
    if (b0 >= 0x40 && b0 != 0x40) {
        m_bootOperation = false;
        m_bootMode = false;
    }
    if (b0 == 0x46 && !error) {
        const int index = d[2], value = d[3];
        if (index == 183) {
            switch (value & 7) {
            case 0: m_width = 1; m_ddr = false; break;
            case 1: m_width = 4; m_ddr = false; break;
            case 2: m_width = 8; m_ddr = false; break;
            case 5: m_width = 4; m_ddr = true; break;
            case 6: m_width = 8; m_ddr = true; break;
            default: break;
            }
        } else if (index == 179) {
            m_replay = (value & 7) == 3;
            m_mark = 0;
        }
    }
    if (b0 == 0x06 && m_replay)
        m_mark = kReplayMark;
    m_extCsdBlock = b0 == 8;
}

// ---- Data bus -----------------------------------------------------------------------------

int Walk::bitAt(const Line &l, const std::vector<int64_t> &samples, int k) const
{
    if (k < 1 || k > int(samples.size()))
        return 1;
    // The levels read once per block (readLevels); a list read before that is counted here.
    const std::vector<uint8_t> &levels = &samples == &l.rise ? l.riseBits : l.fallBits;
    if (levels.size() == samples.size())
        return levels[size_t(k - 1)];
    const int64_t t = samples[size_t(k - 1)];
    const int n = int(std::upper_bound(l.edges.begin(), l.edges.end(), t) - l.edges.begin());
    return (n % 2) == 0 ? 1 : 0;
}

void Walk::readLevels(Line &l)
{
    // The line's level at each of its sampling edges, in one walk over both ascending lists:
    // low after an odd number of the line's edges at or before the sample.
    const auto read = [&l](const std::vector<int64_t> &samples, std::vector<uint8_t> &levels) {
        levels.resize(samples.size());
        size_t edge = 0;
        const size_t edges = l.edges.size();
        for (size_t k = 0; k < samples.size(); ++k) {
            while (edge < edges && l.edges[edge] <= samples[k])
                ++edge;
            levels[k] = uint8_t((edge % 2) == 0 ? 1 : 0);
        }
    };
    read(l.rise, l.riseBits);
    read(l.fall, l.fallBits);
}

void Walk::packLevels(const std::vector<int64_t> Line::*list, int lanes, std::vector<uint8_t> &bus) const
{
    // Bit i of bus[k] is DAT i's level at its (k+1)th sampling edge, as bitAt reads it: high
    // past the end of a line's list and on the lines not in use.
    size_t longest = 0;
    for (int i = 0; i < lanes; ++i)
        longest = std::max(longest, (m_lines[i].*list).size());
    const uint8_t unused = uint8_t(0xFFu << lanes);
    bus.assign(longest, unused);
    uint8_t *out = bus.data();
    for (int i = 0; i < lanes; ++i) {
        const Line &l = m_lines[i];
        const std::vector<int64_t> &samples = l.*list;
        const int64_t *edges = l.edges.data();
        const size_t edgeCount = l.edges.size(), n = samples.size();
        const uint8_t high = uint8_t(1u << i);
        size_t edge = 0;
        for (size_t k = 0; k < n; ++k) {
            const int64_t t = samples[k];
            while (edge < edgeCount && edges[edge] <= t)
                ++edge;
            out[k] = uint8_t(out[k] | ((edge & 1) ? 0 : high));
        }
        for (size_t k = n; k < longest; ++k)
            out[k] = uint8_t(out[k] | high);
    }
}

void Walk::checkLine(Line &l)
{
    // The search compares the line's edges with its sampling edges only, so both lists go as
    // they were recorded (the block start cancels out).
    sdmmc::DataLineBlock b;
    b.lineEdges = l.edges.data();
    b.lineEdgeCount = int(l.edges.size());
    b.dataBits = m_expected;
    b.sampleOffsets = l.rise.data();
    b.sampleCount = int(l.rise.size());
    const sdmmc::PhaseResult r = sdmmc::SearchLinePhase(b, m_step, m_auto);
    l.riseError = !r.passed;
    l.riseDelay = r.delay;
    const bool ddrLayout = m_layoutClocks() <= 512 && ((m_bootMode ? m_bootDdr : m_ddr) && (m_bootMode ? m_bootWidth : m_width) != 1);
    if (ddrLayout) {
        b.sampleOffsets = l.fall.data();
        b.sampleCount = int(l.fall.size());
        const sdmmc::PhaseResult f = sdmmc::SearchLinePhase(b, m_step, m_auto);
        l.fallError = !f.passed;
        l.fallDelay = f.delay;
    }
    l.checked = true;
}

void Walk::emitBlock(int64_t stop, int cutBytes)
{
    const int w = m_bootMode ? m_bootWidth : m_width;
    const bool ddr = (m_bootMode ? m_bootDdr : m_ddr) && w != 1;
    const int lanes = m_threePin ? 1 : w;
    Line &l0 = m_lines[0];
    const int D = m_expected;
    const bool storeBlock = m_storeData && !l0.rise.empty();
    // The byte paths read the lanes' levels packed (packLevels); the one-line path and the
    // EXT_CSD look-up without block records read each line's own levels.
    if (!storeBlock || lanes == 1)
        for (int i = 0; i < lanes; ++i)
            readLevels(m_lines[i]);
    if (storeBlock) {
        const bool ddr8 = w == 8 && ddr;
        const int64_t start = (ddr8 && l0.fallingStart && !l0.fall.empty()) ? l0.fall[0] : l0.rise[0];
        const int64_t blockStart = std::min(l0.start, start);
        add(kBlockStart, blockStart);
        add(kBlockNumber + uint32_t(m_blockNumber), ddr8 ? blockStart + 1 : std::max(blockStart + 1, l0.rise[0] - 1));
        ++m_blockNumber;
        packLevels(&Line::rise, lanes, m_riseBus);
        if (ddr)
            packLevels(&Line::fall, lanes, m_fallBus);
        const std::vector<uint8_t> &riseBus = m_riseBus, &fallBus = m_fallBus;
        // The bus byte at sample k (1-based) of the rising or falling edges: bit i is DAT i.
        auto bits = [&](const std::vector<int64_t> Line::*list, int k) -> uint32_t {
            const std::vector<uint8_t> &bus = list == &Line::rise ? riseBus : fallBus;
            return k >= 1 && k <= int(bus.size()) ? bus[size_t(k - 1)] : 0xFFu;
        };
        auto pos = [&](const std::vector<int64_t> &list, int k) {
            if (k >= 1 && k <= int(list.size()))
                return list[size_t(k - 1)];
            return list.empty() ? stop : list.back();
        };
        const int maxBytes = cutBytes >= 0 ? cutBytes : 512;
        int written = 0;
        std::vector<uint8_t> &block = m_block;
        block.clear();
        auto dataByte = [&](uint32_t value, int64_t at) {
            if (written >= maxBytes)
                return;
            add(kDataByte + ((value & 0xFF) << 16) + m_mark, at);
            block.push_back(uint8_t(value));
            ++written;
        };
        // A cut-short block has the clocks both of its edge lists hold (its start bit left out).
        const int clocksAvail =
            cutBytes >= 0 ? int(ddr ? std::min(l0.rise.size(), l0.fall.size()) : l0.rise.size()) - 1 : D;
        if (w == 8 && !ddr) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c)
                dataByte(bits(&Line::rise, 2 + c), pos(l0.rise, 2 + c));
        } else if (w == 8) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c) {
                const int64_t r = pos(l0.rise, 2 + c), f = pos(l0.fall, 2 + c);
                if (r <= f) {
                    dataByte(bits(&Line::rise, 2 + c), r);
                    dataByte(bits(&Line::fall, 2 + c), f);
                } else {
                    dataByte(bits(&Line::fall, 2 + c), f);
                    dataByte(bits(&Line::rise, 2 + c), r);
                }
            }
        } else if (w == 4 && !ddr) {
            for (int c = 0; c + 1 < std::min(D, clocksAvail) + 1 && c + 1 < D + 1; c += 2)
                dataByte(((bits(&Line::rise, 2 + c) & 0xF) << 4) | (bits(&Line::rise, 3 + c) & 0xF),
                         pos(l0.rise, 2 + c));
        } else if (w == 4) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c)
                dataByte(((bits(&Line::rise, 2 + c) & 0xF) << 4) | (bits(&Line::fall, 2 + c) & 0xF),
                         pos(l0.rise, 2 + c));
        } else {
            for (int c = 0; c + 8 <= std::min(D, clocksAvail); c += 8) {
                uint32_t v = 0;
                for (int k = 0; k < 8; ++k)
                    v = (v << 1) | uint32_t(bitAt(l0, l0.rise, 2 + c + k));
                dataByte(v, pos(l0.rise, 2 + c));
            }
        }
        if (cutBytes >= 0) {
            // A cut-short block: one more byte stands where the CRC would be, no phase lines.
            const int k = 2 + std::max(clocksAvail, 0);
            add(kDataByte + ((bits(&Line::rise, k) & 0xFF) << 16) + m_mark, pos(l0.rise, k));
            const int64_t period = m_prevClkRise >= 0 ? m_lastClkRise - m_prevClkRise : 1;
            add(kSeparator, stop + period);
        } else {
            bool error = false;
            for (int i = 0; i < lanes; ++i)
                error = error || m_lines[i].riseError || (ddr && m_lines[i].fallError);
            const uint32_t mark = error ? kErrorMark : 0;
            if (w == 8 && !ddr) {
                for (int k = 0; k < 16; ++k)
                    add(kCrc16 + bits(&Line::rise, D + 2 + k) + mark, pos(l0.rise, D + 2 + k));
            } else if (w == 8) {
                for (int k = 0; k < 16; ++k) {
                    const int64_t r = pos(l0.rise, D + 2 + k), f = pos(l0.fall, D + 2 + k);
                    const uint32_t rb = bits(&Line::rise, D + 2 + k), fb = bits(&Line::fall, D + 2 + k);
                    if (r <= f) {
                        add(kCrc16 + rb + mark, r);
                        add(kCrc16 + fb + mark, f);
                    } else {
                        add(kCrc16 + fb + mark, f);
                        add(kCrc16 + rb + mark, r);
                    }
                }
            } else if (w == 4 && !ddr) {
                for (int k = 0; k < 16; k += 2)
                    add(kCrc16 + (((bits(&Line::rise, D + 2 + k) & 0xF) << 4) | (bits(&Line::rise, D + 3 + k) & 0xF)) +
                            mark,
                        pos(l0.rise, D + 2 + k));
            } else if (w == 4) {
                for (int k = 0; k < 16; ++k)
                    add(kCrc16 + (((bits(&Line::rise, D + 2 + k) & 0xF) << 4) | (bits(&Line::fall, D + 2 + k) & 0xF)) +
                            mark,
                        pos(l0.rise, D + 2 + k));
            } else {
                for (int half = 0; half < 2; ++half) {
                    uint32_t v = 0;
                    for (int k = 0; k < 8; ++k)
                        v = (v << 1) | uint32_t(bitAt(l0, l0.rise, D + 2 + 8 * half + k));
                    add(kCrc16 + v + mark, pos(l0.rise, D + 2 + 8 * half));
                }
            }
            const int64_t endAt = pos(l0.rise, D + 18);
            add(kEndBit, endAt);
            const int64_t before = pos(l0.rise, D + 17);
            const double f = w == 8 ? 1.0 : (w == 4 ? (ddr ? 1.0 : 0.25) : 0.125);
            const int64_t s = endAt + int64_t(double(endAt - before) * f);
            auto delayCode = [](uint32_t base, int v) {
                return v >= 0 ? base + uint32_t(v) : base + kNegativeDelay + uint32_t(-v);
            };
            for (int i = 0; i < lanes; ++i) {
                add(delayCode(kRisingDelay, m_lines[i].riseDelay), s + 2 * i);
                if (ddr)
                    add(delayCode(kFallingDelay, m_lines[i].fallDelay), s + 1 + 2 * i);
            }
        }
        if (m_extCsdBlock && block.size() >= 178 && cutBytes < 0) {
            const int v = block[177];
            if (v & 4) {
                m_bootDdr = ((v >> 3) & 3) == 2;
                const int bw = v & 3;
                m_bootWidth = bw == 1 ? 4 : bw == 2 ? 8 : (m_bootDdr ? 4 : 1);
            } else {
                m_bootWidth = 1;
                m_bootDdr = false;
            }
        }
    } else if (cutBytes < 0 && m_extCsdBlock) {
        // Block records are off: the EXT_CSD byte 177 is still read for the boot bus.
        if (w == 8 && !ddr && D >= 178) {
            uint32_t v = 0;
            for (int i = 0; i < 8; ++i)
                v |= uint32_t(i < lanes ? bitAt(m_lines[i], m_lines[i].rise, 2 + 177) : 1) << i;
            if (v & 4) {
                m_bootDdr = ((v >> 3) & 3) == 2;
                const int bw = int(v & 3);
                m_bootWidth = bw == 1 ? 4 : bw == 2 ? 8 : (m_bootDdr ? 4 : 1);
            } else {
                m_bootWidth = 1;
                m_bootDdr = false;
            }
        }
    }
    m_extCsdBlock = false;
    for (int i = 0; i < 8; ++i) {
        if (m_lines[i].state != kDisabled)
            m_lines[i].state = kIdle;
        m_lines[i].Reset();
    }
    if (cutBytes < 0 && (m_lastByte0 == 24 || m_lastByte0 == 25 || m_lastByte0 == 47)) {
        Line &l = m_lines[0];
        l.state = kAwaitToken;
        l.bootAckToken = false;
        l.tokenSamples = 0;
        l.tokenValue = 0;
    }
}

void Walk::dataChange(int64_t p)
{
    const int lanes = activeLines();
    Line &l0 = m_lines[0];
    // 1. The next block's length, and the BUSY watch after CMD6.
    if (l0.state == kIdle) {
        if (m_anyToken || m_armed || m_bootMode)
            m_expected = blockClocks();
        else
            m_expected = 0;
        if ((m_lastByte0 == 0x46 || m_lastByte0 == 0x06) && !m_busyEnded) {
            l0.state = kBusyWatch;
            l0.watchClocks = 0;
        }
    }
    // 2. Lines start together; boot acknowledge by timing.
    if (m_clkRise && l0.state == kReceiving && l0.rise.size() >= 2) {
        for (int i = 1; i < lanes; ++i)
            if (m_lines[i].state != kReceiving) {
                for (int j = 0; j < lanes; ++j) {
                    m_lines[j].state = kIdle;
                    m_lines[j].Reset();
                }
                break;
            }
    }
    if (m_armed && m_clkRise) {
        if (!m_firstClock) {
            if (dat(0))
                m_firstClock = true;
        } else if (!dat(0) && l0.state == kIdle) {
            m_armed = false;
            l0.state = kBootAckTiming;
            m_bootAckClocks = 0;
        }
    } else if (l0.state == kBootAckTiming && m_clkRise) {
        ++m_bootAckClocks;
        if (m_bootAckClocks == 1)
            m_bootAckFirst = p;
        if (m_bootAckClocks == 4) {
            add(kBootAck, m_bootAckFirst);
            add(kSpanEnd, p);
            m_bootMode = true;
            m_blockNumber = 1;
        } else if (m_bootAckClocks >= 5) {
            idleAll();
        }
    }
    // 3. Start, sampling and checking of blocks.
    if (m_expected <= 0) {
        for (int i = 0; i < lanes; ++i)
            if (m_lines[i].state == kReceiving) {
                m_lines[i].state = kIdle;
                m_lines[i].Reset();
            }
    } else {
        const bool wide = m_layoutClocks() <= 512;
        // Each line's edges and sampling edges, and a line complete with this change checked at
        // once (the check reads only its own line); a line that starts here is not complete.
        const bool ddr8 = (m_bootMode ? m_bootWidth : m_width) == 8 && (m_bootMode ? m_bootDdr : m_ddr);
        const size_t need = size_t(m_expected + 20), cap = need;
        const unsigned moved = m_datRiseMask | m_datFallMask;
        const bool clkRise = m_clkRise, clkFall = m_clkFall;
        bool all = lanes > 0;
        for (int i = 0; i < lanes; ++i) {
            Line &l = m_lines[i];
            if (l.state == kIdle) {
                bool start = false;
                if (!wide) {
                    start = datFall(i);
                    if (start) {
                        l.Reset();
                        l.start = clkRise ? (m_prevClkRise >= 0 ? m_prevClkRise : p) : (m_lastClkRise >= 0 ? m_lastClkRise : p);
                        l.edges.push_back(p);
                    }
                } else if ((clkRise || clkFall) && !dat(i) && l.lastFall < p) {
                    // The first clock edge after the start bit's edge: an edge on the very
                    // sample of the line's fall does not sample it yet.
                    start = true;
                    l.Reset();
                    l.start = p;
                    l.edges.push_back(l.lastFall >= 0 ? l.lastFall : p);
                    l.fallingStart = clkFall;
                    if (clkRise)
                        l.rise.push_back(p);
                    else
                        l.fall.push_back(p);
                }
                if (start) {
                    l.state = kReceiving;
                    all = false;
                    continue;
                }
            }
            if (l.state == kReceiving) {
                if ((moved >> i & 1) && l.edges.size() < kMaxLineEdges && (l.edges.empty() || l.edges.back() != p))
                    l.edges.push_back(p);
                if (clkRise && l.rise.size() <= cap)
                    l.rise.push_back(p);
                if (clkFall && l.fall.size() <= cap)
                    l.fall.push_back(p);
                if (!l.checked && l.rise.size() >= need && (!ddr8 || l.fall.size() >= need))
                    checkLine(l);
            }
            all = all && l.checked;
        }
        // 4. Emission.
        if (all)
            emitBlock(p);
    }
    // 5. CRC status token and BUSY.
    if (l0.state == kAwaitToken && datFall(0)) {
        l0.state = kSampling;
        l0.tokenSamples = 0;
        l0.tokenValue = 0;
    }
    if (l0.state == kSampling) {
        const bool onDs = m_ds && m_dsSeen;
        const bool edge = onDs ? m_dsRise : m_clkRise;
        if (edge) {
            if (l0.tokenSamples == 0)
                l0.tokenFirst = p;
            if (l0.tokenSamples < 5)
                l0.tokenValue = (l0.tokenValue << 1) | (dat(0) ? 1 : 0);
            ++l0.tokenSamples;
            if (l0.tokenSamples >= (onDs ? 5 : 6)) {
                if (l0.bootAckToken) {
                    add(kBootAck + uint32_t(l0.tokenValue), l0.tokenFirst);
                    add(kSeparator, p);
                    idleAll();
                    l0.bootAckToken = false;
                } else {
                    add(kCrcStatus + uint32_t(l0.tokenValue), l0.tokenFirst);
                    l0.state = onDs ? kAwaitDsFall : kBusyWatch;
                    l0.watchClocks = 0;
                }
            }
        }
    } else if (l0.state == kAwaitDsFall && m_dsFall) {
        l0.state = kBusyWatch;
        l0.watchClocks = 0;
    } else if (l0.state == kBusyWatch) {
        if (m_clkRise)
            ++l0.watchClocks;
        if (!dat(0) && m_busyIndex < 0 && !m_busyEnded) {
            m_busyIndex = m_d.Codes().Count();
            m_busyStart = p;
            add(kBusy, p);
        } else if (l0.watchClocks >= 1 && m_busyIndex < 0) {
            idleAll();
        } else if (m_busyIndex >= 0 && dat(0)) {
            m_d.Codes().Set(m_busyIndex, kBusy + EncodeDuration(p - m_busyStart, m_rate));
            add(kSpanEnd, p);
            m_busyIndex = -1;
            m_busyEnded = true;
            idleAll();
        }
    }
    if (m_ds && m_dsRise && l0.state == kReceiving)
        m_dsSeen = true;
}

// ---- No-clock mode ------------------------------------------------------------------------

struct NoClockToken {
    int64_t start = 0;
    double period = 0;
    bool response = false;
    std::vector<int64_t> edges; // from the start edge on
};

// The token's bits on a grid of `period` re-anchored at every edge.
void rebuildBits(const NoClockToken &t, double period, int bits, uint8_t *out, std::vector<double> *grid)
{
    std::fill(out, out + bits / 8, uint8_t(0));
    if (grid)
        grid->assign(size_t(bits), 0.0);
    int b = 0;
    bool level = false; // the start bit
    for (size_t i = 0; i < t.edges.size() && b < bits; ++i) {
        const double from = double(t.edges[i]);
        int count = bits - b;
        if (i + 1 < t.edges.size()) {
            const double n = std::floor((double(t.edges[i + 1]) - from) / period + 0.5);
            count = n < 1 ? 1 : (n > double(bits) ? bits : int(n));
        }
        for (int k = 0; k < count && b < bits; ++k, ++b) {
            if (level)
                out[b / 8] = uint8_t(out[b / 8] | (0x80 >> (b % 8)));
            if (grid)
                (*grid)[size_t(b)] = from + k * period;
        }
        level = !level;
    }
    for (; b < bits; ++b) {
        if (level)
            out[b / 8] = uint8_t(out[b / 8] | (0x80 >> (b % 8)));
        if (grid)
            (*grid)[size_t(b)] = b > 0 ? (*grid)[size_t(b - 1)] + period : double(t.start);
    }
}

} // namespace

bool VoMMC::decodeNoClock(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    const int64_t rate = int64_t(cfg->u64SampleRate);
    if (rate < 2000000000 && !GetMsgInfo(10, nullptr))
        return false;
    const int32_t cmd = cfg->iChannelMap[0] >= 0 && cfg->iChannelMap[0] < 128 ? cfg->iChannelMap[0] : 0;
    SampleCursor cursor;
    if (!cursor.Init(cfg, first, last))
        return false;
    cursor.ClearChannels();
    cursor.AddChannel(cmd);
    if (Options(cfg) & opt::kThreePin)
        cursor.AddChannel(cfg->iChannelMap[1] >= 0 && cfg->iChannelMap[1] < 128 ? cfg->iChannelMap[1] : 0);
    uint8_t word[16] = {};
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    if (!cursor.Seek(first, word))
        return false;
    bool line = SampleCursor::Bit(word, cmd);
    int64_t lowStart = line ? -1 : first;
    bool assembling = false;
    NoClockToken tok;
    int lastByte0 = -1;
    int64_t lastEnd = 0;
    int lastKind = 0;
    double commandPeriod = 0;

    auto finish = [&]() {
        assembling = false;
        const int bits = (lastByte0 == 0x42 || lastByte0 == 0x49 || lastByte0 == 0x4A) && tok.response ? 136 : 48;
        uint8_t data[17] = {};
        double period = tok.period;
        const double firstEstimate = period;
        bool passed = false;
        const int resetAt = 50 * std::max(1, int(firstEstimate));
        bool reset = false;
        for (int n = 0; n <= 500; ++n) {
            if (period > 0.5) {
                rebuildBits(tok, period, bits, data, nullptr);
                if (sdmmc::CmdTokenPasses(data, bits)) {
                    passed = true;
                    break;
                }
            }
            if (!reset && n + 1 >= resetAt) {
                period = firstEstimate;
                reset = true;
                continue;
            }
            const int m = n % 3;
            period += m == 0 ? -0.01 * (n + 1) : (m == 1 ? 0.01 * (n + 1) : 0.01);
        }
        if (!passed) {
            period = firstEstimate;
            rebuildBits(tok, period, bits, data, nullptr);
        }
        const double f = double(rate) / period;
        if (!kNoClockWindow.Holds(f))
            return;
        if (data[1] == 0xFF && data[2] == 0xFF && data[3] == 0xFF && data[4] == 0xFF && data[5] == 0xFF)
            return;
        if (!passed && (data[0] & 0x80))
            return;
        std::vector<double> grid;
        rebuildBits(tok, period, bits, data, &grid);
        const int bytes = bits / 8;
        const bool command = data[0] >= 0x40;
        uint32_t code;
        if (command) {
            code = kCommand + data[0];
            if (data[0] == 0x40) {
                if (data[1] == 0xFF || data[2] == 0xFF || data[3] == 0xFF || data[4] == 0xFA)
                    code += 0x200;
                else if (data[1] == 0xF0 || data[2] == 0xF0 || data[3] == 0xF0 || data[4] == 0xF0)
                    code += 0x100;
            }
        } else {
            code = kResponse + (ResponseTypeAfter(lastByte0) << 8) + data[0];
        }
        uint32_t timing = 0;
        if (command && lastKind == 1)
            timing = 0xA;
        else if (command && lastKind == 2)
            timing = 0xB;
        else if (!command && lastKind == 1)
            timing = 0xD;
        auto at = [&](int byte) { return int64_t(std::llround(grid[size_t(8 * byte)])); };
        AddRecord(code, tok.start);
        AddRecord(kPayload + kFrequencyField + (sdmmc::EncodeFrequency(f) << 8) + data[1], at(1) - 1);
        AddRecord(kPayload + (timing << 20) + data[2], at(2));
        for (int i = 3; i < bytes - 1; ++i)
            AddRecord(kPayload + data[i], at(i));
        AddRecord(kCheck + data[bytes - 1] + (passed ? 0 : kErrorMark), at(bytes - 1));
        const int64_t end = tok.start + int64_t(double(bits) * period) - 1;
        double gap = (double(tok.start) - double(lastEnd)) / period;
        if (gap < 0)
            gap = 0;
        AddRecord(uint32_t(std::min(gap, 99999999.0)), end);
        AddRecord(kSeparator, end + 1);
        lastByte0 = data[0];
        lastEnd = end;
        lastKind = command ? 1 : 2;
        if (command)
            commandPeriod = period;
    };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    int64_t p = first;
    while (cursor.NextChange(&p, word)) {
        if (!progress.Step(p))
            return false;
        const bool now = SampleCursor::Bit(word, cmd);
        if (now == line)
            continue;
        line = now;
        if (assembling) {
            const int bits = (lastByte0 == 0x42 || lastByte0 == 0x49 || lastByte0 == 0x4A) && tok.response ? 136 : 48;
            if (double(p - tok.start) >= (double(bits) - 0.5) * tok.period) {
                finish();
            } else if (tok.edges.size() >= size_t(kMaxCmdEdges)) {
                assembling = false; // too many edges for a token: a noisy line
            } else {
                tok.edges.push_back(p);
                continue;
            }
        }
        if (!now) {
            lowStart = p;
            continue;
        }
        if (lowStart < 0)
            continue;
        const int64_t low = p - lowStart;
        if (low >= 1500000)
            continue;
        const bool response = commandPeriod > 0 && lastByte0 > 0x40 && double(low) > 1.2 * commandPeriod &&
                              double(low) < 70 * commandPeriod && lastKind == 1;
        tok = NoClockToken();
        tok.start = lowStart;
        tok.response = response;
        tok.period = response ? commandPeriod : double(low + 2);
        tok.edges = {lowStart, p};
        assembling = true;
    }
    if (assembling)
        finish();
    return true;
}

bool VoMMC::decode(_PLUGINCFG *cfg)
{
    const SampleRange range = Range(cfg);
    if (NoClockMode(cfg))
        return decodeNoClock(cfg, range.start, range.end);
    Walk walk(*this, cfg);
    return walk.Run(range.start, range.end);
}

bool VoMMC::RunDecode(_PLUGINCFG *cfg)
{
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    if (!cfg->pfnSample)
        return false;
    if ((Options(cfg) & opt::kLayoutMask) == 0)
        cfg->dwSettings[kOptionWord] |= opt::kAutoPhase | 0x01000000u;
    const bool done = decode(cfg);
    const int64_t count = Codes().Count();
    if (!done && count == 0)
        return true; // no clock, or refused: nothing stored
    if (!done)
        return true; // stopped: what was stored stays
    const bool onlyOpening = count == 1 && (Mode(cfg) & mode::kData);
    if (count == 0 || Codes().Last() != kSeparator || onlyOpening) {
        const SampleRange range = Range(cfg);
        const int64_t end = std::max(range.start, range.end);
        AddRecord(kSeparator, end);
    }
    PluginStoreProgress(cfg, 1000);
    return true;
}

} // namespace mmc
