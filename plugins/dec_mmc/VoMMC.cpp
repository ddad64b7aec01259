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
// The shared logs of a block: clock edges of each kind and data moves. A lane keeps at most 4117
// sampling edges of each kind; a block that outgrows the logs goes on in the lanes' own lists
// (before any lane's edge list could reach its bound).
constexpr int kLogEdges = 12288;
constexpr int kLogMoves = kMaxLineEdges - 192;
constexpr sdmmc::ClockWindow kCommandWindow{5000.0, 320e6};
constexpr sdmmc::ClockWindow kDataWindow{10000.0, 250e6};
constexpr sdmmc::ClockWindow kNoClockWindow{10000.0, 320e6};

enum LineState { kDisabled = 0, kIdle = 1, kReceiving = 2, kAwaitToken = 3, kSampling = 4, kBusyWatch = 5,
                 kAwaitDsFall = 7, kBootAckTiming = 100 };

struct Line {
    int state = kIdle;
    // The line's block while the walk keeps it in the shared edge logs (the usual case): where
    // its sampling edges and data moves begin in them, and its start bit's edge.
    int riseFrom = 0, fallFrom = 0, moveFrom = 0;
    int64_t startEdge = 0;
    // The same block as lists of its own, once the walk has left the logs for this block:
    std::vector<int64_t> edges;      // the line's edges in the block, [0] the start bit
    std::vector<int64_t> rise, fall; // sampling clock edges, [0] sample 1 (the start bit)
    int64_t start = 0;               // block start position
    bool fallingStart = false;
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
        checked = riseError = fallError = false;
        riseDelay = fallDelay = 0;
        fallingStart = false;
    }
};

// The clock edges of a block, shared by its lanes: each edge's position and the data lines'
// levels at it (bit i = DAT i), in the order they came. A lane's sampling edges are the run
// from its own start on.
struct EdgeLog {
    std::vector<int64_t> at;
    std::vector<uint8_t> bus;
    int n = 0;
    void Allocate(int size)
    {
        at.resize(size_t(size));
        bus.resize(size_t(size));
    }
    void Push(int64_t p, uint8_t b)
    {
        at[size_t(n)] = p;
        bus[size_t(n)] = b;
        ++n;
    }
};

// The packed levels of the lanes at their k-th sampling edges (1-based): bit i is DAT i, high on
// the lanes not in use and past the end of a lane's list.
struct BusLevels {
    const uint8_t *bytes = nullptr;
    int n = 0;
    uint8_t high = 0; // set on every byte read (the lanes not in use)
    uint32_t At(int k) const { return k >= 1 && k <= n ? uint32_t(bytes[k - 1] | high) : 0xFFu; }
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
    int m_layoutClocks() const;
    // The block layout of the bus as configured, worked out again after a change of it.
    struct Layout {
        bool wide = false;      // a block starts on the first clock edge after its start bit
        bool ddr8 = false;      // 8-bit DDR: both edge lists decide when a lane is complete
        bool ddrLayout = false; // DDR in a wide layout: the falling edges are checked too
    };
    void refreshLayout();
    void dataChange(int64_t p);
    void idleAll(bool keepDat0 = false);
    void resetLine(int i);
    void startLine(int i, int64_t p, bool wide);
    void collectLines(int64_t p, int lanes);
    void collectLogged(int64_t p, int lanes);
    void beginLog();
    void leaveLogIfChanged();
    void leaveLog();
    void nextChecks(int lanes);
    void checkLogged(int lanes);
    void checkLine(int i);
    void emitBlock(int64_t p, int cutBytes = -1);
    int layoutKey() const;
    // A lane's sampling edges (rising or falling) and their count, from the logs or its lists
    // (none while it receives no block).
    int riseCount(int i) const
    {
        const Line &l = m_lines[i];
        if (!m_logged)
            return int(l.rise.size());
        return (m_receiving >> i) & 1 ? std::min(m_rises.n - l.riseFrom, m_logCap + 1) : 0;
    }
    int fallCount(int i) const
    {
        const Line &l = m_lines[i];
        if (!m_logged)
            return int(l.fall.size());
        return (m_receiving >> i) & 1 ? std::min(m_falls.n - l.fallFrom, m_logCap + 1) : 0;
    }
    const int64_t *risePositions(int i) const
    {
        return m_logged ? m_rises.at.data() + m_lines[i].riseFrom : m_lines[i].rise.data();
    }
    const int64_t *fallPositions(int i) const
    {
        return m_logged ? m_falls.at.data() + m_lines[i].fallFrom : m_lines[i].fall.data();
    }
    void logEdges(int i, std::vector<int64_t> &edges) const;
    BusLevels busLevels(bool rising, int lanes, std::vector<uint8_t> &packed) const;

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
    int64_t m_lastFall[8] = {-1, -1, -1, -1, -1, -1, -1, -1}; // each line's last falling edge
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
    // Lanes receiving a block and lanes whose block is checked (bit i = DAT i).
    unsigned m_receiving = 0, m_checked = 0;
    // The shared logs of the block the lanes receive (m_logged), or the lanes' own lists once a
    // change of the bus layout or a block too long for the logs left them.
    bool m_logged = true;
    EdgeLog m_rises, m_falls, m_moves; // m_moves: the data moves, bit i set where DAT i moved
    int m_logCap = 0;                  // a lane keeps at most m_logCap + 1 sampling edges of each kind
    int m_logExpected = 0, m_logKey = 0;
    unsigned m_layoutChanges = 0, m_logLayoutChanges = 0;
    Layout m_layout;
    unsigned m_layoutSeen = ~0u; // m_layoutChanges when m_layout was worked out
    int m_nextRiseCheck = 0, m_nextFallCheck = 0; // rise and fall counts at which a lane may be checked
    std::vector<int64_t> m_edgeScratch;
    int64_t m_busyStart = -1, m_busyIndex = -1;
    bool m_dsSeen = false;
    int m_bootAckClocks = 0;
    int64_t m_bootAckFirst = 0;
    bool m_extCsdBlock = false;
    bool m_linesDisabled = false;
    // emitBlock's packed bus levels (where the logs cannot lend theirs) and block bytes, kept
    // from block to block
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

void Walk::refreshLayout()
{
    const int w = m_bootMode ? m_bootWidth : m_width;
    const bool ddr = m_bootMode ? m_bootDdr : m_ddr;
    m_layout.wide = m_layoutClocks() <= 512;
    m_layout.ddr8 = w == 8 && ddr;
    m_layout.ddrLayout = m_layout.wide && ddr && w != 1;
    m_layoutSeen = m_layoutChanges;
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
        resetLine(i);
    }
}

void Walk::resetLine(int i)
{
    m_lines[i].Reset();
    m_receiving &= ~(1u << i);
    m_checked &= ~(1u << i);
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
            if (m_datFallMask != 0)
                for (int i = 0; i < 8; ++i) {
                    // Without a branch a line (which lines fall is anyone's guess): p where the
                    // line fell, else as it was.
                    const int64_t fell = -int64_t((m_datFallMask >> i) & 1u);
                    m_lastFall[i] += (p - m_lastFall[i]) & fell;
                }
            if (m_ds) {
                const bool ds = dsBit.In(*c);
                m_dsRise = ds && !m_dsLevel;
                m_dsFall = !ds && m_dsLevel;
                m_dsLevel = ds;
            }
            dataChange(p);
        }
        if (m_collecting || m_cmdFall)
            cmdChange(p); // the CMD line idle: nothing to do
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
            for (int i = 0; i < 8; ++i) {
                m_lines[i].state = kDisabled;
                resetLine(i);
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
    ++m_layoutChanges; // the bus layout may follow the token
    const int b0 = d[0];
    const bool keepBlock = b0 == 0x4C;
    m_busyEnded = false;
    if (b0 < 0x40 && b0 != 13 && b0 != 44 && b0 != 45)
        m_blockNumber = 1;
    if (b0 == 0x40 && !error) {
        const bool cutBoot = m_bootOperation && d[1] == 0 && d[2] == 0 && d[3] == 0 && d[4] == 0 &&
                             m_lines[0].state == kReceiving && riseCount(0) >= 2;
        if (cutBoot) {
            // The host ends the boot transfer: what was clocked becomes a short block.
            const int clocks = riseCount(0) - 1;
            const int lanes = m_bootWidth;
            const bool ddr = m_bootDdr && lanes != 1;
            int bitsPerClock = lanes * (ddr ? 2 : 1);
            const int bytes = clocks * bitsPerClock / 8;
            emitBlock(m_lastClkRise, std::max(bytes, 0));
        }
        m_width = mmcfield::kCmd0Width.From(m_opt) == 1 ? 4 : mmcfield::kCmd0Width.From(m_opt) == 2 ? 8 : 1;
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

// Bit i of the result is set where lane i's block fails its CRC16 read on the usual sampling
// edges (the search's first attempt: the start bit on sample 1, no shift): the data bits on
// samples 2 ... D + 1 and the CRC on the 16 after them, all eight lanes at once. `bus` holds
// the lanes' levels at samples 1 ... n (bit i = DAT i); the lines read high past them. The
// register's bit j of every lane is byte j of the 128 bits (lo: bytes 0-7, hi: 8-15).
unsigned laneCrcFailures(const uint8_t *bus, int n, int dataBits)
{
    const auto at = [bus, n](int k) -> uint64_t { return k <= n ? bus[k - 1] : 0xFFu; };
    uint64_t lo = 0, hi = 0;
    const int crcFirst = dataBits + 2;
    const int direct = std::min(crcFirst, n + 1);
    const auto step = [&lo, &hi](uint64_t level) {
        const uint64_t feedback = (hi >> 56) ^ level; // the top bit against the line's
        hi = (hi << 8 | lo >> 56) ^ (feedback << 32);  // x^12
        lo = (lo << 8) ^ feedback ^ (feedback << 40);  // x^0 and x^5
    };
    int k = 2;
    for (; k < direct; ++k)
        step(bus[k - 1]);
    for (; k < crcFirst; ++k)
        step(0xFFu);
    uint64_t differ = 0;
    for (int j = 0; j < 16; ++j) {
        const int bit = 15 - j; // the received CRC comes top bit first
        const uint64_t mine = (bit >= 8 ? hi >> (8 * (bit - 8)) : lo >> (8 * bit)) & 0xFFu;
        differ |= mine ^ at(crcFirst + j);
    }
    return unsigned(differ & 0xFFu);
}

int Walk::layoutKey() const
{
    const int w = m_bootMode ? m_bootWidth : m_width;
    const bool ddr = m_bootMode ? m_bootDdr : m_ddr;
    return activeLines() | (w << 4) | (ddr ? 1 << 8 : 0) | (m_layoutClocks() << 9);
}

void Walk::beginLog()
{
    if (m_rises.at.empty()) {
        m_rises.Allocate(kLogEdges);
        m_falls.Allocate(kLogEdges);
        m_moves.Allocate(kLogMoves);
    }
    m_rises.n = m_falls.n = m_moves.n = 0;
    m_logged = true;
    m_logCap = m_expected + 20;
    m_logExpected = m_expected;
    m_logKey = layoutKey();
    m_logLayoutChanges = m_layoutChanges;
}

void Walk::leaveLogIfChanged()
{
    const bool room = m_rises.n < kLogEdges - 1 && m_falls.n < kLogEdges - 1 && m_moves.n < kLogMoves - 1;
    if (room && m_expected == m_logExpected && layoutKey() == m_logKey) {
        m_logLayoutChanges = m_layoutChanges;
        return;
    }
    leaveLog();
}

void Walk::logEdges(int i, std::vector<int64_t> &edges) const
{
    const Line &l = m_lines[i];
    edges.clear();
    edges.push_back(l.startEdge);
    const uint8_t bit = uint8_t(1u << i);
    for (int j = l.moveFrom; j < m_moves.n; ++j)
        if (m_moves.bus[size_t(j)] & bit)
            edges.push_back(m_moves.at[size_t(j)]);
}

void Walk::leaveLog()
{
    // The lanes take their blocks so far as lists of their own, as they would have collected
    // them, and collect the rest of the block there.
    for (unsigned u = m_receiving; u != 0; u &= u - 1) {
        const int i = __builtin_ctz(u);
        Line &l = m_lines[i];
        const int rises = riseCount(i), falls = fallCount(i);
        const int64_t *r = risePositions(i), *f = fallPositions(i);
        l.rise.assign(r, r + rises);
        l.fall.assign(f, f + falls);
        logEdges(i, l.edges);
    }
    m_logged = false;
}

void Walk::nextChecks(int lanes)
{
    m_nextRiseCheck = m_nextFallCheck = INT32_MAX;
    for (unsigned u = m_receiving & ~m_checked & ((1u << lanes) - 1u); u != 0; u &= u - 1) {
        const Line &l = m_lines[__builtin_ctz(u)];
        m_nextRiseCheck = std::min(m_nextRiseCheck, l.riseFrom + m_logCap);
        m_nextFallCheck = std::min(m_nextFallCheck, l.fallFrom + m_logCap);
    }
}

void Walk::checkLogged(int lanes)
{
    // The lanes whose blocks are complete: those that started on the same edge are checked
    // together on the logged levels; a lane that fails there is searched on its own edges.
    const int need = m_logCap, D = m_expected;
    const bool ddr8 = m_layout.ddr8, ddrLayout = m_layout.ddrLayout;
    unsigned ready = 0;
    for (unsigned u = m_receiving & ~m_checked & ((1u << lanes) - 1u); u != 0; u &= u - 1) {
        const int i = __builtin_ctz(u);
        if (riseCount(i) >= need && (!ddr8 || fallCount(i) >= need))
            ready |= 1u << i;
    }
    const auto search = [&](int i, bool rising, bool fails) {
        sdmmc::PhaseResult r;
        if (!fails) {
            r.passed = true;
        } else if (!m_auto) {
            r = sdmmc::PhaseResult{}; // the single attempt failed
        } else {
            logEdges(i, m_edgeScratch);
            sdmmc::DataLineBlock b;
            b.lineEdges = m_edgeScratch.data();
            b.lineEdgeCount = int(m_edgeScratch.size());
            b.dataBits = D;
            b.sampleOffsets = rising ? risePositions(i) : fallPositions(i);
            b.sampleCount = rising ? riseCount(i) : fallCount(i);
            r = sdmmc::SearchLinePhase(b, m_step, true);
        }
        return r;
    };
    while (ready != 0) {
        const Line &first = m_lines[__builtin_ctz(ready)];
        unsigned group = 0;
        for (unsigned u = ready; u != 0; u &= u - 1) {
            const Line &l = m_lines[__builtin_ctz(u)];
            if (l.riseFrom == first.riseFrom && (!ddrLayout || l.fallFrom == first.fallFrom))
                group |= u & -u;
        }
        ready &= ~group;
        const int lane = __builtin_ctz(group);
        const unsigned riseFails = laneCrcFailures(m_rises.bus.data() + first.riseFrom, riseCount(lane), D);
        const unsigned fallFails =
            ddrLayout ? laneCrcFailures(m_falls.bus.data() + first.fallFrom, fallCount(lane), D) : 0u;
        for (unsigned u = group; u != 0; u &= u - 1) {
            const int i = __builtin_ctz(u);
            Line &l = m_lines[i];
            const sdmmc::PhaseResult r = search(i, true, (riseFails >> i) & 1);
            l.riseError = !r.passed;
            l.riseDelay = r.delay;
            if (ddrLayout) {
                const sdmmc::PhaseResult f = search(i, false, (fallFails >> i) & 1);
                l.fallError = !f.passed;
                l.fallDelay = f.delay;
            }
            l.checked = true;
            m_checked |= 1u << i;
        }
    }
    nextChecks(lanes);
}

void Walk::checkLine(int i)
{
    // The search compares the line's edges with its sampling edges only, so both lists go as
    // they were recorded (the block start cancels out).
    Line &l = m_lines[i];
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
    m_checked |= 1u << i;
}

BusLevels Walk::busLevels(bool rising, int lanes, std::vector<uint8_t> &packed) const
{
    // Bit i of byte k is DAT i's level at its (k+1)th sampling edge: high past the end of a
    // line's list and on the lines not in use.
    const uint8_t unused = uint8_t(0xFFu << lanes);
    if (m_logged) {
        const EdgeLog &log = rising ? m_rises : m_falls;
        const int from = rising ? m_lines[0].riseFrom : m_lines[0].fallFrom;
        bool alike = (m_receiving & ((1u << lanes) - 1u)) == (1u << lanes) - 1u;
        for (int i = 1; i < lanes && alike; ++i)
            alike = (rising ? m_lines[i].riseFrom : m_lines[i].fallFrom) == from;
        if (alike)
            return BusLevels{log.bus.data() + from, rising ? riseCount(0) : fallCount(0), unused};
        // Lanes that started apart: each lane's levels from its own run of the log.
        int longest = 0;
        for (int i = 0; i < lanes; ++i)
            longest = std::max(longest, rising ? riseCount(i) : fallCount(i));
        packed.assign(size_t(longest), unused);
        for (int i = 0; i < lanes; ++i) {
            const uint8_t bit = uint8_t(1u << i);
            const int n = rising ? riseCount(i) : fallCount(i);
            const uint8_t *levels = log.bus.data() + (rising ? m_lines[i].riseFrom : m_lines[i].fallFrom);
            for (int k = 0; k < n; ++k)
                packed[size_t(k)] = uint8_t(packed[size_t(k)] | (levels[k] & bit));
            for (int k = n; k < longest; ++k)
                packed[size_t(k)] = uint8_t(packed[size_t(k)] | bit);
        }
        return BusLevels{packed.data(), longest, 0};
    }
    size_t longest = 0;
    for (int i = 0; i < lanes; ++i)
        longest = std::max(longest, (rising ? m_lines[i].rise : m_lines[i].fall).size());
    packed.assign(longest, unused);
    uint8_t *out = packed.data();
    for (int i = 0; i < lanes; ++i) {
        const Line &l = m_lines[i];
        const std::vector<int64_t> &samples = rising ? l.rise : l.fall;
        const int64_t *edges = l.edges.data();
        const size_t edgeCount = l.edges.size(), n = samples.size();
        const uint8_t high = uint8_t(1u << i);
        size_t edge = 0;
        // Low after an odd number of the line's edges at or before the sample.
        for (size_t k = 0; k < n; ++k) {
            const int64_t t = samples[k];
            while (edge < edgeCount && edges[edge] <= t)
                ++edge;
            out[k] = uint8_t(out[k] | ((edge & 1) ? 0 : high));
        }
        for (size_t k = n; k < longest; ++k)
            out[k] = uint8_t(out[k] | high);
    }
    return BusLevels{packed.data(), int(longest), 0};
}

void Walk::emitBlock(int64_t stop, int cutBytes)
{
    const int w = m_bootMode ? m_bootWidth : m_width;
    const bool ddr = (m_bootMode ? m_bootDdr : m_ddr) && w != 1;
    const int lanes = m_threePin ? 1 : w;
    const int D = m_expected;
    const int rises = riseCount(0), falls = fallCount(0);
    const int64_t *rise0 = risePositions(0), *fall0 = fallPositions(0);
    const bool storeBlock = m_storeData && rises > 0;
    // The lanes' levels packed a bus byte a sampling edge (bit i = DAT i): the logs' own when
    // the lanes started together.
    BusLevels riseBus, fallBus;
    if (storeBlock || m_extCsdBlock)
        riseBus = busLevels(true, lanes, m_riseBus);
    if (storeBlock && ddr)
        fallBus = busLevels(false, lanes, m_fallBus);
    // DAT0's sampling edge k (1-based) of the rising or falling edges; past the list its last.
    auto riseAt = [&](int k) { return k >= 1 && k <= rises ? rise0[k - 1] : (rises == 0 ? stop : rise0[rises - 1]); };
    auto fallAt = [&](int k) { return k >= 1 && k <= falls ? fall0[k - 1] : (falls == 0 ? stop : fall0[falls - 1]); };
    if (storeBlock) {
        const bool ddr8 = w == 8 && ddr;
        const int64_t start = (ddr8 && m_lines[0].fallingStart && falls > 0) ? fall0[0] : rise0[0];
        const int64_t blockStart = std::min(m_lines[0].start, start);
        add(kBlockStart, blockStart);
        add(kBlockNumber + uint32_t(m_blockNumber), ddr8 ? blockStart + 1 : std::max(blockStart + 1, rise0[0] - 1));
        ++m_blockNumber;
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
        const int clocksAvail = cutBytes >= 0 ? (ddr ? std::min(rises, falls) : rises) - 1 : D;
        if (w == 8 && !ddr) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c)
                dataByte(riseBus.At(2 + c), riseAt(2 + c));
        } else if (w == 8) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c) {
                const int64_t r = riseAt(2 + c), f = fallAt(2 + c);
                if (r <= f) {
                    dataByte(riseBus.At(2 + c), r);
                    dataByte(fallBus.At(2 + c), f);
                } else {
                    dataByte(fallBus.At(2 + c), f);
                    dataByte(riseBus.At(2 + c), r);
                }
            }
        } else if (w == 4 && !ddr) {
            for (int c = 0; c + 1 < std::min(D, clocksAvail) + 1 && c + 1 < D + 1; c += 2)
                dataByte(((riseBus.At(2 + c) & 0xF) << 4) | (riseBus.At(3 + c) & 0xF),
                         riseAt(2 + c));
        } else if (w == 4) {
            for (int c = 0; c < std::min(D, clocksAvail); ++c)
                dataByte(((riseBus.At(2 + c) & 0xF) << 4) | (fallBus.At(2 + c) & 0xF),
                         riseAt(2 + c));
        } else {
            for (int c = 0; c + 8 <= std::min(D, clocksAvail); c += 8) {
                uint32_t v = 0;
                for (int k = 0; k < 8; ++k)
                    v = (v << 1) | (riseBus.At(2 + c + k) & 1u);
                dataByte(v, riseAt(2 + c));
            }
        }
        if (cutBytes >= 0) {
            // A cut-short block: one more byte stands where the CRC would be, no phase lines.
            const int k = 2 + std::max(clocksAvail, 0);
            add(kDataByte + ((riseBus.At(k) & 0xFF) << 16) + m_mark, riseAt(k));
            const int64_t period = m_prevClkRise >= 0 ? m_lastClkRise - m_prevClkRise : 1;
            add(kSeparator, stop + period);
        } else {
            bool error = false;
            for (int i = 0; i < lanes; ++i)
                error = error || m_lines[i].riseError || (ddr && m_lines[i].fallError);
            const uint32_t mark = error ? kErrorMark : 0;
            if (w == 8 && !ddr) {
                for (int k = 0; k < 16; ++k)
                    add(kCrc16 + riseBus.At(D + 2 + k) + mark, riseAt(D + 2 + k));
            } else if (w == 8) {
                for (int k = 0; k < 16; ++k) {
                    const int64_t r = riseAt(D + 2 + k), f = fallAt(D + 2 + k);
                    const uint32_t rb = riseBus.At(D + 2 + k), fb = fallBus.At(D + 2 + k);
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
                    add(kCrc16 + (((riseBus.At(D + 2 + k) & 0xF) << 4) | (riseBus.At(D + 3 + k) & 0xF)) +
                            mark,
                        riseAt(D + 2 + k));
            } else if (w == 4) {
                for (int k = 0; k < 16; ++k)
                    add(kCrc16 + (((riseBus.At(D + 2 + k) & 0xF) << 4) | (fallBus.At(D + 2 + k) & 0xF)) +
                            mark,
                        riseAt(D + 2 + k));
            } else {
                for (int half = 0; half < 2; ++half) {
                    uint32_t v = 0;
                    for (int k = 0; k < 8; ++k)
                        v = (v << 1) | (riseBus.At(D + 2 + 8 * half + k) & 1u);
                    add(kCrc16 + v + mark, riseAt(D + 2 + 8 * half));
                }
            }
            const int64_t endAt = riseAt(D + 18);
            add(kEndBit, endAt);
            const int64_t before = riseAt(D + 17);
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
            const uint32_t v = riseBus.At(2 + 177);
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
    ++m_layoutChanges; // the boot bus may follow EXT_CSD
    for (int i = 0; i < 8; ++i) {
        if (m_lines[i].state != kDisabled)
            m_lines[i].state = kIdle;
        resetLine(i);
    }
    if (cutBytes < 0 && (m_lastByte0 == 24 || m_lastByte0 == 25 || m_lastByte0 == 47)) {
        Line &l = m_lines[0];
        l.state = kAwaitToken;
        l.bootAckToken = false;
        l.tokenSamples = 0;
        l.tokenValue = 0;
    }
}


void Walk::collectLines(int64_t p, int lanes)
{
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
                    resetLine(i);
                    l.start = clkRise ? (m_prevClkRise >= 0 ? m_prevClkRise : p) : (m_lastClkRise >= 0 ? m_lastClkRise : p);
                    l.edges.push_back(p);
                }
            } else if ((clkRise || clkFall) && !dat(i) && m_lastFall[i] < p) {
                // The first clock edge after the start bit's edge: an edge on the very
                // sample of the line's fall does not sample it yet.
                start = true;
                resetLine(i);
                l.start = p;
                l.edges.push_back(m_lastFall[i] >= 0 ? m_lastFall[i] : p);
                l.fallingStart = clkFall;
                if (clkRise)
                    l.rise.push_back(p);
                else
                    l.fall.push_back(p);
            }
            if (start) {
                l.state = kReceiving;
                m_receiving |= 1u << i;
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
                checkLine(i);
        }
        all = all && l.checked;
    }
    // 4. Emission.
    if (all)
        emitBlock(p);
}

void Walk::collectLogged(int64_t p, int lanes)
{
    // The lanes' blocks in the shared logs: a lane that starts notes where its runs begin, the
    // change's clock edge and data moves go into the logs once for all lanes, and a lane is
    // checked once its run of sampling edges is as long as the block.
    const unsigned laneMask = (1u << lanes) - 1u;
    const bool wide = m_layout.wide;
    const bool clkRise = m_clkRise, clkFall = m_clkFall;
    unsigned started = 0;
    if (const unsigned idle = laneMask & ~m_receiving) {
        // A line starts on its start bit's fall, or in the wide layouts on the first clock edge
        // after it: an edge on the very sample of the line's fall does not sample it yet.
        unsigned starts = wide ? ((clkRise || clkFall) ? idle & ~m_datMask & ~m_datFallMask : 0u) : idle & m_datFallMask;
        for (; starts != 0; starts &= starts - 1) {
            const int i = __builtin_ctz(starts);
            Line &l = m_lines[i];
            if (l.state != kIdle)
                continue;
            if (m_receiving == 0)
                beginLog();
            resetLine(i);
            if (!wide) {
                l.start = clkRise ? (m_prevClkRise >= 0 ? m_prevClkRise : p) : (m_lastClkRise >= 0 ? m_lastClkRise : p);
                l.startEdge = p;
            } else {
                l.start = p;
                l.startEdge = m_lastFall[i] >= 0 ? m_lastFall[i] : p;
                l.fallingStart = clkFall;
            }
            l.state = kReceiving;
            m_receiving |= 1u << i;
            started |= 1u << i;
        }
    }
    if (m_receiving == 0)
        return;
    const uint8_t levels = uint8_t(m_datMask);
    if (clkRise)
        m_rises.Push(p, levels);
    else if (clkFall)
        m_falls.Push(p, levels);
    if (const unsigned moved = (m_datRiseMask | m_datFallMask) & laneMask)
        m_moves.Push(p, uint8_t(moved));
    if (started != 0) {
        // A wide start samples its start bit on this very edge; the others from the next.
        for (unsigned u = started; u != 0; u &= u - 1) {
            Line &l = m_lines[__builtin_ctz(u)];
            l.riseFrom = m_rises.n - (wide && clkRise ? 1 : 0);
            l.fallFrom = m_falls.n - (wide && clkFall ? 1 : 0);
            l.moveFrom = m_moves.n;
        }
        nextChecks(lanes);
    }
    if ((m_receiving & ~m_checked & laneMask) != 0 && m_rises.n >= m_nextRiseCheck &&
        (!m_layout.ddr8 || m_falls.n >= m_nextFallCheck))
        checkLogged(lanes);
    // 4. Emission: every lane's block checked (a lane that starts here is not).
    if ((m_checked & laneMask) == laneMask)
        emitBlock(p);
}

void Walk::dataChange(int64_t p)
{
    if (m_layoutChanges != m_layoutSeen)
        refreshLayout();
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
    const unsigned laneMask = (1u << lanes) - 1u;
    if (m_clkRise && (m_receiving & laneMask) != laneMask && l0.state == kReceiving && riseCount(0) >= 2) {
        for (int j = 0; j < lanes; ++j) {
            m_lines[j].state = kIdle;
            resetLine(j);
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
            ++m_layoutChanges;
            refreshLayout();
            m_blockNumber = 1;
        } else if (m_bootAckClocks >= 5) {
            idleAll();
        }
    }
    // 3. Start, sampling and checking of blocks: in the shared logs while the layout stays
    // as it was when the block began and the block fits them, else in each lane's own lists.
    if (m_receiving == 0)
        m_logged = true;
    else if (m_logged && (m_expected != m_logExpected || m_layoutChanges != m_logLayoutChanges ||
                          m_rises.n >= kLogEdges - 1 || m_falls.n >= kLogEdges - 1 || m_moves.n >= kLogMoves - 1))
        leaveLogIfChanged();
    if (m_expected <= 0) {
        for (int i = 0; i < lanes; ++i)
            if (m_lines[i].state == kReceiving) {
                m_lines[i].state = kIdle;
                resetLine(i);
            }
    } else if (m_logged) {
        collectLogged(p, lanes);
    } else {
        collectLines(p, lanes);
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
