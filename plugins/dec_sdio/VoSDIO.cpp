/*
 * Decodes SD, MMC and SDIO bus traffic from captured logic samples into codes with matching sample
 * positions. RunDecode picks a walk from the settings: command line with clock, command line
 * alone, command plus data lines, or SPI mode. A walk visits the stops where its channels change,
 * compares new levels with the kept ones to find edges, and feeds those to a small state machine.
 * CommandWalk rebuilds command tokens from edge times; the command analysis stores them, while the
 * data analysis turns storing off and learns from its callback how the next data block looks.
 * Tokens and blocks are read in the light of earlier ones, so a range must be walked in order.
 */
#include "plugins/dec_sdio/VoSDIO.h"

#include "plugins/dec_sdio/SdioSettings.h"

#include "plugins/framework/engines/sdmmc/BusClockCode.h"
#include "plugins/framework/engines/sdmmc/CmdTokenSearch.h"
#include "plugins/framework/engines/sdmmc/DataLinePhaseSearch.h"
#include "plugins/dec_sdio/SdioBlockSizeFile.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace sdio {

// The switch takes the index in the low six bits, so a command byte such as 0x48 gives 8 and kR7.
// Callers pass the first byte of the token before the response; with -1, when there was none, the
// mask gives 63 and the default kR1.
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

// A token that gathers this many command-line edges is given up, which bounds the edge list when
// the clock does not move the token on.
constexpr int kMaxCmdEdges = 500;
// Lower and upper clock rate in hertz, 10 kHz and 250 MHz; a token measured outside them is
// dropped without a record.
constexpr sdmmc::ClockWindow kTokenWindow{10000.0, 250e6};

// These are commands 2, 9 and 10 with the command bit 0x40 set, whose answers are long R2 tokens.
// An answer byte such as 0x02 does not match, so the token after it is taken as a short one again.
bool longAfter(int byte0) { return byte0 == 0x42 || byte0 == 0x49 || byte0 == 0x4A; }

// Bit 0 is the first on the wire, the top bit of d[0]; bit 47 is the lowest bit of d[5].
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
            // The CRC7 stands in the upper seven bits of the last byte, so the shift drops the end
            // bit before comparing.
            if (CrcSdBus::Crc7(body, 15) != (d[16] >> 1))
                return false;
        } else if (d[5] != 0xFF) {
            return false;
        }
    } else {
        // The start bit is 0, so a first byte with its top bit set cannot begin a token.
        if (d[0] >= 0x80)
            return false;
        if (CrcSdBus::Crc7(d, 5) != (d[bits / 8 - 1] >> 1))
            return false;
    }
    // A matching CRC is not enough: the last bit must also be the end bit, which is 1.
    return bitOf(d, bits - 1) == 1;
}

} // namespace

int64_t VoSDIO::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    (void)decoded;
    PublishStores(cfg);
    // SPI mode keeps one position more than codes (each record's start, then its end): the host
    // is given the records, so that it never reads a code past the store.
    return AnalysisOf(cfg) == kSpiAnalysis ? Codes().Count() : Positions().Count();
}

bool VoSDIO::RunDecode(_PLUGINCFG *cfg)
{
    // A set low bit in the check's answer stops the decode before a record is written or a setting
    // changed; without a callback the decode goes on.
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 0) & 1))
        return false;
    const SampleRange r = Range(cfg);
    // Set before the switch, because the walks turn sample distances into times and clock rates
    // with it.
    m_sampleRate = int64_t(cfg->u64SampleRate);
    m_advanced = kAdvReportField.get(cfg);
    bool done = false;
    switch (AnalysisOf(cfg)) {
    case kSpiAnalysis: done = decodeSpiBus(cfg, r.start, r.end); break;
    case kCommandAnalysis:
        done = kNoClockField.get(cfg) ? decodeClocklessCommandBus(cfg, r.start, r.end)
                                              : decodeCommandBus(cfg, r.start, r.end);
        break;
    case kDataAnalysis:
    case kDataQuietAnalysis:
        done = decodeDataBus(cfg, r.start, r.end);
        break;
    default:
        // Missing settings: Command analysis, stored as such for the next decode.
        cfg->wDecoderFlags = kMissingSettingsMode;
        Word(cfg, kColourWord) = kDefaultColours;
        Word(cfg, kOptionWord) = kDefaultOptions;
        Word(cfg, kRangeWord) = kRangeBit17.At(1);
        done = decodeCommandBus(cfg, r.start, r.end);
        break;
    }
    // Settings older than the dialog's version 4 take the automatic phase and the later colours.
    const uint32_t version = Version(cfg);
    // These changes come after the switch, so the decode above has still used the words as they
    // were stored. Version 1 passes both tests and gets the automatic phase and the colours;
    // versions 2 and 3 get the colours alone.
    if (version == 1)
        Word(cfg, kRangeWord) = kRangeBit31.Into(kAutoPhaseField.Into(Word(cfg, kRangeWord), 1), 0);
    if (version <= 3)
        Word(cfg, kColourWord) = kLegacyColours;
    return done;
}

// ---- Command analysis ---------------------------------------------------------------------

namespace {

// Collects the edges of one token at a time and turns them into bytes. The caller calls start when
// the command line falls with no token open, appends later edges to the two lists, and calls
// decode once clkEdges holds more entries than the token has bits. Entry 0 is the clock edge
// before the start bit and entry 1 the one that samples it, so a 48-bit token is complete at 49
// entries. previous and direction live on between tokens, because a response's length and type
// follow from the command before it.
struct CommandWalk {
    CommandWalk(VoSDIO &decoder, int64_t sampleRate) : d(decoder), rate(sampleRate), pause(sampleRate / 100000) {}
    VoSDIO &d;
    int64_t rate;
    int64_t pause;                 // samples of a clock low phase that ends a token (10 us)
    bool open = false;
    std::vector<int64_t> cmdEdges, clkEdges;
    int previous = -1;             // first byte of the last stored token
    int direction = 0;             // 1 after a command, 2 after a response
    // Where the last accepted token ended, from which the next gap is measured; -1 until there is
    // one.
    int64_t previousEnd = -1;
    int64_t lastRise = -1, lastFall = -1;
    // Data analysis follows the tokens without storing them: each accepted one goes here.
    bool store = true;
    std::function<void(const uint8_t *, int)> onToken;

    void start(int64_t p, bool clockRise)
    {
        open = true;
        cmdEdges.clear();
        clkEdges.clear();
        cmdEdges.push_back(p);
        // The latest rising clock edge before this stop (lastRise is updated after the stop).
        clkEdges.push_back(lastRise >= 0 ? lastRise : p);
        // When both lines change at one stop, this clock edge already samples the start bit and
        // becomes entry 1.
        if (clockRise)
            clkEdges.push_back(p);
    }

    // Samples the collected edges at a series of placements until tokenPasses accepts the bytes,
    // then drops what is no token and either reports the rest through onToken or stores its
    // records. A dropped token leaves previous, direction and previousEnd as they were, so the
    // next one is still judged against the last accepted token.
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
        // The clock entry that samples the start bit in each pass: first the regular one, then one
        // clock later, then one earlier, with 21 sample offsets each. The fourth pass is a single
        // read at entry 1 with offset 0, so a token that fails all 63 attempts is judged and
        // stored as plain sampling shows it.
        static const int kPasses[3] = {1, 2, 0};
        for (int pass = 0; pass < 4 && !passed; ++pass) {
            const int steps = pass < 3 ? 21 : 1;
            reference = pass < 3 ? kPasses[pass] : 1;
            // Restarted for each pass, so the stored count is the attempt number within the pass
            // that matched, and 1 for a token that failed.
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
            // A failed token is kept and marked, unless it lacks the start bit or the line simply
            // stayed at one level: all zeros, or a single 0 followed by ones.
            bool zeros = data[0] == 0, ones = data[0] == 0x7F;
            for (int i = 1; i < bytes; ++i) {
                zeros = zeros && data[i] == 0;
                ones = ones && data[i] == 0xFF;
            }
            if ((data[0] & 0x80) || zeros || ones)
                return;
        }
        // Entries 1 and 47 lie 46 clocks apart, in long tokens too, so the jitter of single edges
        // averages out. A distance of 2300 samples gives a period of 50, which is 50 MHz at 2.5
        // GS/s.
        const double period = double(c[47] - c[1]) / 46.0;
        const double hertz = period > 0 ? double(rate) / period : 0.0;
        if (!kTokenWindow.Holds(hertz))
            return;
        // Five zero bytes have a CRC7 of 0, so a line held low and ending in a 1 would pass the
        // checks with a last byte of 0x01. It is dropped here.
        bool idle = bits == sdmmc::kShortToken && data[5] == 0x01;
        for (int i = 0; i < 5; ++i)
            idle = idle && data[i] == 0;
        if (idle)
            return;
        if (!store) {
            // A response counts only after the command it answers.
            const bool answer = data[0] < 0x40 && data[0] != 0x3F;
            // previous must be the command with the same six-bit index, for instance 0x51 before
            // 0x11. 0x3F carries no index and skips this test. Tokens that failed their checks do
            // not steer the data lines.
            if (!passed || (answer && !(previous >= 0x40 && (previous & 0x3F) == (data[0] & 0x3F))))
                return;
            direction = data[0] < 0x40 ? 2 : 1;
            previous = data[0];
            previousEnd = c.back();
            if (onToken)
                onToken(data, bytes);
            return;
        }
        const bool response = data[0] < 0x40;
        const uint32_t kind = response ? kResponseByte : kCommandByte;
        // The pair of tokens around a gap names it: command then response is kGapNcr, command then
        // command kGapNcc, response then command kGapNrc. The first token and a response after a
        // response get no name.
        const uint32_t gapKind = response ? (direction == 1 ? kGapNcr : 0u)
                                          : (direction == 1 ? kGapNcc : direction == 2 ? kGapNrc : 0u);
        const int n = int(c.size());
        const int64_t step = c[size_t(n - 1)] - c[size_t(n - 2)];
        // Time of token bit b under the reference that was settled on. With reference 2 the last
        // bit lies past the collected edges: bit 47 of a short token needs entry 49 while the list
        // ends at 48, so the last clock step is added on.
        auto edgeOf = [&](int b) {
            const int idx = reference + b;
            return idx < n ? c[size_t(idx)] : c[size_t(n - 1)] + int64_t(idx - (n - 1)) * step;
        };
        // Whole clocks from the end of the last token to entry 0 of this one, held between 1 and
        // kGapUnknown. Without an earlier token it stays kGapUnknown.
        uint32_t gap = kGapUnknown;
        if (period > 0 && previousEnd >= 0) {
            const double g = std::floor(double(c[0] - previousEnd) / period);
            gap = uint32_t(std::clamp(g, 1.0, double(kGapUnknown)));
        }
        const uint32_t first = response ? (kResponse | ResponseTypeAfter(previous) << 8 | data[0])
                                        : (kCommand | data[0]);
        // The records of a token keep a fixed order: first byte with its type, second with the
        // frequency, third with the gap kind, plain bytes, last byte with the verdict, then gap,
        // attempt count, offset, start distance and a closing 0. A byte is placed at the clock
        // edge that samples its first bit.
        d.AddRecord(first, edgeOf(0));
        d.AddRecord(kind | kFrequencyField | sdmmc::EncodeFrequency(hertz) << 8 | data[1], edgeOf(8));
        d.AddRecord(kind | gapKind | data[2], edgeOf(16));
        for (int i = 3; i < bytes - 1; ++i)
            d.AddRecord(kind | data[i], edgeOf(8 * i));
        d.AddRecord(kCrcRecord | data[bytes - 1] | (passed ? 0u : kFailed), edgeOf(8 * (bytes - 1)));
        // The token ends one clock after its end bit, that clock being the step between entries 46
        // and 47. The trailing records have no stretch of their own on the line and go to end
        // through end + 3, which keeps the positions from running backwards.
        const int64_t end = edgeOf(bits - 1) + (c[47] - c[46]);
        d.AddRecord(gap, end);
        d.AddRecord(uint32_t(tries), end);
        d.AddRecord(uint32_t(offset), end + 1);
        // Signed distance in samples from the first command edge to the clock edge taken for the
        // start bit; a negative one is kept in two's complement.
        d.AddRecord(uint32_t(int32_t(c[size_t(reference)] - cmdEdges[0])), end + 2);
        d.AddRecord(0, end + 3);
        direction = response ? 2 : 1;
        previous = data[0];
        previousEnd = end;
    }
};

} // namespace

// Feeds CommandWalk from the clock on channel map entry 0 and the command line on entry 1. False
// means an unusable channel, a range that could not be opened, or a stop by the progress gate; in
// the last case the records written so far are not taken back and no closing record is added.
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
    // Starting from the levels at the first sample keeps a line that is already high from showing
    // a false edge at the first stop.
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
        // pause is 2000 samples at 200 MS/s. The test comes before this stop's edges are used, so
        // a command line that falls at the same stop can open a new token.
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
            // The length depends on the last accepted token, so 136 bits are waited for only after
            // commands 2, 9 and 10.
            const int bits = longAfter(walk.previous) ? sdmmc::kLongToken : sdmmc::kShortToken;
            if (int(walk.clkEdges.size()) > bits)
                walk.decode();
        }
        // Updated last, because start and the pause test need the clock edges from before this
        // stop.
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

// ---- Data analysis ------------------------------------------------------------------------

namespace {

constexpr int kMaxLineEdges = 8192;
constexpr int kPhaseStep = 20;

// The order matters: resetLines lets CMD12 turn the states below kBusyWait into a busy wait and
// leaves the two from kBusyWait up as they are.
enum LineState { kLineIdle = 1, kReceiving = 2, kAwaitStatus = 3, kReadStatus = 4, kBusyWait = 5, kInterruptPeriod = 6 };

struct DataLine {
    std::vector<int64_t> edges;
    bool overflow = false; // more edges than a block may have: its CRC verdict is a failure
};

// One half of a DDR block on one line: its bits (entries 1 ... d + 17) sampled at its clock
// entries moved by `offset` samples, the line low after an odd number of its edges at or before
// the sampling time; true when the data entries 2 ... d + 1 give the CRC16 of d + 2 ... d + 17.
// Edges and clock entries both ascend, so one merge pass reads them.
bool SampleSdioDdrHalf(const std::vector<int64_t> &edges, const std::vector<int64_t> &entries, int d, int64_t offset,
                       std::vector<uint8_t> &bits)
{
    // Entry 0 is the reference and entry 1 the start bit, then come d data and 16 CRC entries. For
    // d = 512 that makes 530 entries with the CRC in 514 to 529. Entries without a clock keep the
    // 1 they are filled with.
    const size_t count = size_t(d) + 18;
    bits.assign(count, 1);
    size_t edge = 0;
    for (size_t k = 1; k < count && k < entries.size(); ++k) {
        const int64_t at = entries[k] + offset;
        while (edge < edges.size() && edges[edge] <= at)
            ++edge;
        // The first recorded edge is the fall of the start bit, so the line is low after one edge,
        // high after two, and so on.
        bits[k] = uint8_t((edge % 2) == 0 ? 1 : 0);
    }
    const uint16_t crc = CrcSdBus::CcittBits(bits.data() + 2, size_t(d));
    uint16_t received = 0;
    for (int k = 0; k < 16; ++k)
        received = uint16_t(received << 1 | bits[size_t(d) + 2 + size_t(k)]);
    return crc == received;
}

struct SdioDdrHalfResult {
    std::vector<uint8_t> bits;
    bool passed = false;
    int phase = 0;
};

// The DDR phase search of one half: automatic tries t = 2o - 1 down to 0 (o the samples in
// 2.5 ns), sampling at the clock edges moved back by t for t < o and on by t mod o above; the
// half keeps the bits of the try that matched, else those of the last. A manual try samples at
// the edges moved on by the manual point.
SdioDdrHalfResult SearchSdioDdrHalf(const std::vector<int64_t> &edges, const std::vector<int64_t> &entries, int d,
                                    int window, bool automatic, int manualPoint)
{
    SdioDdrHalfResult r;
    if (!automatic) {
        r.passed = SampleSdioDdrHalf(edges, entries, d, manualPoint, r.bits);
        r.phase = manualPoint;
        return r;
    }
    // At 2.4 GS/s the window is 6 samples: tries 11 to 6 move the sampling by +5 down to 0
    // samples, and tries 5 to 0 by -5 up to 0. The last try is thus unshifted, and a half that
    // never matches keeps the bits read there.
    for (int t = 2 * window - 1; t >= 0; --t) {
        const int64_t offset = t < window ? -int64_t(t % window) : int64_t(t % window);
        // This is the try number, not the offset in samples, whereas the manual branch above
        // stores the manual point itself.
        r.phase = t;
        if (SampleSdioDdrHalf(edges, entries, d, offset, r.bits)) {
            r.passed = true;
            break;
        }
    }
    return r;
}

// The line's bits at clock entries 1 ... sampleCount read with its edges shifted later by
// `shift` (bits[k] for entry k, bits[0] unused), as sdmmc::LineBit reads them one at a time: one
// merge pass over the ascending edges and sample offsets.
void SampleSdioLineBits(const sdmmc::DataLineBlock &b, int64_t shift, std::vector<uint8_t> &bits)
{
    bits.assign(size_t(b.sampleCount) + 1, 1);
    int edge = 0;
    for (int k = 1; k <= b.sampleCount; ++k) {
        // Taking the shift off the sample time is the same as moving all edges later by it, and
        // leaves both lists ascending for the merge.
        const int64_t t = b.sampleOffsets[k - 1] - shift;
        while (edge < b.lineEdgeCount && b.lineEdges[edge] <= t)
            ++edge;
        bits[size_t(k)] = uint8_t((edge % 2) == 0 ? 1 : 0);
    }
}

// A negative value is stored as its magnitude with bit 20 set, so -3 becomes kind | 0x00100003.
uint32_t SdioPhaseRecord(uint32_t kind, int v)
{
    return v >= 0 ? (kind | uint32_t(v)) : (kind | 0x00100000u | uint32_t(-v));
}

} // namespace

// Follows the command line and the data lines in one pass. Tokens arrive through onToken and keep
// the bus width, the DDR flag and the length of the expected block up to date. The switch on state
// collects a block's edges, and finishBlock or finishDdrBlock checks and stores it. Written blocks
// go on through the card's status and busy; after a read the state is idle again, where the next
// start bit opens another block of the same length.
bool VoSDIO::decodeDataBus(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    int32_t ch[6];
    // Clock, command and DAT0 to DAT3, in this order. All six must be usable, in 3-pin mode as
    // well.
    for (int i = 0; i < 6; ++i) {
        ch[i] = cfg->iChannelMap[i];
        if (!ChannelUsable(cfg, ch[i]))
            return false;
    }
    SampleCursor cursor;
    if (!cursor.Init(cfg, first, last))
        return false;
    cursor.ClearChannels();
    for (int i = 0; i < 6; ++i)
        cursor.AddChannel(ch[i]);
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(first, word))
        return false;

    const bool threePin = kThreePinField.get(cfg);
    const bool automatic = kAutoPhaseField.get(cfg);
    const int manualPoint = int(kManualPointField.get(cfg));
    const bool storeBlocks = AnalysisOf(cfg) == kDataAnalysis;
    // A 1-bit bus where the width field's low bit says so (1 or 3), else four lines.
    int width = (kBusWidthField.get(cfg) & 1) ? 1 : 4;
    // A DDR bus reads four lines on both clock edges until a command sets the width again.
    bool ddr = kDdrField.get(cfg);
    // At least 1, since the search takes a remainder by it: 200 MS/s gives 0.5, which would be cut
    // to 0.
    const int ddrWindow = std::max(1, int(double(m_sampleRate) * 2.5 / 1e9)); // the samples in 2.5 ns
    // Block length per SDIO function, first from the file, then changed by the CMD52 writes seen
    // on the bus. A change lasts to the end of this decode.
    int blockSize[kFunctions];
    {
        const BlockSizes sizes = ReadBlockSizeFile();
        std::copy(sizes.size, sizes.size + kFunctions, blockSize);
    }
    // Number of data clocks in the next block; while it is 0, no start bit is looked for.
    // blockNumber counts from 1 within a transfer.
    int blockClocks = 0, blockNumber = 1;
    uint32_t info = 0;
    int lastByte = -1;
    bool lastCmd53Write = false, pendingCmd53Block = false;
    int lockLength = 0, lockWindow = 0; // CMD16's length and the tokens it still applies to
    int cmd53Function = 0;
    int state = kLineIdle;
    int64_t reference = 0;
    std::vector<int64_t> clocks;
    DataLine lines[4];
    int statusBits = 0, statusValue = 0;
    int64_t statusAt = 0;

    auto oneBit = [&] { return width == 1 && !ddr; };
    auto busClocks = [&] { return ddr ? 512 : width == 1 ? 4096 : 1024; };
    // A byte takes 8 clocks on one line, 2 on four and 1 on four at both edges (a DDR
    // 512-byte block is the bus mode's 512 clocks).
    auto clocksPerByte = [&] { return oneBit() ? 8 : ddr ? 1 : 2; };

    bool busyBegun = false, startOnLow = false, sawCmd46 = false;
    // What a token does to the lines: CMD12 (or its answer) makes the card busy; the status,
    // CMD52 and CMD53-answer tokens leave a transfer as it is; anything else ends it, save an
    // SDIO interrupt period (which after a CMD46/CMD47 ends too).
    auto resetLines = [&](int b) {
        // Once set, the flag holds to the end of the decode.
        if (b == 0x6E || b == 0x6F)
            sawCmd46 = true;
        if (b == 0x4C || b == 0x0C) {
            // CMD12 starts the wait and its answer then finds it running, so busyBegun survives
            // and one busy period gets one start record.
            if (state < kBusyWait) {
                state = kBusyWait;
                busyBegun = false;
            }
            return;
        }
        if (sawCmd46 && b != 0x2C && b != 0x2D && b != 0x4D && b != 0x6C && b != 0x6D) {
            state = kLineIdle;
            return;
        }
        switch (b) {
        case 0x0D: case 0x34: case 0x35: case 0x4D: case 0x74: return;
        case 0x75: state = kLineIdle; return;
        default:
            if (state != kInterruptPeriod)
                state = kLineIdle;
            return;
        }
    };

    CommandWalk walk(*this, m_sampleRate);
    walk.store = false;
    walk.cmdEdges.reserve(kMaxCmdEdges);
    walk.clkEdges.reserve(sdmmc::kLongToken + 2);
    walk.onToken = [&](const uint8_t *d, int) {
        const int b = d[0];
        const uint32_t arg = uint32_t(d[1]) << 24 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 8 | d[4];
        // An application command is known by the token before it, CMD55 or its answer, so this has
        // to be read before lastByte is overwritten.
        const bool app = (lastByte == 0x77 || lastByte == 0x37);
        lastByte = b;
        if (lockWindow > 0)
            --lockWindow;
        switch (b) {
        // CMD0 resets the card, which puts the bus back to one line at single rate.
        case 0x40: width = 1; ddr = false; break;
        case 0x46:
            // ACMD6 carries the width in its low two bits: 0 is one line, 2 is four. Other values,
            // and a CMD6 without CMD55 before it, leave the width alone.
            if (app && (arg & 3) == 0) {
                width = 1;
                ddr = false;
            } else if (app && (arg & 3) == 2) {
                width = 4;
                ddr = false;
            }
            break;
        case 0x74:
            // Bit 31 marks a CMD52 write, and bits 28 to 30 at zero mean function 0. The register
            // address is in bits 9 to 25, the value in the low byte.
            if ((arg & 0x80000000u) && ((arg >> 28) & 7) == 0) {
                const uint32_t address = (arg >> 9) & 0x1FFFF, value = arg & 0xFF;
                if (address == 0x07 && ((value & 3) == 0 || (value & 3) == 2)) {
                    width = (value & 3) == 0 ? 1 : 4;
                    ddr = false;
                }
                // Addresses 0x110/0x111 up to 0x710/0x711 hold the low and high byte of the block
                // length of functions 1 to 7. Writing 0x00 to 0x210 and 0x02 to 0x211 makes the
                // length of function 2 0x0200, which is 512 bytes.
                if (address >= 0x110 && address <= 0x711 && ((address & 0xFF) == 0x10 || (address & 0xFF) == 0x11)) {
                    const int fn = int((address >> 8) & 7);
                    int &size = blockSize[fn];
                    size = (address & 0xFF) == 0x10 ? int((size & 0xFF00) | value) : int((size & 0x00FF) | value << 8);
                    // A CMD53 in block mode has already fixed its clocks from the old length, so
                    // they are worked out again. Not while a block is being received, though,
                    // because its end is judged by blockClocks.
                    if (pendingCmd53Block && fn == cmd53Function && state != kReceiving)
                        blockClocks = blockSize[fn] * clocksPerByte();
                }
            }
            break;
        case 0x75: {
            lastCmd53Write = arg & 0x80000000u;
            cmd53Function = int((arg >> 28) & 7);
            // Bit 27 selects block mode, where the length comes from the function's block size.
            // Otherwise the low nine bits are a byte count, with 0 meaning 512: 64 bytes take 512
            // clocks on one line, 128 on four and 64 in DDR.
            if (arg & (1u << 27)) {
                pendingCmd53Block = true;
                blockClocks = blockSize[cmd53Function] * clocksPerByte();
                info = 0x75;
            } else {
                pendingCmd53Block = false;
                const int count = (arg & 0x1FF) ? int(arg & 0x1FF) : 512;
                blockClocks = count * clocksPerByte();
                info = uint32_t(count) << 8 | 0x75;
            }
            blockNumber = 1;
            // The return after this skips the lock step at the end, which could replace the length
            // just set.
            resetLines(b);
            return;
        }
        // CMD19: the tuning block, 64 bytes on a 4-bit bus (two clocks a byte, one in DDR).
        case 0x53: blockClocks = ddr ? 64 : 128; break;
        case 0x50: lockLength = int(std::min<uint32_t>(arg & 0x1FF, 512)); break;
        default: break;
        }
        // The count drops at the start of each later token, so the next two, normally CMD42 and
        // its answer, see 2 and 1 and take the lock length, while the third sees 0.
        if (b == 0x10 && lockLength > 0)
            lockWindow = 3;
        if (b < 0x40) {
            blockNumber = 1;
            // The block transfers get their length at the answer, from the bus width then in
            // force: 512 bytes for the first group, 64 bytes for 0x06 and 0x0D, 8 bytes for 0x33.
            // Answers without a case leave blockClocks as it was.
            switch (b) {
            case 0x11: case 0x12: case 0x18: case 0x19: case 0x2E: case 0x2F: blockClocks = busClocks(); break;
            case 0x06: blockClocks = oneBit() ? 512 : 128; break;
            case 0x0D: blockClocks = oneBit() ? 512 : 128; break;
            case 0x33: blockClocks = oneBit() ? 64 : 16; break;
            case 0x1A: case 0x1B: blockClocks = 16; break;
            default: break;
            }
        }
        // A LOCK_UNLOCK block follows within three tokens of CMD16 and its answer.
        if (lockWindow > 0 && b != 0x10) {
            blockClocks = lockLength * clocksPerByte();
            info = uint32_t(lockLength) << 8 | 42;
            blockNumber = 1;
        }
        resetLines(b);
    };

    // The data lines read for a block: DAT0 alone on a one-line bus or in 3-pin mode.
    auto lineCount = [&] { return (oneBit() || threePin) ? 1 : 4; };
    std::vector<int64_t> falls; // DDR: the falling clock edge after each rising entry, [0] the reference
    int64_t previousRise = -1;
    // Opens a block at the start bit seen at p. lastRise is not yet updated for this stop, so
    // reference is a clock edge before p and becomes entry 0 of both lists. The next rising edge
    // collected is then entry 1, apart from the DDR case below.
    auto startBlock = [&](int64_t p, bool fallNow) {
        state = kReceiving;
        reference = walk.lastRise >= 0 ? walk.lastRise : p;
        clocks.clear();
        clocks.reserve(size_t(blockClocks) + 20);
        falls.clear();
        // DDR: a start bit that fell in the first half of a clock period (before its falling
        // edge) is sampled on that period's rising edge, which becomes entry 1.
        const bool firstHalf = ddr && walk.lastRise >= 0 && !fallNow && walk.lastFall < walk.lastRise;
        if (firstHalf)
            reference = previousRise >= 0 ? previousRise : walk.lastRise;
        clocks.push_back(reference);
        falls.push_back(reference);
        if (firstHalf)
            clocks.push_back(walk.lastRise);
        if (ddr)
            falls.reserve(size_t(blockClocks) + 20);
        for (DataLine &l : lines) {
            l.edges.clear();
            l.overflow = false;
        }
        // The lines read all get their first edge at p, whichever of them fell, because the
        // samplers count edges and take a line as low after the first.
        for (int i = 0; i < lineCount(); ++i)
            lines[i].edges.push_back(p);
    };

    // Reads each line as two halves, one sampled around the rising and one around the falling
    // clock edges, each with its own CRC16 and phase search. The block is good when all halves
    // pass and no line overflowed its edge list.
    auto finishDdrBlock = [&]() {
        const int d = blockClocks;
        const int n = lineCount();
        std::vector<int64_t> rise(clocks.size()), fallRel(falls.size());
        for (size_t k = 0; k < clocks.size(); ++k)
            rise[k] = clocks[k] - reference;
        for (size_t k = 0; k < falls.size(); ++k)
            fallRel[k] = falls[k] - reference;
        SdioDdrHalfResult halves[4][2];
        bool good = true;
        std::vector<int64_t> edges;
        for (int i = 0; i < n; ++i) {
            edges.resize(lines[i].edges.size());
            for (size_t k = 0; k < edges.size(); ++k)
                edges[k] = lines[i].edges[k] - reference;
            halves[i][0] = SearchSdioDdrHalf(edges, rise, d, ddrWindow, automatic, manualPoint);
            halves[i][1] = SearchSdioDdrHalf(edges, fallRel, d, ddrWindow, automatic, manualPoint);
            good = good && halves[i][0].passed && halves[i][1].passed && !lines[i].overflow;
        }
        // In 3-pin mode DAT1 ... DAT3 are not read: they read as 1.
        auto bitOf = [&](int line, int half, int entry) {
            return line < n ? halves[line][half].bits[size_t(entry)] != 0 : true;
        };
        if (storeBlocks) {
            AddRecord(0x0F000000u | (info & 0x00FFFFFFu), reference);
            AddRecord(0x05000000u | uint32_t(blockNumber & 0xFFFFFF), clocks[1]);
            // Per pair of clocks one byte from the rising-edge samples, then one from the falling.
            for (int j = 0; j + 1 < d; j += 2)
                for (int half = 0; half < 2; ++half) {
                    // DAT3 gives the highest bit and the earlier clock the high nibble. Two clocks
                    // yield one byte per half, so d clocks yield d bytes.
                    unsigned v = 0;
                    for (int k = 0; k < 2; ++k)
                        for (int line = 3; line >= 0; --line)
                            v = v << 1 | (bitOf(line, half, 2 + j + k) ? 1u : 0u);
                    AddRecord(0x0E000000u | (v & 0xFF) << 16, half ? falls[size_t(2 + j)] : clocks[size_t(2 + j)]);
                }
            // Placed at the first CRC clock; bit 23 marks a failed block.
            AddRecord(good ? 0x0D000000u : 0x0D800000u, clocks[size_t(d + 2)]);
            const int64_t end = clocks[size_t(d + 18)];
            AddRecord(0x02000000u, end);
            const int64_t period = std::max<int64_t>(1, clocks[size_t(d + 18)] - clocks[size_t(d + 17)]);
            for (int i = 0; i < 4; ++i)
                AddRecord(SdioPhaseRecord(0x0C000000u, i < n ? halves[i][0].phase : 0), end + period + 2 * i);
            // The falling halves take the odd positions between those of the rising halves; a line
            // that was not read stores phase 0.
            for (int i = 0; i < 4; ++i)
                AddRecord(SdioPhaseRecord(0x0B000000u, i < n ? halves[i][1].phase : 0), end + period + 2 * i + 1);
        }
        ++blockNumber;
        // A written block is followed by the card's status on DAT0, so the state must wait for it
        // instead of for a start bit. lastByte is usually the answer when the data moves, hence
        // the bytes below 0x40; the mask accepts CMD53 and its answer alike.
        const bool write = lastByte == 0x18 || lastByte == 0x19 || lastByte == 0x2A || lastByte == 0x2F || lastByte == 0x0C ||
                           ((lastByte & 0x3F) == 53 && lastCmd53Write);
        state = write ? kAwaitStatus : kLineIdle;
    };

    std::vector<uint8_t> lineBits[4]; // a finished block's bits per line, kept for the next block
    // Checks and stores a single-rate block once its d + 19 clock entries are in. A line is placed
    // by its own phase, found by search or given by the manual point, and its bytes are then read
    // with the matching shift.
    auto finishBlock = [&]() {
        const int d = blockClocks;
        const int n = lineCount();
        // A four-line block whose DAT1 to DAT3 show nothing but the start edge is handled as DAT0
        // alone: one phase, one CRC and eight clocks to a byte.
        const bool oneLine = n == 1 || (lines[1].edges.size() <= 1 && lines[2].edges.size() <= 1 && lines[3].edges.size() <= 1);
        const int used = oneLine ? 1 : n;
        // Entry k goes to index k - 1: the start bit, d data bits, 16 CRC bits and the end bit, d
        // + 18 in all.
        std::vector<int64_t> offsets(static_cast<size_t>(d) + 18);
        for (int k = 1; k <= d + 18; ++k)
            offsets[size_t(k - 1)] = clocks[size_t(k)] - reference;
        bool good = true;
        int phase[4] = {};
        int64_t shift[4] = {};
        // Both vectors get their full size before the loop, since the blocks keep raw pointers
        // into lineEdges and offsets.
        std::vector<sdmmc::DataLineBlock> blocks(static_cast<size_t>(used));
        std::vector<std::vector<int64_t>> lineEdges(static_cast<size_t>(used));
        for (int i = 0; i < used; ++i) {
            lineEdges[size_t(i)].resize(lines[i].edges.size());
            for (size_t k = 0; k < lines[i].edges.size(); ++k)
                lineEdges[size_t(i)][k] = lines[i].edges[k] - reference;
            sdmmc::DataLineBlock &b = blocks[size_t(i)];
            b.lineEdges = lineEdges[size_t(i)].data();
            b.lineEdgeCount = int(lineEdges[size_t(i)].size());
            b.sampleOffsets = offsets.data();
            b.sampleCount = d + 18;
            b.dataBits = d;
            bool passed;
            if (automatic) {
                const sdmmc::PhaseResult r = sdmmc::SearchLinePhase(b, kPhaseStep, true);
                passed = r.passed;
                phase[i] = r.delay;
            } else {
                int a;
                int64_t sh;
                sdmmc::AttemptPlacement(manualPoint, kPhaseStep, &a, &sh);
                passed = sdmmc::LineCrcPasses(b, a, sh);
                phase[i] = manualPoint;
            }
            int a;
            // Turns the settled phase into the shift that SampleSdioLineBits needs. A line that
            // failed gets one as well, because its bytes are stored too.
            sdmmc::AttemptPlacement(phase[i], kPhaseStep, &a, &shift[i]);
            good = good && passed && !lines[i].overflow;
        }
        if (storeBlocks) {
            AddRecord(0x0F000000u | (info & 0x00FFFFFFu), reference);
            AddRecord(0x05000000u | uint32_t(blockNumber & 0xFFFFFF), clocks[1] - 1);
            const int per = used == 1 ? 8 : 2;
            const int bytes = d / per;
            for (int i = 0; i < used; ++i)
                SampleSdioLineBits(blocks[size_t(i)], shift[i], lineBits[i]);
            for (int j = 0; j < bytes; ++j) {
                unsigned v = 0;
                for (int k = 0; k < per; ++k) {
                    // Entry 2 is the first data bit. Byte 3 comes from entries 8 and 9 on four
                    // lines, and from entries 26 to 33 on one.
                    const size_t entry = size_t(2 + j * per + k);
                    if (used == 1) {
                        v = v << 1 | lineBits[0][entry];
                    } else {
                        for (int line = 3; line >= 0; --line)
                            v = v << 1 | lineBits[line][entry];
                    }
                }
                AddRecord(0x0E000000u | (v & 0xFF) << 16, clocks[size_t(2 + j * per)]);
            }
            AddRecord(good ? 0x0D000000u : 0x0D800000u, clocks[size_t(d + 2)]);
            const int64_t end = clocks[size_t(d + 18)];
            AddRecord(0x02000000u, end);
            const int64_t period = clocks[size_t(d + 18)] - clocks[size_t(d + 17)];
            // The phase records stand two samples apart and start a quarter clock after the end,
            // or an eighth with one line, but at least one sample after it.
            int64_t at = end + std::max<int64_t>(1, used == 1 ? period / 8 : period / 4);
            for (int i = 0; i < used; ++i, at += 2)
                AddRecord(phase[i] >= 0 ? (0x0C000000u | uint32_t(phase[i])) : (0x0C100000u | uint32_t(-phase[i])), at);
        }
        ++blockNumber;
        // CMD52 and its answer can pass while a CMD53 write is running and are then the last
        // token, so lastCmd53Write decides the direction for them too.
        const bool write = lastByte == 0x18 || lastByte == 0x19 || lastByte == 0x2A || lastByte == 0x2F || lastByte == 0x0C ||
                           (((lastByte & 0x3F) == 52 || (lastByte & 0x3F) == 53) && lastCmd53Write);
        state = write ? kAwaitStatus : kLineIdle;
    };

    bool clk = SampleCursor::Bit(word, ch[0]), cmdLevel = SampleCursor::Bit(word, ch[1]);
    bool dat[4];
    for (int i = 0; i < 4; ++i)
        dat[i] = SampleCursor::Bit(word, ch[2 + i]);
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    ChangeBit clkBit(ch[0]), cmdBit(ch[1]), datBit[4];
    for (int i = 0; i < 4; ++i)
        datBit[i] = ChangeBit(ch[2 + i]);
    ChangeBatch batch(cursor);
    const CursorChange *c = nullptr;
    int64_t p = first;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        const bool k = clkBit.In(*c), m = cmdBit.In(*c);
        const bool rise = k && !clk, fall = !k && clk, cmdRise = m && !cmdLevel, cmdFall = !m && cmdLevel;
        clk = k;
        cmdLevel = m;
        bool now[4], fell[4], changed[4];
        for (int i = 0; i < 4; ++i) {
            now[i] = (threePin && i > 0) ? true : datBit[i].In(*c);
            fell[i] = !now[i] && dat[i];
            changed[i] = now[i] != dat[i];
            dat[i] = now[i];
        }
        // The CMD line's tokens set what the next block is.
        if (rise && walk.open && walk.lastFall >= 0 && p - walk.lastFall > walk.pause)
            walk.open = false;
        if (walk.open && int(walk.cmdEdges.size()) >= kMaxCmdEdges)
            walk.open = false;
        // The tokens are handled before the data state, so one that completes at this stop has set
        // the block's length and width before the data lines are looked at.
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

        const bool fourBitSdr = !oneBit() && !ddr && !threePin;
        switch (state) {
        case kLineIdle: {
            // After a busy that a low DAT1 ... DAT3 ended, a low line starts the block at once.
            bool low = false;
            for (int i = 0; i < lineCount(); ++i)
                low = low || !dat[i];
            // Besides a fall of DAT0, a line that is already low can start the block at the first
            // idle stop after a busy that was cut short. startOnLow is cleared right after, so
            // this is tried once.
            if (blockClocks > 0 && (fell[0] || (startOnLow && low)))
                startBlock(p, fall);
            startOnLow = false;
            break;
        }
        case kReceiving:
            for (int i = 0; i < lineCount(); ++i)
                if (changed[i] && !(lines[i].edges.size() == 1 && lines[i].edges[0] == p)) {
                    if (lines[i].edges.size() >= size_t(kMaxLineEdges))
                        lines[i].overflow = true; // further edges are not recorded
                    else
                        lines[i].edges.push_back(p);
                }
            if (rise)
                clocks.push_back(p);
            // A fall is taken only when clocks has an entry that falls has not yet matched. A fall
            // with no new rise before it is therefore left out, and the two lists stay paired by
            // index.
            if (ddr) {
                // The falling edge after each rising entry; the block ends with the falling list.
                if (fall && clocks.size() > falls.size())
                    falls.push_back(p);
                if (fall && int(falls.size()) >= blockClocks + 19 && int(clocks.size()) >= blockClocks + 19)
                    finishDdrBlock();
            } else if (rise && int(clocks.size()) >= blockClocks + 19) {
                // The entries run from 0 to d + 18, so a 1024-clock block is finished when the
                // list holds 1043.
                finishBlock();
            }
            break;
        case kAwaitStatus:
            if (fell[0]) {
                state = kReadStatus;
                statusBits = statusValue = 0;
            }
            break;
        default: break;
        }
        // Stands after the switch, so a clock fall at the same stop as the start bit is already
        // the first sample.
        if (state == kReadStatus && fall) {
            if (statusBits == 0)
                statusAt = p;
            statusValue = statusValue << 1 | (dat[0] ? 1 : 0);
            // Six samples are taken and the last is dropped: 0, 0, 1, 0, 1, 0 make 0x0A and are
            // stored as 0x05. The record stands at the first sample and the closing 0 at the
            // sixth.
            if (++statusBits == 6) {
                AddRecord(0x0A000000u | uint32_t(statusValue >> 1), statusAt);
                AddRecord(0, p);
                // An SDIO card that signals an interrupt holds DAT1 low after a CMD53 write.
                const bool sdioWrite = ((lastByte & 0x3F) == 52 || (lastByte & 0x3F) == 53) && lastCmd53Write;
                // On a four-line single-rate bus DAT2 and DAT3 must be high as well, since
                // otherwise the low DAT1 could be part of a data block.
                const bool interrupt = sdioWrite && !dat[1] && (!fourBitSdr || (dat[2] && dat[3]));
                state = interrupt ? kInterruptPeriod : kBusyWait;
                busyBegun = false;
            }
        } else if (state == kBusyWait) {
            if (fourBitSdr && (!dat[1] || !dat[2] || !dat[3])) {
                // The other lines moving: the card is not busy but sending.
                if (busyBegun)
                    AddRecord(0, p);
                state = kLineIdle;
                // The line has already fallen at this stop and its fall will not be seen again, so
                // the idle state is told to accept a low level.
                startOnLow = true;
            } else if (!busyBegun && !dat[0]) {
                // busyBegun keeps this to one record per busy period and makes a high DAT0 count
                // as the end only after it was seen low.
                AddRecord(0x09000000u, p);
                busyBegun = true;
            } else if (busyBegun && dat[0]) {
                AddRecord(0, p);
                state = kLineIdle;
            }
        } else if (state == kInterruptPeriod) {
            if (fourBitSdr && (!dat[2] || !dat[3])) {
                state = kLineIdle;
            } else if (!busyBegun && !dat[1]) {
                AddRecord(0x01000000u, p + 1);
                busyBegun = true;
            } else if (busyBegun && dat[1]) {
                AddRecord(0, p);
                state = kLineIdle;
            }
        }
        if (rise) {
            // startBlock needs the rise before the latest one when a DDR start bit falls in the
            // first half of a clock.
            previousRise = walk.lastRise;
            walk.lastRise = p;
        }
        if (fall)
            walk.lastFall = p;
    }
    if (Codes().Count() == 0 || Codes().Last() != kTokenEnd)
        AddRecord(0, last);
    return true;
}

// ---- Command analysis without a clock ----------------------------------------------------

namespace {

// A token that reaches the edge limit is dropped instead of being decoded from an incomplete list.
constexpr int kMaxClocklessEdges = 255, kMaxClocklessBits = 254;

// The token's bits rebuilt from its edges with a bit period: each stretch between two edges
// holds its length in periods (an exact half rounding down) of the earlier level; the last
// level fills what is missing. False when the edges hold more bits than a token has room for.
bool rebuildBits(const std::vector<int64_t> &edges, double period, int bits, uint8_t *data)
{
    std::fill(data, data + bits / 8, uint8_t(0));
    int placed = 0;
    bool level = false; // the start bit
    for (size_t k = 1; k <= edges.size() && placed < bits; ++k) {
        int n = bits - placed;
        if (k < edges.size()) {
            const double stretch = double(edges[k] - edges[k - 1]) / period;
            // ceil(x - 0.5) rounds a half down: 2.5 periods give 2 bits, 2.6 give 3. A stretch of
            // half a period or less still counts as one bit, because an edge was seen.
            n = int(std::ceil(stretch - 0.5));
            if (n < 1)
                n = 1;
        }
        if (placed + n > kMaxClocklessBits)
            return false;
        for (int b = 0; b < n && placed < bits; ++b, ++placed)
            if (level)
                data[placed / 8] = uint8_t(data[placed / 8] | (0x80 >> (placed % 8)));
        level = !level;
    }
    return true;
}

} // namespace

// Rebuilds tokens from the command line alone, on channel map entry 0. A command's start bit is
// followed by a 1, so its first low stretch is one bit wide and gives the bit period. A response
// begins with two 0 bits, so it is known by a longer low stretch and read with the period of the
// command before it. With no clock to count bits, a token ends by elapsed time.
bool VoSDIO::decodeClocklessCommandBus(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    const int32_t cmd = cfg->iChannelMap[0];
    SampleCursor cursor;
    if (!ChannelUsable(cfg, cmd) || !cursor.Init(cfg, first, last))
        return false;
    // The CMD line alone says too little below 2 GS/s, unless the host is the one that vouches
    // for its captures.
    if (m_sampleRate < 2000000000 && !GetMsgInfo(10, nullptr))
        return false;
    cursor.ClearChannels();
    cursor.AddChannel(cmd);
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(first, word))
        return false;
    const double rate = double(m_sampleRate);
    const double floorPeriod = rate * 5e-9; // 12 at 2.4 GS/s, 10 at 2 GS/s, 5 at 1 GS/s
    double period = 0; // the rebuild's bit period
    double span = 0;   // the start bit's width: when the token's bits have passed
    bool level = SampleCursor::Bit(word, cmd);
    int64_t lastFall = -1;
    bool open = false;
    bool response = false;
    int bits = sdmmc::kShortToken;
    std::vector<int64_t> edges;
    edges.reserve(kMaxClocklessEdges);
    int previous = -1, direction = 0;
    bool previousPassed = false;
    int64_t previousEnd = -1;

    // Rebuilds the token with slightly different bit periods until it passes its checks, then
    // stores its byte records as CommandWalk does, followed by the gap and kTokenEnd. Attempt
    // count, offset and start distance have no place here, as no clock was sampled.
    auto finish = [&]() {
        open = false;
        if (edges.size() >= size_t(kMaxClocklessEdges) || !(period > 0))
            return;
        const int bytes = bits / 8;
        uint8_t data[sdmmc::kMaxTokenBytes] = {};
        const double start = period;
        // The retries work on a copy, so the answer to a command starts from the width measured on
        // that command.
        double p = period;
        bool passed = false;
        // For a period of 12 samples the limit is 600. When it is reached, one more rebuild with
        // the starting period gives the bytes that a failed token is stored with.
        const int limit = 50 * std::max(1, int(period));
        for (int k = 0; !passed; ++k) {
            if (!rebuildBits(edges, p, bits, data))
                return;
            passed = data[0] <= 0x79 && tokenPasses(data, bits, previous);
            if (passed || k > limit)
                break;
            if (k == limit) {
                p = start; // the period the retries started from, for one last try
                continue;
            }
            // Moves outward from the start in hundredths: from 12 the tries are 12, 11.99, 12.01,
            // 12.02, 11.98, 12.03, 12.04, 11.97. A round takes one period below and two above, so
            // 600 steps reach 2 samples below and 4 above.
            p += k % 3 == 0 ? -(k + 1) * 0.01 : k % 3 == 1 ? (k + 1) * 0.01 : 0.01;
            // Keeps the divisor in rebuildBits well above zero when the start period is small.
            if (p <= 0.5)
                p = start;
        }
        if (!passed) {
            bool zeros = data[0] == 0, ones = data[0] == 0x7F;
            for (int i = 1; i < bytes; ++i) {
                zeros = zeros && data[i] == 0;
                ones = ones && data[i] == 0xFF;
            }
            if ((data[0] & 0x80) || zeros || ones)
                return;
        }
        const double hertz = rate / p;
        if (!kTokenWindow.Holds(hertz) || data[0] > 0x7E)
            return;
        bool idle = bits == sdmmc::kShortToken && data[5] == 0x01;
        for (int i = 0; i < 5; ++i)
            idle = idle && data[i] == 0;
        if (idle)
            return;
        const int64_t t0 = edges[0];
        // Bit times follow from the matched period in place of clock edges: with 12.02 samples a
        // bit, bit 8 lies 96 samples after the start.
        auto bitAt = [&](int b) { return t0 + int64_t(std::floor(double(b) * p)); };
        const bool isResponse = data[0] < 0x40;
        const uint32_t kind = isResponse ? kResponseByte : kCommandByte;
        const uint32_t gapKind = isResponse ? (direction == 1 ? kGapNcr : 0u)
                                            : (direction == 1 ? kGapNcc : direction == 2 ? kGapNrc : 0u);
        uint32_t gap = kGapUnknown;
        if (previousEnd >= 0)
            gap = uint32_t(std::clamp(std::floor(double(t0 - previousEnd) / p), 1.0, 99999999.0));
        AddRecord(isResponse ? (kResponse | ResponseTypeAfter(previous) << 8 | data[0]) : (kCommand | data[0]), bitAt(0));
        AddRecord(kind | kFrequencyField | sdmmc::EncodeFrequency(hertz) << 8 | data[1], bitAt(8) - 1);
        AddRecord(kind | gapKind | data[2], bitAt(16));
        for (int i = 3; i < bytes - 1; ++i)
            AddRecord(kind | data[i], bitAt(8 * i));
        AddRecord(kCrcRecord | data[bytes - 1] | (passed ? 0u : kFailed), bitAt(8 * (bytes - 1)));
        const int64_t end = t0 + int64_t(double(bits) * p) - 1;
        AddRecord(gap, end);
        AddRecord(kTokenEnd, end + 1);
        direction = isResponse ? 2 : 1;
        previousPassed = passed;
        previous = data[0];
        previousEnd = end;
    };

    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit cmdBit(cmd);
    ChangeBatch batch(cursor);
    const CursorChange *c = nullptr;
    int64_t p = first;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        const bool m = cmdBit.In(*c);
        // A stop without a change of level would add an extra stretch and swap the levels in
        // rebuildBits.
        if (m == level)
            continue;
        level = m;
        // The open token is complete once its bits have passed.
        if (open && double(p - edges[0]) >= (double(bits) + 0.5) * span)
            finish();
        // The test above closes a 48-bit token with a span of 10 once 485 samples have passed.
        // open is then false, so the same edge goes on to the idle handling, where it can begin
        // the next token.
        if (open) {
            if (edges.size() >= size_t(kMaxClocklessEdges))
                open = false;
            else
                edges.push_back(p);
            continue;
        }
        if (!m) {
            lastFall = p;
            continue;
        }
        // A rising edge in idle: the low period before it began a token.
        if (lastFall < 0 || p - lastFall >= 1500000)
            continue;
        const double low = double(p - lastFall);
        // A command bit 10 samples wide at 2 GS/s gives a period of 12, so the low stretch must
        // exceed 14.4 samples; the two leading 0 bits of an answer last about 20. previous > 0x40
        // rules out an earlier response, the case of no earlier token, and CMD0, which has no
        // answer.
        response = period > 0 && low > 1.2 * period && low < 70 * period && previous > 0x40;
        if (response) {
            // A long answer is expected only where the command before it passed its checks, since
            // a misread command byte would otherwise make a short token be read as 136 bits.
            bits = (longAfter(previous) && previousPassed) ? sdmmc::kLongToken : sdmmc::kShortToken;
        } else {
            bits = sdmmc::kShortToken;
            // The start bit's width, and two samples for the edges' own spread.
            period = std::max(low + 2.0, floorPeriod);
            // span leaves out the two added samples, so the end of the token is not put too late;
            // the 5 ns floor holds for both values.
            span = std::max(low, floorPeriod);
        }
        // The token began at the fall, though it is recognised only at the rise. Both edges go in,
        // so the first stretch is the low one that rebuildBits expects.
        open = true;
        edges.clear();
        edges.push_back(lastFall);
        edges.push_back(p);
    }
    // The last token of a range may have no edge after it, so it is closed here if its bits fit
    // before the range end.
    if (open && double(last - edges[0]) >= double(bits) * span)
        finish();
    if (Codes().Count() == 0 || Codes().Last() != kTokenEnd)
        AddRecord(0, last);
    return true;
}

// ---- SPI mode -----------------------------------------------------------------------------

namespace sdio {

namespace {

// A command runs through kCommandBits, kAwaitResponse and kResponseBits. Reads go on with
// kReadToken, kReadData and kCrc16; writes with a token state, kWriteData, kCrc16, kDataResponse,
// kBusy and kAfterBusy.
enum SpiState { kIdle = 1, kCommandBits = 2, kAwaitResponse = 3, kResponseBits = 4, kAfterResponse = 5,
                kReadToken = 6, kWriteToken = 7, kNextWriteToken = 8, kAfterBusy = 9, kStopBusy = 10,
                kReadData = 11, kWriteData = 12, kCrc16 = 13, kDataResponse = 14, kBusy = 16 };

constexpr size_t kMaxSpiBits = 4368; // a 512-byte block, its CRC16 and a token byte

// Holds the field being collected, one time and one bit per sampled clock edge, and turns a full
// field into records. The loop in decodeSpiBus decides which line is sampled and when a field is
// full; commandDone, responseDone, dataDone and crcDone rely on that number of bits, write the
// records and choose the next state.
struct SpiWalk {
    SpiWalk(VoSDIO &decoder, int64_t sampleRate) : d(decoder), rate(sampleRate) {}
    VoSDIO &d;
    int64_t rate;
    bool crcCheck = false;
    int state = kIdle;
    std::vector<int64_t> times; // clock edge of each collected bit
    std::vector<uint8_t> bits;  // the collected bits
    int command = -1;           // index of the last command
    bool lastWasCmd55 = false;
    int responseBits = 8;
    uint32_t responseType = kR1;
    int blockLength = 512;
    int64_t lastEnd = 0;
    // After a write's busy: a 0xFD seen on MOSI that starts a command unless the card goes busy.
    bool maybeStop = false;
    std::vector<int64_t> stopTimes;

    // A code covers the stretch from the previous end to its own. An end before the last one is
    // raised to it, so an estimated end that overshoots the next field cannot make the positions
    // run backwards.
    void put(uint32_t code, int64_t end)
    {
        end = std::max(end, lastEnd);
        d.Codes().Append(code);
        d.Positions().Append(end);
        lastEnd = end;
    }
    void clear()
    {
        times.clear();
        bits.clear();
    }
    // Changing the state drops the collected bits, so whatever is needed from them must be read
    // first.
    void to(int s)
    {
        state = s;
        clear();
    }
    void take(int64_t t, bool level)
    {
        if (bits.size() >= kMaxSpiBits) {
            to(kIdle); // no field of this mode is that long
            return;
        }
        times.push_back(t);
        bits.push_back(level ? 1 : 0);
    }
    uint8_t byteAt(size_t first) const
    {
        uint8_t v = 0;
        for (size_t k = 0; k < 8; ++k)
            v = uint8_t(v << 1 | bits[first + k]);
        return v;
    }
    // Measured over the first seven edges, within one byte, so a clock pause between bytes does
    // not count: edges from 1000 to 1600 give 100 samples. Shorter fields use their first step,
    // and a single edge gives 1.
    double period() const
    {
        return times.size() >= 7 ? double(times[6] - times[0]) / 6.0 : (times.size() >= 2 ? double(times[1] - times[0]) : 1.0);
    }
    int64_t periodSamples() const { return std::max<int64_t>(1, int64_t(std::llround(period()))); }
    // Needs at least one collected bit. The separator takes up the idle stretch to just before the
    // first clock edge, and the frequency code ends on that edge.
    void frequency()
    {
        const double p = period();
        const uint32_t code = p > 0 ? sdmmc::EncodeFrequency(double(rate) / p) : 0u;
        put(spi::kSeparator, times[0] - 1);
        put(spi::kFrequency | code << 8, times[0]);
    }

    // Stores the six bytes of a command and derives from its index how many bits the card answers
    // with. An index without a case returns to idle, and its answer is not read.
    void commandDone()
    {
        uint8_t b[6];
        for (int i = 0; i < 6; ++i)
            b[i] = byteAt(size_t(8 * i));
        const int index = b[0] & 0x3F;
        const int64_t p = periodSamples();
        frequency();
        const uint32_t app = lastWasCmd55 ? spi::kAppCommand : 0u;
        put(spi::kCommand | app | b[0], times[8]);
        for (int i = 1; i < 5; ++i)
            put(spi::kCommand | uint32_t(i) << 16 | b[i], times[size_t(8 * (i + 1))]);
        // The CRC is judged under the setting in force before this command; a CMD59 changes it
        // below for the commands that follow.
        const uint32_t kind = !crcCheck ? spi::kCrcUnchecked
                                        : CrcSdBus::Crc7EndByte(b, 5) == b[5] ? spi::kCrcGood : spi::kCrcFailed;
        put(kind | b[5], times[47] + p);
        if (index == 59)
            crcCheck = b[4] & 1;
        command = index;
        // A CMD55 that itself follows a CMD55 is shown as an application command and does not mark
        // the next one.
        lastWasCmd55 = index == 55 && !app;
        switch (index) {
        case 8: responseBits = 40; responseType = kR7; break;
        case 12: case 28: case 29: case 38: responseBits = 8; responseType = kR1b; break;
        case 13: responseBits = 16; responseType = kR2; break;
        case 58: responseBits = 40; responseType = kR3; break;
        case 0: case 1: case 6: case 9: case 10: case 16: case 17: case 18: case 22: case 23: case 24: case 25:
        case 27: case 30: case 32: case 33: case 41: case 42: case 51: case 55: case 56: case 59:
            responseBits = 8;
            responseType = kR1;
            break;
        default: to(kIdle); return;
        }
        to(kAwaitResponse);
    }

    void responseDone()
    {
        const int64_t p = periodSamples();
        frequency();
        const int n = responseBits / 8;
        for (int i = 0; i < n; ++i) {
            // A byte ends at the first edge of the next. The last byte has none after it, so one
            // clock is added to its last edge.
            const int64_t end = i + 1 < n ? times[size_t(8 * (i + 1))] : times[size_t(8 * n - 1)] + p;
            put(spi::kResponse | uint32_t(i) << 16 | responseType << 8 | byteAt(size_t(8 * i)), end);
        }
        // These commands have a data block to come; kAfterResponse waits for MISO to rise before a
        // token is looked for.
        switch (command) {
        case 9: case 10: case 17: case 18: case 24: case 25: case 27: to(kAfterResponse); break;
        default: to(kIdle); break;
        }
    }

    void token(uint8_t value, size_t first)
    {
        put(spi::kSeparator, times[first]);
        put(spi::kToken | value, times[first + 7] + periodSamples());
    }

    // A byte-aligned token state: the byte just completed.
    void tokenByte(bool write)
    {
        const uint8_t v = byteAt(0);
        const bool reads = command == 9 || command == 10 || command == 17 || command == 18;
        const bool data = command == 17 || command == 18 || command == 24 || command == 25 || command == 27;
        // 0xFF is the idle line before the token. Clearing it as a whole byte keeps the collection
        // in steps of eight clocks.
        if (v == 0xFF) {
            clear();
            return;
        }
        if (!write) {
            if (v == 0xFE && reads) {
                token(v, 0);
                to(kReadData);
            } else if (v <= 0x0F && data) {
                token(v, 0); // data error token: the transfer ends
                to(kIdle);
            } else {
                to(kIdle);
            }
            return;
        }
        // 0xFE starts a single written block and 0xFC a block of CMD25, so the token has to fit
        // the command.
        if (v == 0xFE && data && command != 25) {
            token(v, 0);
            to(kWriteData);
        } else if (v == 0xFC && command == 25) {
            token(v, 0);
            to(kWriteData);
        } else if (v <= 0x0F && data) {
            token(v, 0);
            to(kIdle);
        } else {
            clear(); // other bytes are skipped
        }
    }

    void dataDone()
    {
        const int64_t p = periodSamples();
        put(spi::kSeparator, times[0]);
        for (int i = 0; i < blockLength; ++i) {
            const int64_t end = i + 1 < blockLength ? times[size_t(8 * (i + 1))] : times[size_t(8 * blockLength - 1)] + p;
            put(spi::kData | uint32_t(i) << 8 | byteAt(size_t(8 * i)), end);
        }
        std::vector<uint8_t> block(static_cast<size_t>(blockLength));
        for (int i = 0; i < blockLength; ++i)
            block[size_t(i)] = byteAt(size_t(8 * i));
        // Taken before to(kCrc16) clears the bits, and kept for crcDone to compare with.
        m_crc = CrcSdBus::Ccitt(block.data(), block.size());
        to(kCrc16);
    }

    void crcDone()
    {
        uint16_t received = 0;
        for (size_t k = 0; k < 16; ++k)
            received = uint16_t(received << 1 | bits[k]);
        put((received == m_crc ? spi::kCrc16Good : spi::kCrc16Failed) | received, times[15] + periodSamples());
        // CMD18 looks for the token of its next block, writes wait for the card's data response,
        // and the single reads are finished.
        switch (command) {
        case 18: to(kReadToken); break;
        case 24: case 25: case 27: to(kDataResponse); break;
        default: to(kIdle); break;
        }
    }

    uint16_t m_crc = 0;
    int m_line = 0; // 1: the block is on MISO
};

bool command18(const SpiWalk &w) { return w.command == 18; }

} // namespace

// Runs the SPI state machine over chip select, clock, MOSI and MISO. At a stop the end of a busy
// comes first, then chip select, then state changes caused by a data line's edge, and last the
// sampling on a rising clock. A state entered through a data edge can therefore take its first bit
// at the same stop.
bool VoSDIO::decodeSpiBus(_PLUGINCFG *cfg, int64_t first, int64_t last)
{
    const int32_t csCh = cfg->iChannelMap[0], clkCh = cfg->iChannelMap[1], mosiCh = cfg->iChannelMap[2],
                  misoCh = cfg->iChannelMap[3];
    const bool useCs = kSpiChipSelectField.get(cfg);
    SampleCursor cursor;
    if (!ChannelUsable(cfg, csCh) || !ChannelUsable(cfg, clkCh) || !ChannelUsable(cfg, mosiCh) ||
        !ChannelUsable(cfg, misoCh) || !cursor.Init(cfg, first, last))
        return false;
    cursor.ClearChannels();
    if (useCs)
        cursor.AddChannel(csCh);
    cursor.AddChannel(clkCh);
    cursor.AddChannel(mosiCh);
    cursor.AddChannel(misoCh);
    first = cursor.RangeStart();
    last = cursor.RangeEnd();
    uint8_t word[16] = {};
    if (!cursor.Seek(first, word))
        return false;
    SpiWalk w(*this, m_sampleRate);
    w.crcCheck = kSpiCrc7Field.get(cfg);
    w.lastEnd = first;
    w.times.reserve(kMaxSpiBits);
    w.bits.reserve(kMaxSpiBits);
    // The start position of the first code; put then adds one end per code, which makes the extra
    // position that PublishRecords allows for.
    Positions().Append(0);
    bool cs = SampleCursor::Bit(word, csCh), clk = SampleCursor::Bit(word, clkCh),
         mosi = SampleCursor::Bit(word, mosiCh), miso = SampleCursor::Bit(word, misoCh);
    // Chip-select edges closer than 5 ns are a glitch.
    const int64_t glitch = m_sampleRate > 0 ? int64_t(5000.0 / (1e12 / double(m_sampleRate))) : 0;
    // Far enough back that the first edge is no glitch, and halved so that p - lastCsEdge does not
    // overflow.
    int64_t lastCsEdge = INT64_MIN / 2;
    bool waitCsHigh = false;
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit csBit(csCh), clkBit(clkCh), mosiBit(mosiCh), misoBit(misoCh);
    ChangeBatch batch(cursor);
    const CursorChange *c = nullptr;
    int64_t p = first;
    while (batch.Next(&p, &c)) {
        if (!progress.Step(p))
            return false;
        const bool nCs = useCs ? csBit.In(*c) : false, nClk = clkBit.In(*c), nMosi = mosiBit.In(*c),
                   nMiso = misoBit.In(*c);
        const bool csEdge = useCs && nCs != cs;
        const bool clkRise = nClk && !clk, mosiFall = !nMosi && mosi, misoRise = nMiso && !miso,
                   misoFall = !nMiso && miso;
        cs = nCs;
        clk = nClk;
        mosi = nMosi;
        miso = nMiso;
        // The card ends its busy also after the host let chip select go.
        if (w.state == kBusy && misoRise) {
            w.put(spi::kBusyEnd, p);
            w.to(kAfterBusy);
            continue;
        }
        if (w.state == kStopBusy && misoRise) {
            w.put(spi::kBusyEnd, p);
            w.to(kIdle);
            continue;
        }
        if (useCs) {
            if (csEdge) {
                if (p - lastCsEdge < glitch) {
                    w.to(kIdle); // a glitch: what was being collected is dropped
                    waitCsHigh = true;
                }
                lastCsEdge = p;
            }
            // Stops are skipped until chip select is high. When the second edge of a glitch is the
            // rise, the wait ends at that same stop.
            if (waitCsHigh) {
                if (!cs)
                    continue;
                waitCsHigh = false;
            }
            // While the card is deselected no bits are taken. With MISO high the open field is
            // given up, apart from the wait for a read token; with MISO low the state is kept, as
            // the card may still be busy.
            if (cs) {
                if (w.state != kReadToken && miso && w.state != kIdle)
                    w.to(kIdle);
                continue;
            }
        }
        // The host holds MOSI high during a CMD18 block, so a fall means a new command such as
        // CMD12, and the unfinished block is dropped. Standing before the idle test, this lets the
        // same fall open the command when chip select is not used.
        if (w.state == kReadData && command18(w) && mosiFall) {
            w.to(kIdle);
        }
        // The first 0 on MISO is the top bit of the response. Switching before the clock test lets
        // it be sampled at this very stop.
        if (w.state == kAwaitResponse && misoFall) {
            w.to(kResponseBits);
        }
        // blockLength has to be settled before data is collected: 16 bytes for commands 9, 10 and
        // 27, 512 for the block commands.
        if (w.state == kAfterResponse && misoRise) {
            switch (w.command) {
            case 9: case 10: w.blockLength = 16; w.to(kReadToken); break;
            case 17: case 18: w.blockLength = 512; w.to(kReadToken); break;
            case 24: w.blockLength = 512; w.to(kWriteToken); break;
            case 25: w.blockLength = 512; w.to(kNextWriteToken); break;
            case 27: w.blockLength = 16; w.to(kWriteToken); break;
            default: w.to(kIdle); break;
            }
        }
        if (w.state == kIdle && !useCs && mosiFall && w.bits.empty())
            w.to(kCommandBits);
        if (!clkRise)
            continue;
        // With chip select in use, command bits are counted from the first clock after idle;
        // without it, the fall of MOSI above marks the start bit.
        if (w.state == kIdle && useCs)
            w.to(kCommandBits);
        switch (w.state) {
        case kCommandBits:
            if (w.maybeStop && !miso) {
                // The card went busy: the 0xFD was the stop token of a multiple-block write.
                w.maybeStop = false;
                w.put(spi::kSeparator, w.stopTimes.front());
                w.put(spi::kToken | 0xFD, w.stopTimes.back() + w.periodSamples());
                w.put(spi::kSeparator, p);
                w.to(kStopBusy);
                break;
            }
            w.take(p, mosi);
            if (w.bits.size() == 8) {
                // Two of these eight bits came from the 0xFD, so the card has had six more clocks
                // to go busy; from here on the byte counts as a command.
                w.maybeStop = false;
                // A command starts with a 0 bit. A byte that begins with 1 is fill such as 0xFF;
                // dropping it whole keeps the byte alignment under chip select.
                if (w.bits[0]) {
                    w.to(kIdle);
                    break;
                }
            }
            if (w.bits.size() == 48)
                w.commandDone();
            break;
        case kResponseBits:
            w.take(p, miso);
            if (int(w.bits.size()) == w.responseBits)
                w.responseDone();
            break;
        case kReadToken:
            if (w.command == 18 && !mosi) {
                w.to(kCommandBits); // a new command during a multiple-block read
                w.take(p, mosi);
                break;
            }
            w.take(p, miso);
            if (w.bits.size() == 8)
                w.tokenByte(false);
            break;
        case kWriteToken:
        case kNextWriteToken:
            w.take(p, mosi);
            if (w.bits.size() == 8)
                w.tokenByte(true);
            break;
        case kReadData:
        case kWriteData:
            w.take(p, w.state == kReadData ? miso : mosi);
            if (int(w.bits.size()) == 8 * w.blockLength) {
                // Set before dataDone, which moves to kCrc16, where the state no longer tells
                // which line carries the block.
                w.m_line = w.state == kReadData ? 1 : 0;
                w.dataDone();
            }
            break;
        case kCrc16:
            w.take(p, w.m_line ? miso : mosi);
            if (w.bits.size() == 16)
                w.crcDone();
            break;
        case kDataResponse:
            w.take(p, miso);
            if (w.bits.size() == 8) {
                const uint8_t v = w.byteAt(0);
                if (v == 0xFF) {
                    w.clear();
                } else {
                    w.put(spi::kDataResponse | v, w.times[7] + w.periodSamples());
                    // The busy ends at the rise of MISO handled at the top of the loop, without a
                    // clock edge and with chip select high as well.
                    w.to(kBusy);
                }
            }
            break;
        case kAfterBusy: {
            // MOSI idles high; the next byte that starts 01 after the ones is a command, 0xFC the
            // next block of a multiple-block write, 0xFD (a command's start too) its stop token
            // once the card goes busy.
            w.take(p, mosi);
            const size_t n = w.bits.size();
            if (n < 8)
                break;
            // The window slides by one bit per clock, so a token or command after the busy is
            // found at any bit position.
            const uint8_t v = w.byteAt(n - 8);
            if (v == 0xFC && w.command == 25) {
                w.token(v, n - 8);
                w.to(kWriteData);
            } else if ((v & 0xFF) == 0xFD) {
                // Copied first, because to clears times. The last two bits of 0xFD are 0 and 1, as
                // at the start of a command, so they are put back as its first two bits.
                const std::vector<int64_t> t(w.times.end() - 8, w.times.end());
                w.to(kCommandBits);
                w.take(t[6], false);
                w.take(t[7], true);
                if (w.command == 25) {
                    w.maybeStop = true;
                    w.stopTimes = t;
                }
            } else if (n > 64) {
                // Keeps the lists short during a long idle: at 65 bits the oldest 32 go and 33
                // stay, more than the 8 the window needs.
                w.bits.erase(w.bits.begin(), w.bits.begin() + 32);
                w.times.erase(w.times.begin(), w.times.begin() + 32);
            }
            break;
        }
        default: break;
        }
    }
    // The closing code has no length of its own, since it ends at the last end already stored.
    w.put(0, w.lastEnd);
    return true;
}

} // namespace sdio
