// The records and the report of generated buses under every decode and report road, pinned as
// digests: a change to the decoder's per-change path or to the report must leave every byte as
// it was. The glitch filter's rows put pulses shorter than, as long as and longer than its width
// on either line (while the clock is low or high, across a clock edge, at START and STOP edges),
// on buses fast enough that real edges fall inside the width, near the capture's and the range's
// end, and among changes of a channel the decoder does not watch. A row's digests were taken
// from the decoder as it stood when they were written; a new row prints its digests when they
// are missing.
#include "plugins/dec_i2c/tests/I2cHostFixture.h"

#include "common/plugin/PluginExports.h"
#include "testing/decodehost/OutputPins.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// What a row's bus holds besides plain 7-bit writes.
enum Road : unsigned {
    kRepeated = 1,   // every second transfer follows the one before with a repeated START
    kNack = 2,       // some bytes and addresses not acknowledged
    kRead = 4,       // reads among the writes (the master NACKs the last byte it reads)
    kTenBit = 8,     // 10-bit addresses on every third transfer
    kStretch = 16,   // the slave holds the clock low before the second byte
    kStartStop = 32, // a START and at once a STOP (acknowledge polling that gives up) between transfers
    kLongHigh = 64,  // SCL high for more than 5 ms in the middle of the third byte
    kEndMid = 128,   // the capture ends inside one more transfer, a few samples after a clock edge
    kNoise = 256,    // pulses on a channel the decoder does not watch: stored changes that are not bus changes
    kNoStop = 512,   // the last transfer has no STOP
};

// Where a row puts its pulses, each at every byte (or at every START / STOP).
enum Spot : unsigned {
    kSdaWhileSclHigh = 1, // SDA pulses while SCL is high in the byte's first bit
    kSclWhileLow = 2,     // SCL pulses high while it is low, before SDA takes the bit
    kSclWhileHigh = 4,    // SCL pulses low while it is high
    kSdaAcrossRise = 8,   // SDA pulses across the SCL rise of the byte's first bit
    kAtStart = 16,        // SDA pulses just after the START's SDA fall, SCL pulses just before it
    kAtStop = 32,         // SDA pulses just before and just after the STOP's SDA rise
    kSclAtData = 64,      // SCL pulses low just where SDA takes the byte's second bit
    kSclPairWhileHigh = 128, // two SCL pulses low while it is high, a pulse of a channel not watched between
};

struct PinCase : PinCaseOf<PinCase> {
    // Decoder settings.
    bool eightBit = false;
    int glitch = 2;           // glitch filter width in samples, 2..17 (0: off)
    bool showNack = false, unwrapAscii = false, wide = false;
    bool stretchMode = false;
    uint32_t timeout[3] = {0, 0, 0}; // clock-stretch timeout: integer us, fraction, its decimals
    uint32_t radix = kRadixHex;
    uint32_t displayFlags = 0;
    uint32_t startMark = 0, endMark = 0;   // range ends: 0 buffer, 1 trigger, 2..6 cursors A..E
    int startPermille = 0, endPermille = 0; // where those marks sit, in thousandths of the capture
    int endPulse = -1;        // else the end mark sits inside this pulse (counted from 0), endInto samples in
    int64_t endInto = 1;
    uint64_t stopAfter = 0;   // the host asks to stop after this many sample fetches (0: never)
    // The bus.
    int32_t scl = 0, sda = 1;
    int64_t low = 50, high = 50; // SCL phases in samples
    uint64_t rate = 10000000;
    int transfers = 4, bytes = 3;
    unsigned roads = 0;
    unsigned spots = 0;
    int64_t widths[4] = {0, 0, 0, 0}; // pulse widths, taken in turn (0 ends the list)
    int endBits = 3;          // kEndMid: clock bits of the last byte before the capture ends
    int64_t endTail = 3;      // kEndMid: samples from the last SCL fall to the capture's end
    bool endNoise = false;    // kEndMid: the capture's last change a noise pulse just after that fall
    bool endStop = false;     // kEndMid: the last byte ends with a STOP, and the tail counts from its SDA rise

    PinCase EightBit() const { return with([](PinCase &c) { c.eightBit = true; }); }
    PinCase Filter(int g) const { return with([&](PinCase &c) { c.glitch = g; }); }
    PinCase Report(bool nack, bool ascii, bool wide16, uint32_t rad = kRadixHex) const
    {
        return with([&](PinCase &c) { c.showNack = nack, c.unwrapAscii = ascii, c.wide = wide16, c.radix = rad; });
    }
    PinCase Display(uint32_t f) const { return with([&](PinCase &c) { c.displayFlags = f; }); }
    PinCase Stretch(uint32_t integer, uint32_t fraction, uint32_t e) const
    {
        return with([&](PinCase &c) {
            c.stretchMode = true, c.timeout[0] = integer, c.timeout[1] = fraction, c.timeout[2] = e;
        });
    }
    PinCase Range(uint32_t from, int fromPermille, uint32_t to, int toPermille) const
    {
        return with([&](PinCase &c) {
            c.startMark = from, c.startPermille = fromPermille, c.endMark = to, c.endPermille = toPermille;
        });
    }
    PinCase EndInPulse(int which, int64_t into = 1) const
    {
        return with([&](PinCase &c) { c.endMark = 3, c.endPulse = which, c.endInto = into; });
    }
    PinCase EndAfter(int bits, int64_t tail, bool noiseLast = false) const
    {
        return with([&](PinCase &c) {
            c.roads |= kEndMid, c.endBits = bits, c.endTail = tail, c.endNoise = noiseLast;
        });
    }
    PinCase EndAfterStop(int64_t tail, bool noiseLast) const
    {
        return EndAfter(2, tail, noiseLast).with([](PinCase &c) { c.endStop = true; });
    }
    PinCase StopAfter(uint64_t calls) const { return with([&](PinCase &c) { c.stopAfter = calls; }); }
    PinCase Lines(int32_t clock, int32_t data) const { return with([&](PinCase &c) { c.scl = clock, c.sda = data; }); }
    PinCase Phases(int64_t l, int64_t h, uint64_t r = 10000000) const
    {
        return with([&](PinCase &c) { c.low = l, c.high = h, c.rate = r; });
    }
    PinCase Bus(int t, int b) const { return with([&](PinCase &c) { c.transfers = t, c.bytes = b; }); }
    PinCase Roads(unsigned r) const { return with([&](PinCase &c) { c.roads |= r; }); }
    PinCase Pulses(unsigned where, std::initializer_list<int64_t> w) const
    {
        return with([&](PinCase &c) {
            c.spots = where;
            int i = 0;
            for (int64_t width : w)
                if (i < 4)
                    c.widths[i++] = width;
        });
    }
};

constexpr auto row = &PinCase::Named;

// Bus values from a seed (xorshift).
struct Values {
    uint64_t state;
    uint32_t next(uint32_t below)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state % below);
    }
};

// The channel the decoder does not watch.
int32_t noiseChannel(const PinCase &c)
{
    for (int32_t ch = 2;; ++ch)
        if (ch != c.scl && ch != c.sda)
            return ch;
}

class BusScript
{
public:
    explicit BusScript(const PinCase &c)
        : m_c(c), m_g(c.scl, c.sda, c.low, 100), m_v{0x9E3779B97F4A7C15ull * (c.seed + 1)}
    {
        m_g.Phases(c.low, c.high);
    }

    Capture Build()
    {
        for (int t = 0; t < m_c.transfers; ++t) {
            const bool repeated = (m_c.roads & kRepeated) && t % 2 == 1;
            transfer(t, repeated);
            const bool nextRepeated = (m_c.roads & kRepeated) && t % 2 == 0 && t + 1 < m_c.transfers;
            if (nextRepeated)
                continue;
            if ((m_c.roads & kNoStop) && t + 1 == m_c.transfers)
                break;
            if (m_c.spots & kAtStop) {
                pulse(m_c.sda, m_c.low + m_c.high - width(0) - 1);
                pulse(m_c.sda, m_c.low + m_c.high + 1);
            }
            m_g.Stop();
            m_g.Idle(3 * (m_c.low + m_c.high));
            if ((m_c.roads & kStartStop) && t % 2 == 0) {
                m_g.StartStop();
                m_g.Idle(2 * (m_c.low + m_c.high));
            }
        }
        if (m_c.roads & kEndMid) {
            m_g.Start();
            m_g.Address7(0x2A, false);
            for (int i = 0; i < m_c.endBits; ++i)
                m_g.ClockBit(i & 1, 0);
            const int64_t back = m_c.endStop ? m_c.high : 0;
            if (m_c.endStop)
                m_g.Stop();
            if (m_c.endNoise)
                m_g.Glitch(noiseChannel(m_c), 1 - back, 1);
            // The capture's last stored change a few samples after the last SCL fall.
            return m_g.Build(m_c.endTail - back);
        }
        return m_g.Build(m_c.low + 7);
    }

    // Where each pulse begins.
    const std::vector<int64_t> &Pulses() const { return m_pulses; }

private:
    int64_t width(int ahead) const
    {
        int count = 0;
        while (count < 4 && m_c.widths[count] != 0)
            ++count;
        return count == 0 ? 0 : m_c.widths[(m_pulse + size_t(ahead)) % size_t(count)];
    }
    void pulse(int32_t channel, int64_t offset)
    {
        const int64_t w = width(0);
        if (w <= 0)
            return;
        m_g.Glitch(channel, offset, w);
        m_pulses.push_back(m_g.Now() + offset);
        ++m_pulse;
    }
    void noise(int64_t offset, int64_t w)
    {
        if (m_c.roads & kNoise)
            m_g.Glitch(noiseChannel(m_c), offset, w);
    }

    void transfer(int t, bool repeated)
    {
        if (m_c.spots & kAtStart) {
            pulse(m_c.scl, -width(0) - 2);
            pulse(m_c.sda, repeated ? m_c.low + 2 * m_c.high + 1 : 1);
        }
        noise(1, 1);
        if (repeated)
            m_g.RepeatedStart((m_c.roads & kLongHigh) && t == 3 ? m_c.rate / 200 + 10 : 0);
        else
            m_g.Start();
        const bool read = (m_c.roads & kRead) && m_v.next(3) == 0;
        const bool addressAck = !(m_c.roads & kNack) || m_v.next(5) != 0;
        beforeByte();
        if ((m_c.roads & kTenBit) && t % 3 == 2) {
            m_g.Address10(uint16_t(m_v.next(1024)), read, addressAck);
        } else {
            uint32_t address = m_v.next(128);
            if ((address & 0x7C) == 0x78)
                address &= 0x3F;
            m_g.Address7(uint8_t(address), read, addressAck);
        }
        for (int b = 0; b < m_c.bytes; ++b) {
            beforeByte();
            if ((m_c.roads & kStretch) && b == 1)
                m_g.StretchNext(7 * m_c.low + 3);
            const uint8_t value = uint8_t(m_v.next(256));
            const bool last = b + 1 == m_c.bytes;
            bool ack = !(m_c.roads & kNack) || m_v.next(4) != 0;
            if (read && last)
                ack = false;
            if ((m_c.roads & kLongHigh) && b == 2) {
                for (int i = 7; i >= 0; --i)
                    m_g.ClockBit((value >> i) & 1, i == 4 ? int64_t(m_c.rate / 200 + 10) : 0);
                m_g.ClockBit(!ack, 0);
            } else {
                m_g.Byte(value, ack);
            }
        }
    }

    // The pulses and noise of one byte, from the start of its first bit.
    void beforeByte()
    {
        const int64_t l = m_c.low, h = m_c.high;
        if (m_c.spots & kSdaWhileSclHigh)
            pulse(m_c.sda, l + h / 3);
        if (m_c.spots & kSclWhileLow)
            pulse(m_c.scl, l / 4 > 0 ? l / 4 : 1);
        if (m_c.spots & kSclWhileHigh)
            pulse(m_c.scl, l + h / 2);
        if (m_c.spots & kSdaAcrossRise)
            pulse(m_c.sda, l - width(0) / 2);
        if (m_c.spots & kSclAtData)
            pulse(m_c.scl, l + h + l / 2 - width(0) / 2);
        if (m_c.spots & kSclPairWhileHigh) {
            const int64_t first = l + h / 4, w = width(0);
            pulse(m_c.scl, first);
            m_g.Glitch(noiseChannel(m_c), first + w + 1, 1);
            pulse(m_c.scl, first + w + 4);
        }
        noise(l / 2 + 1, 2);
        noise(l + 1, 1);
        noise(l + h + 2, 3);
    }

    const PinCase &m_c;
    I2cBusGenerator m_g;
    Values m_v;
    size_t m_pulse = 0;
    std::vector<int64_t> m_pulses;
};

// The settings of a row, on top of the plug-in's defaults.
void configure(_PLUGINCFG &cfg, const PinCase &c, int64_t captureEnd, const std::vector<int64_t> &pulses)
{
    cfg.iChannelMap[0] = c.scl;
    cfg.iChannelMap[1] = c.sda;
    uint16_t flags = cfg.wDecoderFlags | 0x01;
    if (c.showNack)
        flags |= 0x02;
    if (c.stretchMode)
        flags |= 0x08;
    if (c.unwrapAscii)
        flags |= 0x10;
    cfg.wDecoderFlags = flags;
    cfg.dwSettings[0] = (c.eightBit ? 0x40000000u : 0x80000000u) | (c.showNack ? 0x100u : 0u) | c.startMark |
                        c.endMark << 4;
    uint32_t w2 = c.glitch > 0 ? 1u | uint32_t(c.glitch - 2) << 28 : 0u;
    if (c.wide)
        w2 |= 0x100;
    cfg.dwSettings[2] = w2;
    cfg.dwSettings[3] = c.timeout[0];
    cfg.dwSettings[4] = c.timeout[1];
    cfg.dwSettings[5] = c.timeout[2];
    cfg.dwRadix = c.radix;
    cfg.dwFlags |= c.displayFlags;
    if (c.startMark)
        cfg.i64Marks[c.startMark] = captureEnd * c.startPermille / 1000;
    if (c.endMark)
        cfg.i64Marks[c.endMark] = captureEnd * c.endPermille / 1000;
    if (c.endPulse >= 0 && size_t(c.endPulse) < pulses.size())
        cfg.i64Marks[c.endMark] = pulses[size_t(c.endPulse)] + c.endInto;
}

constexpr unsigned kAllSpots = kSdaWhileSclHigh | kSclWhileLow | kSclWhileHigh | kSdaAcrossRise | kAtStart | kAtStop |
                               kSclAtData;
constexpr unsigned kBusRoads = kRepeated | kNack | kRead | kTenBit | kStretch | kStartStop;

const PinCase kCases[] = {
    // the bus roads, default filter (2 samples)
    row("PlainWrites").Pin(0xE3DC777E5E9A7F53ull, 0xFC2907489995322Full),
    row("FilterOff").Filter(0).Seed(2).Pin(0xA888ED7B255F9883ull, 0x129C542713F06888ull),
    row("RepeatedStarts").Roads(kRepeated).Seed(3).Pin(0xF1C502ADC6D015E0ull, 0x0DBFFDFEFC3A42F1ull),
    row("Nacks").Roads(kNack).Bus(5, 4).Seed(4).Pin(0xD8EE6907801C5B76ull, 0x2ABF445E399EDC31ull),
    row("ReadsAndRepeatedStarts").Roads(kRead | kRepeated | kNack).Bus(6, 3).Seed(5)
        .Pin(0xDB7768EC668AE7AEull, 0x89DE64DC360DDFDAull),
    row("TenBitAddresses").Roads(kTenBit | kRepeated).Bus(6, 2).Seed(6)
        .Pin(0xB285C8F2EE78878Full, 0x55C1021CC49F5CCAull),
    row("TenBitAddressesEightBitMode").EightBit().Roads(kTenBit | kRead).Bus(6, 2).Seed(7)
        .Pin(0xD0E62B94A4EA6141ull, 0x349F13FDC7EEF8D3ull),
    row("ClockStretching").Roads(kStretch).Seed(8).Pin(0x6B6CBDEB3C6F3A36ull, 0x71E0DA0A7C45840Bull),
    row("AcknowledgePollingPairs").Roads(kStartStop | kNack).Bus(6, 1).Seed(9)
        .Pin(0xB495A5E448EABBB8ull, 0xFC5126C1A93A086Eull),
    row("LongClockHighAbandonsTheByte").Roads(kLongHigh | kRepeated).Bus(4, 4).Seed(10)
        .Pin(0x5532A1789B2EBB79ull, 0x4E6775DBD525663Eull),
    row("CaptureEndsMidTransfer").Roads(kEndMid).Seed(11).Pin(0xBB4C10934D3DDA45ull, 0xD104461A1E5296A1ull),
    row("CaptureEndsMidTransferFilterOff").Filter(0).Roads(kEndMid | kNoStop).Seed(12)
        .Pin(0x415C3EBB4D9DE058ull, 0x97BFBB6B6CFFC345ull),
    row("EveryBusRoad").Roads(kBusRoads | kNoise).Bus(7, 4).Seed(13).Pin(0xF2822B768D670A1Bull, 0xBC946C895246F8A7ull),
    row("EveryBusRoadFilterOff").Filter(0).Roads(kBusRoads | kNoise | kEndMid).Bus(7, 4).Seed(14)
        .Pin(0xDDCA9D46793504D6ull, 0xD117259C1BBE3480ull),
    row("HighChannels").Lines(100, 65).Roads(kRepeated | kNack).Seed(15)
        .Pin(0x6A18B30646A51181ull, 0x1E895AD5C9F34B58ull),
    row("SwappedLinesAcrossTheHalves").Lines(64, 63).Roads(kNoise | kRead).Seed(16)
        .Pin(0xC456712215F985BDull, 0x2440FA444717288Dull),
    // glitches around the default width
    row("GlitchesSdaWhileHigh").Pulses(kSdaWhileSclHigh, {1, 2, 3}).Seed(17)
        .Pin(0xA73696D36185230Bull, 0x5960490001A294B8ull),
    row("GlitchesSclWhileLow").Pulses(kSclWhileLow, {1, 2, 3}).Seed(18)
        .Pin(0x01E7C2BC028337BEull, 0xD613B24F92F78192ull),
    row("GlitchesSclWhileHigh").Pulses(kSclWhileHigh, {1, 2, 3}).Seed(19)
        .Pin(0x0CC25D1ECB2A21AAull, 0x4AA923514043EB8Eull),
    row("GlitchesAcrossTheRise").Pulses(kSdaAcrossRise, {1, 2, 3, 4}).Seed(20)
        .Pin(0xD77659ECE8D43BBFull, 0x48744DE25CDEEE50ull),
    row("GlitchesAtStartAndStop").Pulses(kAtStart | kAtStop, {1, 2, 3}).Roads(kRepeated).Seed(21)
        .Pin(0xD190E2772483A773ull, 0x3D13D2C85082F903ull),
    row("GlitchesEverywhere").Pulses(kAllSpots, {1, 2, 3}).Roads(kBusRoads).Bus(6, 3).Seed(22)
        .Pin(0xAD8D2B94577DF1FFull, 0x3CD75F389F2FD27Bull),
    row("GlitchesEverywhereFilterOff").Filter(0).Pulses(kAllSpots, {1, 2, 3}).Roads(kBusRoads).Bus(6, 3).Seed(23)
        .Pin(0x33F150A44E92E77Cull, 0x59BD2E85382343B4ull),
    row("GlitchesAmongNoise").Pulses(kAllSpots, {1, 2}).Roads(kNoise | kRepeated).Seed(24)
        .Pin(0x2CAECC2318AB51F8ull, 0x3F65143356D8A7ABull),
    // other widths
    row("Filter5").Filter(5).Pulses(kAllSpots, {4, 5, 6, 1}).Roads(kRepeated | kNack).Seed(25)
        .Pin(0xEFBEF79C5D2B2CDFull, 0x9EC8AF6F6921D413ull),
    row("Filter9Noise").Filter(9).Pulses(kAllSpots, {8, 9, 10}).Roads(kNoise | kRead | kRepeated).Seed(26)
        .Pin(0xEC9D5BBD4656E120ull, 0xEC5A22C097A58FF3ull),
    row("Filter17").Filter(17).Pulses(kAllSpots, {16, 17, 18, 3}).Roads(kBusRoads).Bus(6, 3).Seed(27)
        .Pin(0x403071D53FB59A0Bull, 0x8DBFDDF114EFBC12ull),
    // buses fast enough that real edges fall inside the width
    row("FastBusFilter2").Phases(3, 2, 2000000).Pulses(kSdaWhileSclHigh | kSclWhileHigh, {1, 2})
        .Roads(kBusRoads | kNoise).Bus(6, 3).Seed(28).Pin(0x71735FA321B58523ull, 0xBFC582B833A62C45ull),
    row("FastBusFilter3").Filter(3).Phases(3, 3, 2000000).Roads(kRepeated | kStartStop).Seed(29)
        .Pin(0xEB5EF736791C7174ull, 0xA11AA526CAC6B11Dull),
    row("FastBusFilter6").Filter(6).Phases(6, 7, 2000000).Pulses(kAllSpots, {1, 5, 6, 7}).Roads(kBusRoads)
        .Bus(5, 3).Seed(30).Pin(0x9C6BC6EDCA14620Aull, 0xA7B8399C375821C0ull),
    row("BusInsideTheWidth").Filter(17).Phases(6, 6, 2000000).Pulses(kAllSpots, {2, 9}).Roads(kRepeated | kNoise)
        .Seed(31).Pin(0xD9624B89BB0AD665ull, 0x95B2394FA619E0A7ull),
    // near the capture's end and the range's ends
    row("GlitchesNearTheCaptureEnd").Filter(5).Pulses(kAllSpots, {3, 6}).Roads(kEndMid | kNoise).Seed(32)
        .Pin(0x57714059DDF03713ull, 0x487DA7107B44DE5Dull),
    row("FastBusEndsMidTransfer").Filter(4).Phases(4, 5, 2000000).Pulses(kSclWhileHigh, {2, 5})
        .Roads(kEndMid | kRepeated).Seed(33).Pin(0xE9FF9A426DE515E7ull, 0xFED9744BA821E337ull),
    row("CaptureEndsInsideTheWidth").Filter(5).EndAfter(1, 3).Seed(55)
        .Pin(0x89D5FDD1E3970FB3ull, 0xCB1D0FA3A4A9D20Cull),
    row("CaptureEndsAtTheWidth").Filter(4).EndAfter(1, 4).Seed(56).Pin(0xA062312A3E98D772ull, 0x598F0F69FB3F273Dull),
    row("CaptureEndsAfterTheRise").Filter(6).EndAfter(2, -46).Seed(57)
        .Pin(0x8A800883F76CEC0Aull, 0x559201746DBEB466ull),
    row("CaptureEndsInsideTheWidthNoise").Filter(9).EndAfter(5, 7).Roads(kNoise).Seed(58)
        .Pin(0xA0A2004E1CB7D474ull, 0xEDFC4150FDD18C87ull),
    row("CaptureEndsWithNoiseInsideTheWidth").Filter(6).EndAfter(1, 5, true).Seed(63)
        .Pin(0x57D4349CF70B41ECull, 0x4AE0D1811DA0874Eull),
    row("CaptureEndsWithNoiseAfterTheWidth").Filter(2).EndAfter(1, 5, true).Seed(64)
        .Pin(0xA28D38B3B25AFCFFull, 0xF458336A0B50A303ull),
    row("CaptureEndsWithNoiseAfterAStop").Filter(6).EndAfterStop(5, true).Seed(65)
        .Pin(0xB9211B6E284FE138ull, 0x8AC79234E95006EFull),
    row("CaptureEndsWithNoiseAfterAStopFilter5").Filter(5).EndAfterStop(5, true).Seed(65)
        .Pin(0xB6D531520A2CA8D5ull, 0x8AC79234E95006EFull),
    row("RangeEndsInsideASclPulse").Filter(5).Pulses(kSclWhileHigh, {3}).EndInPulse(5).Seed(59)
        .Pin(0x9679463723B40778ull, 0x2766AAA0941BBA9Bull),
    row("RangeEndsInsideAnSdaPulse").Filter(5).Pulses(kSdaWhileSclHigh, {3}).EndInPulse(6, 2).Seed(60)
        .Pin(0x53D54CCE12CC637Cull, 0x541DFB380242BC3Bull),
    row("RangeEndsInsideAPulseAmongNoise").Filter(9).Pulses(kSclWhileHigh | kSdaWhileSclHigh, {5, 7})
        .Roads(kNoise).EndInPulse(9).Seed(61).Pin(0xACB10535DDD75D42ull, 0x1F137A08382223A8ull),
    row("RangeEndsAtAPulseAfterAGlitchAndNoise").Filter(5).Pulses(kSclPairWhileHigh, {3}).EndInPulse(3, 0)
        .Seed(67).Pin(0x116C32E0FF3173A9ull, 0x69BEFF1B04F6E406ull),
    row("RangeEndsAtAPulseAfterAGlitchAndNoise17").Filter(17).Pulses(kSclPairWhileHigh, {6}).EndInPulse(5, 0)
        .Seed(68).Pin(0x2C77479D48B2E05Cull, 0x8034D2470E2D5624ull),
    row("RangeEndsBetweenAnSdaChangeAndAPulsesEnd").Filter(5).Pulses(kSclAtData, {4}).EndInPulse(4, 3).Seed(69)
        .Pin(0x3A1DBC4CDBD2A101ull, 0x63C9A6AA0624E769ull),
    row("RangeEndsBetweenAnSdaChangeAndAPulsesEnd2").Filter(5).Pulses(kSclAtData, {4}).EndInPulse(7, 3).Seed(70)
        .Pin(0x2E30A36406CAF49Bull, 0xB23BBCEE24191794ull),
    row("RangeEndsBetweenAnSdaChangeAndAPulsesEnd3").Filter(7).Pulses(kSclAtData, {6}).EndInPulse(10, 4).Seed(71)
        .Pin(0x564F8F2EF1F22BDFull, 0xA87086F8BB6A1A0Eull),
    row("RangeEndsAtAPulsesEnd").Filter(5).Pulses(kSclWhileHigh, {3}).EndInPulse(5, 3).Seed(62)
        .Pin(0x1690E21C612C376Bull, 0xD8F116C7F7AF9668ull),
    row("RangeBetweenCursors").Range(2, 230, 3, 770).Pulses(kAllSpots, {1, 3}).Roads(kBusRoads).Bus(6, 3)
        .Seed(34).Pin(0xEB8360812E625036ull, 0xD410EE5B30F89B7Eull),
    row("RangeBetweenCursorsFilterOff").Filter(0).Range(2, 311, 3, 689).Roads(kBusRoads | kNoise).Bus(6, 3)
        .Seed(35).Pin(0x8C1604D993918681ull, 0x60B5F4AD411F5196ull),
    row("RangeEndBeforeStart").Filter(6).Range(4, 800, 3, 150).Pulses(kAllSpots, {5, 7}).Roads(kRepeated)
        .Bus(6, 3).Seed(36).Pin(0x03FF5E7A8385A977ull, 0xF07B4EC3DBB8D4EFull),
    row("RangeFromTriggerFastBus").Filter(3).Range(1, 400, 0, 0).Phases(3, 3, 2000000)
        .Pulses(kAllSpots, {2, 3, 4}).Roads(kBusRoads).Bus(6, 2).Seed(37)
        .Pin(0xBB1E4DC6F69DABCBull, 0x6727802773BF1D76ull),
    row("RangeEndsInsideAPulse").Filter(9).Range(0, 0, 5, 503).Pulses(kAllSpots, {4, 9, 11})
        .Roads(kRepeated | kNoise).Bus(6, 3).Seed(38).Pin(0x527B04B535CD6369ull, 0xC4FB672B04DC41F2ull),
    // clock-stretch mode
    row("StretchModeLongLowPhases").Stretch(6, 0, 0).Roads(kStretch | kRepeated).Seed(39)
        .Pin(0xCBC0D8CE28FBB7E7ull, 0xC96DEAA33EA5712Cull),
    row("StretchModeEveryLowPhase").Stretch(0, 5, 1).Roads(kStretch | kStartStop).Bus(4, 2).Seed(40)
        .Pin(0x3A2BEA18EFC5B04Eull, 0x5837E8E862149766ull),
    row("StretchModeGlitches").Stretch(4, 25, 2).Filter(4).Pulses(kAllSpots, {3, 4, 5}).Roads(kStretch | kNoise)
        .Seed(41).Pin(0x9D6FB9602A4AEDE0ull, 0x45C8C7F13DA861B2ull),
    row("StretchModeFilterOffRange").Stretch(2, 0, 0).Filter(0).Pulses(kSclWhileLow | kSclWhileHigh, {1, 2})
        .Range(2, 200, 3, 900).Roads(kStretch | kEndMid).Seed(42).Pin(0x2F2730D124DA7F5Dull, 0x2F9140C57D82A0A9ull),
    // the report's roads
    row("ReportShowNack").Report(true, false, false).Roads(kNack | kTenBit | kRead).Bus(6, 4).Seed(43)
        .Pin(0x404C2555494134B4ull, 0x332E5C5F02E3A4D1ull),
    row("ReportUnwrappedAscii").Report(false, true, false).Roads(kRepeated).Bus(4, 12).Seed(44)
        .Pin(0x34E16B5AF889A9DBull, 0x459007513D9858A5ull),
    row("ReportWide").Report(true, true, true).Roads(kNack | kRepeated | kNoStop).Bus(4, 20).Seed(45)
        .Pin(0x3DBEBE5C40A69061ull, 0xCAECD1C17CC88A6Full),
    row("ReportDecimal").Report(false, false, false, kRadixDec).Roads(kTenBit | kRead).Bus(6, 3).Seed(46)
        .Pin(0xD9B2389E04C84C1Full, 0x5372F2F1079EE1CBull),
    row("ReportOctal8Bit").EightBit().Report(true, false, false, kRadixOct).Roads(kRead | kNack).Seed(47)
        .Pin(0xD324EA6107E2F94Dull, 0xCDD5EF4A64096916ull),
    row("ReportBinaryWide").Report(false, true, true, kRadixBin).Bus(3, 18).Seed(48)
        .Pin(0xE5C835AA7307E207ull, 0x01FCD3CE979616FBull),
    row("ReportAscii").Report(false, true, false, kRadixAscii).Roads(kRead).Bus(4, 10).Seed(49)
        .Pin(0xF4559EAFBE244E77ull, 0x7527EABC04C01288ull),
    row("ReportGrayCode").Display(kCfgGray).Roads(kTenBit).Bus(6, 3).Seed(50)
        .Pin(0x8B50AC14E0A4820Dull, 0x9B602B48FB49C5A5ull),
    row("ReportNoneWanted").Display(kCfgNoReport).Roads(kRepeated).Seed(51)
        .Pin(0xF257E92C2AD13C9Cull, 0xCBF29CE484222325ull),
    row("ReportLongLinesNoStop").Report(true, true, false).Roads(kLongHigh | kNoStop | kNack).Bus(4, 11).Seed(52)
        .Pin(0x9B821E4EA1048D56ull, 0x5F63A909C4BB3BBBull),
    // a stop asked mid-decode: the host discards what the decode had
    row("StopMidDecode").StopAfter(120).Bus(6, 8).Seed(53).Pin(0xCBF29CE484222325ull, 0x95B2394FA619E0A7ull),
    row("StopMidDecodeGlitches").StopAfter(200).Pulses(kAllSpots, {1, 2, 3}).Bus(6, 8).Seed(54)
        .Pin(0xCBF29CE484222325ull, 0x95B2394FA619E0A7ull),
};

} // namespace

class I2cOutputPinTest : public I2cHostTest, public ::testing::WithParamInterface<PinCase>
{
};

TEST_P(I2cOutputPinTest, RecordsAndReportStayAsPinned)
{
    const PinCase &c = GetParam();
    BusScript script(c);
    m_capture = script.Build();
    configure(host.Cfg(), c, m_capture.End(), script.Pulses());
    host.SetCapture(&m_capture, c.rate);
    host.StopAfterSamples(c.stopAfter);
    const int n = host.Analysis();
    host.StopAfterSamples(0);
    if (c.stopAfter == 0) {
        ASSERT_GT(n, 0);
    }

    const QByteArray &text = host.Report();
    const auto [records, report] = DigestsOf(host, n);
    if (c.records == 0 && c.report == 0)
        std::printf("row(\"%s\") ... .Pin(0x%016" PRIX64 "ull, 0x%016" PRIX64 "ull)\n", c.name, records, report);
    EXPECT_EQ(records, c.records) << n << " records";
    EXPECT_EQ(report, c.report) << text.size() << " report bytes";
}

INSTANTIATE_TEST_SUITE_P(Roads, I2cOutputPinTest, ::testing::ValuesIn(kCases), PinRowName<PinCase>);
