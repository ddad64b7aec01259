// The humidity and temperature sensor decoder as a host loads it, on transactions generated from
// the sensors' data sheets: every preset and custom timing, the failures (start or echo out of
// window, a bit between the windows, a wrong checksum, an end pulse out of window, a cut
// transaction) and the window edges as a table, with positions at the falling edges that begin
// each record, never going back, and as many codes as positions.
#include "HtSensorBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

#include <functional>
#include <string>
#include <vector>

using namespace HtSensorBus;

namespace {

constexpr uint64_t kDecodeRate = 1000000; // 1 us a sample: the windows are whole samples

constexpr uint32_t kStretch = 0xB0000000, kStart = 0xA0000000, kEcho = 0x80000000, kHum = 0xC0000000,
                   kTemp = 0xD0000000, kOk = 0xE0000000, kBad = 0xF0000000, kEnd = 0x90000000,
                   kRange = 0x70000000;

std::vector<uint32_t> reading(const Reading &r)
{
    return {kStart, kEcho, kHum | r.humidity, kTemp | r.temperature, kOk | r.Checksum(), kEnd, kStretch};
}

std::vector<uint32_t> join(std::vector<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The codes of a reading from its n-th record on.
std::vector<uint32_t> readingFrom(const Reading &r, size_t n)
{
    const std::vector<uint32_t> all = reading(r);
    return std::vector<uint32_t>(all.begin() + long(n), all.end());
}

std::string hexList(const std::vector<uint32_t> &codes)
{
    std::string s;
    char t[16];
    for (uint32_t c : codes) {
        std::snprintf(t, sizeof t, "%08X ", c);
        s += t;
    }
    return s;
}

PulseTrain lead()
{
    PulseTrain t(kDecodeRate, true);
    t.Space(1000000);
    return t;
}

const Reading kReading{0x0292, 0x8065}; // 65.8 %, -10.1 degrees Celsius
const Reading kOther{0x01F4, 0x00FA};

struct Case {
    const char *name;
    uint32_t word1; // settings word 1 (confirmed)
    std::function<PulseTrain()> build;
    std::vector<uint32_t> codes;
};

uint32_t model(int m, int tolerance = 0) { return kConfirmed | uint32_t(m) << 4 | uint32_t(tolerance) << 16; }

const std::vector<Case> &cases()
{
    static const std::vector<Case> list = {
        {"TwoReadingsAm2120", model(0),
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[0]).Transaction(kReading).Transaction(kOther);
             return t;
         },
         join({{kStretch}, reading(kReading), reading(kOther)})},
        // Noise pulses after a transaction: the first is read as a start and the second as an
        // echo, both out of their windows; the host's start after them is a low of a start's
        // length and starts the next transaction, and every later one is read.
        {"NoiseBetweenTransactions", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Transaction(kReading, 500000);
             t.Mark(20000).Space(300000).Mark(10000).Space(400000);
             w.Transaction(kOther).Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading), {kRange, kRange}, reading(kOther), reading(kReading)})},
        // Noise inside a transaction: a pulse in the middle of the humidity puts the bits out of
        // step; the next host start begins the next transaction, and the broken one ends there
        // as a stretch without a field.
        {"NoiseInsideATransaction", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start().Echo().Bits(0x02, 8).Bits(0x92, 3);
             t.Mark(30000).Space(4000);
             w.Bits(0x1, 1).Idle(600000);
             w.Transaction(kOther);
             return t;
         },
         join({{kStretch, kStart, kEcho, kStretch}, reading(kOther)})},
        {"Am2320", model(1),
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[1]).Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        {"Chta30", model(2),
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[2]).Transaction(kOther);
             return t;
         },
         join({{kStretch}, reading(kOther)})},
        {"Dht11", model(3) | 4,
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[3]).Transaction({0x3500, 0x1803});
             return t;
         },
         join({{kStretch}, reading({0x3500, 0x1803})})},
        // A model the dialog does not offer decodes with the first preset's timing.
        {"UnofferedModelDecodesAsAm2120", model(9),
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[0]).Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        // The host's start pulse of 500 us is too short: Time Range Error in its place, and the
        // transaction goes on.
        {"StartOutOfWindow", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Times().startLow = 500000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch, kRange}, readingFrom(kReading, 1)})},
        {"EchoOutOfWindow", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start();
             t.Mark(40000).Space(80000);
             w.Bits(kReading.humidity, 16).Bits(kReading.temperature, 16).Bits(kReading.Checksum(), 8).End().Idle();
             return t;
         },
         {kStretch, kStart, kRange, kHum | kReading.humidity, kTemp | kReading.temperature,
          kOk | kReading.Checksum(), kEnd, kStretch}},
        // Humidity bit 3 (0x1000) high for 48 us, between Logic 0 (to 30) and Logic 1 (from 68):
        // the field keeps its first three bits; the temperature decodes; the checksum no longer
        // matches the humidity it was made for.
        {"BitBetweenTheWindows", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start().Echo().Bits(kReading.humidity >> 13, 3).Bit(0, 48000).Bits(kReading.humidity, 12);
             w.Bits(kReading.temperature, 16).Bits(kReading.Checksum(), 8).End().Idle();
             return t;
         },
         {kStretch, kStart, kEcho, kRange | (kReading.humidity & 0xE000), kTemp | kReading.temperature,
          kBad | kReading.Checksum(), kEnd, kStretch}},
        {"WrongChecksum", model(0),
         [] {
             PulseTrain t = lead();
             Writer(t, kPresetTimings[0]).Transaction({0x0292, 0x8065, 0x5A});
             return t;
         },
         {kStretch, kStart, kEcho, kHum | 0x0292, kTemp | 0x8065, kBad | 0x5A, kEnd, kStretch}},
        // An end pulse of 100 us: no End record; the gap begins where the checksum ended and the
        // next reading pairs its codes and positions as before.
        {"EndOutOfWindow", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Times().endLow = 100000;
             w.Transaction(kReading);
             Writer(t, kPresetTimings[0]).Transaction(kOther);
             return t;
         },
         join({{kStretch, kStart, kEcho, kHum | kReading.humidity, kTemp | kReading.temperature,
                kOk | kReading.Checksum(), kStretch},
               reading(kOther)})},
        // The capture ends after 20 bits: the humidity is there, the rest is one stretch.
        {"TransactionCutByTheCaptureEnd", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start().Echo().Bits(kReading.humidity, 16).Bits(kReading.temperature >> 12, 4);
             return t;
         },
         {kStretch, kStart, kEcho, kHum | kReading.humidity, kStretch}},
        {"NoEdges", model(0), [] { return lead(); }, {kStretch}},
        // A line that starts low: its first rise is no edge; the first fall begins the reading.
        {"LineStartsLow", model(0),
         [] {
             PulseTrain t(kDecodeRate, true);
             t.Mark(300000).Space(1000000);
             Writer(t, kPresetTimings[0]).Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        // DHT11 with tolerance 0 takes a start low from 0.85 x 18000 us to 1.1 x 30000 us.
        {"Dht11StartLowAtItsLowerMargin", model(3) | 4,
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[3]);
             w.Times().startLow = 15300000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        {"Dht11StartLowAtItsUpperMargin", model(3) | 4,
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[3]);
             w.Times().startLow = 33000000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        {"Dht11StartLowBelowItsMargin", model(3) | 4,
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[3]);
             w.Times().startLow = 15299000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch, kRange}, readingFrom(kReading, 1)})},
        // An echo low of 95 us lies past 1.1 x 85 us; with 20 % tolerance it is inside.
        {"EchoOf95usWithoutTolerance", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Times().echoLow = 95000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch, kStart, kRange}, readingFrom(kReading, 2)})},
        {"EchoOf95usWithTolerance20", model(0, 20),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Times().echoLow = 95000;
             w.Transaction(kReading);
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        // The first bit of a byte has the wider margins: a 65 us low (past 55) passes there only.
        {"FirstBitOfAByteHasWiderMargins", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start().Echo();
             t.Mark(65000).Space(26000); // bit 15 of the humidity: 0
             w.Bits(0x0292, 15).Bits(kReading.temperature, 16).Bits(kReading.Checksum(), 8).End().Idle();
             return t;
         },
         join({{kStretch}, reading(kReading)})},
        {"LaterBitHasNone", model(0),
         [] {
             PulseTrain t = lead();
             Writer w(t, kPresetTimings[0]);
             w.Start().Echo().Bit(0);
             t.Mark(65000).Space(26000); // bit 14: no bit
             w.Bits(0x0292, 14).Bits(kReading.temperature, 16).Bits(kReading.Checksum(), 8).End().Idle();
             return t;
         },
         {kStretch, kStart, kEcho, kRange | 0, kTemp | kReading.temperature, kBad | kReading.Checksum(), kEnd,
          kStretch}},
        // A sensor of the user's own timing: words 2-9.
        {"CustomTiming", model(4),
         [] {
             PulseTrain t = lead();
             Writer(t, {5000000, 100000, 200000, 200000, 100000, 50000, 150000, 100000}).Transaction(kOther);
             return t;
         },
         join({{kStretch}, reading(kOther)})},
    };
    return list;
}

void putCustom(_PLUGINCFG &cfg)
{
    const uint32_t rows[8][2] = {{4000, 6000}, {90, 110}, {180, 220}, {180, 220},
                                 {90, 110},    {45, 55},  {140, 160}, {90, 110}};
    for (int k = 0; k < 8; ++k)
        cfg.dwSettings[2 + k] = rows[k][0] | rows[k][1] << 16;
}

} // namespace

class HtSensorDecodeTest : public PluginHostFixture
{
protected:
    HtSensorDecodeTest() : PluginHostFixture("dec_htsensor", kDecodeRate) {}

    struct Decoded {
        int reported = 0;
        std::vector<uint32_t> codes;
        std::vector<int64_t> positions;
    };
    Decoded Published(const PulseTrain &t, int64_t tail = 2000)
    {
        Decoded d;
        m_capture = t.ToCapture(0, tail);
        d.reported = Run(m_capture, kDecodeRate);
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes || !cfg.pPositions || d.reported < 0)
            return d;
        d.codes.assign(cfg.pCodes, cfg.pCodes + d.reported);
        d.positions.assign(cfg.pPositions, cfg.pPositions + d.reported + 1);
        return d;
    }
    Capture m_capture;
};

// Every case's codes; positions start at 0, never go back and end at the capture end; each
// Start, Echo and field record begins at a falling edge of the line, and the stream entries
// give as many codes as positions.
TEST_F(HtSensorDecodeTest, CasesAsATable)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        host.Cfg().dwSettings[0] = 0x00D90B15;
        host.Cfg().dwSettings[1] = c.word1;
        putCustom(host.Cfg());
        const PulseTrain t = c.build();
        const Decoded d = Published(t);
        EXPECT_EQ(hexList(d.codes), hexList(c.codes));
        ASSERT_EQ(d.positions.size(), d.codes.size() + 1);
        EXPECT_EQ(d.positions.front(), 0);
        EXPECT_EQ(d.positions.back(), m_capture.End());
        for (size_t i = 1; i < d.positions.size(); ++i)
            EXPECT_LE(d.positions[i - 1], d.positions[i]) << i;
        std::vector<int64_t> falls;
        for (const PulseTrain::Edge &e : t.Edges())
            if (!e.level)
                falls.push_back(e.sample);
        for (size_t i = 0; i < d.codes.size(); ++i) {
            const uint32_t kind = d.codes[i] >> 28;
            if (kind != 0xB && kind != 0x9 && kind != 0x7)
                EXPECT_TRUE(std::binary_search(falls.begin(), falls.end(), d.positions[i]))
                    << i << " " << std::hex << d.codes[i];
        }

        static const Capture *served = nullptr;
        served = &m_capture;
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        host.Cfg().pfnDataCheck = nullptr;
        StreamHost streams;
        ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        const std::vector<uint32_t> codes = streams.Codes();
        const std::vector<int64_t> positions = streams.Positions();
        EXPECT_EQ(codes.size(), positions.size());
        EXPECT_EQ(std::vector<uint32_t>(codes.begin(), codes.begin() + std::min(codes.size(), d.codes.size())), d.codes);
        EXPECT_EQ(positions, d.positions);
        host.Cfg().pfnSample = nullptr;
    }
}

// A transaction's records begin where the data sheet's phases begin: Start at the host's fall,
// Echo at the sensor's, the humidity at the first bit's low, the temperature at bit 16's, the
// checksum at bit 32's, End at the final low pulse, the gap at its rise.
TEST_F(HtSensorDecodeTest, RecordsBeginAtTheirPhases)
{
    host.Cfg().dwSettings[1] = model(0);
    PulseTrain t = lead();
    Writer(t, kPresetTimings[0]).Transaction(kReading);
    const Decoded d = Published(t);
    std::vector<int64_t> falls, rises;
    for (const PulseTrain::Edge &e : t.Edges())
        (e.level ? rises : falls).push_back(e.sample);
    ASSERT_EQ(falls.size(), 43u);
    const std::vector<int64_t> expected = {0,          falls[0],  falls[1],  falls[2],
                                           falls[18], falls[34], falls[42], rises.back(),
                                           m_capture.End()};
    EXPECT_EQ(d.positions, expected);
}

// Markers in reverse order decode as in order; the range limits the walk.
TEST_F(HtSensorDecodeTest, CursorRangeInEitherOrder)
{
    host.Cfg().dwSettings[1] = model(0);
    PulseTrain t = lead();
    Writer(t, kPresetTimings[0]).Transaction(kReading).Transaction(kOther);
    m_capture = t.ToCapture(0, 2000);
    host.Cfg().i64Marks[2] = 500;
    host.Cfg().i64Marks[3] = int64_t(t.SampleAt(t.Duration())) - 10;
    host.Cfg().dwSettings[0] = 0x00D90B15 | 2u << 24 | 3u << 28;
    host.SetCapture(&m_capture, kDecodeRate);
    const int forward = host.Analysis();
    const std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + forward);
    host.Cfg().dwSettings[0] = 0x00D90B15 | 3u << 24 | 2u << 28;
    const int backward = host.Analysis();
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(std::vector<uint32_t>(host.Cfg().pCodes, host.Cfg().pCodes + backward), codes);
    EXPECT_EQ(hexList(codes), hexList(join({{kStretch}, reading(kReading), reading(kOther)})));
}

// Settings never confirmed in the dialog: words 0 and 1 are put back to their defaults and the
// line decodes as AM2120 with no tolerance.
TEST_F(HtSensorDecodeTest, UnconfirmedSettingsDecodeAsAm2120)
{
    host.Cfg().dwSettings[0] = 0x00345678; // its range: the whole capture
    host.Cfg().dwSettings[1] = 0x00FF0037; // DHT11 timing, tolerance 255, but not confirmed
    PulseTrain t = lead();
    Writer(t, kPresetTimings[0]).Transaction(kReading);
    const Decoded d = Published(t);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x00D90B15u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(hexList(d.codes), hexList(join({{kStretch}, reading(kReading)})));
}

// The host's stop word ends the pass; what was written is still closed at the range end.
TEST_F(HtSensorDecodeTest, StopWordEndsThePass)
{
    host.Cfg().dwSettings[1] = model(0);
    PulseTrain t = lead();
    Writer w(t, kPresetTimings[0]);
    for (int i = 0; i < 50; ++i)
        w.Transaction(kReading, 200000);
    host.StopAfterSamples(20);
    m_capture = t.ToCapture(0, 2000);
    host.SetCapture(&m_capture, kDecodeRate);
    host.Analysis();
    host.StopAfterSamples(0);
    const int n = host.RawCount();
    ASSERT_GE(n, 1);
    ASSERT_NE(host.Cfg().pPositions, nullptr);
    EXPECT_LT(n, 10);
    EXPECT_EQ(host.Cfg().pPositions[n], m_capture.End());
}
