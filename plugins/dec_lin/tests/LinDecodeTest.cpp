// The LIN plug-in as a host loads it, on generated traffic: the decoder's edge cases as one
// table of captures and the records they give, the spans of a frame's records, the format
// detection and its fallback, the refusals, and the exports' fixed answers.
#include "plugins/dec_lin/tests/LinHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr uint64_t kRate = 1000000;

struct EdgeCase {
    const char *name;
    double bitRate;
    int rateIndex; // 0 automatic
    bool enhanced;
    std::function<void(LinBus &)> traffic;
    std::vector<uint32_t> shown; // codes without idle records (breaks without their duration)
};

LinFrameSpec frame(uint8_t id, std::vector<uint8_t> data, bool enhanced = false)
{
    LinFrameSpec f;
    f.id = id;
    f.data = std::move(data);
    f.enhanced = enhanced;
    return f;
}

constexpr uint32_t B = 0xF0000000, E = 0xE0000000, S = 0xD0000055;
constexpr uint32_t P50 = 0xC0000050;

// Two frames, the second's break `breakBits` long (the first's 30).
void twoFrames(LinBus &bus, double breakBits)
{
    LinFrameSpec f = frame(0x10, {0x01});
    f.breakBits = 30;
    bus.Frame(f);
    LinFrameSpec g = frame(0x10, {0x02});
    g.breakBits = breakBits;
    bus.Frame(g);
}
const std::vector<uint32_t> kTwoFrames = {B, E, S, P50, 0xA0000001, 0x900000FE, B, E, S, P50, 0xA0000002, 0x900000FD};
const std::vector<uint32_t> kJoinedFrames = {B, E, S, P50, 0xA0000001, 0xA00000FE, 0xA0000055, 0xA0000050, 0xA0000002, 0x800000FD};

const EdgeCase kEdgeCases[] = {
    {"ClassicChecksumOf01And02IsFC", 9600, 6, false, [](LinBus &bus) { bus.Frame(frame(0x10, {0x01, 0x02})); },
     {B, E, S, P50, 0xA0000001, 0xA0000002, 0x900000FC}},
    {"ClassicChecksumCarriesAround", 9600, 6, false, [](LinBus &bus) { bus.Frame(frame(0x10, {0xFF, 0x01})); },
     {B, E, S, P50, 0xA00000FF, 0xA0000001, 0x900000FE}},
    {"EnhancedChecksumCoversThePid", 9600, 6, true, [](LinBus &bus) { bus.Frame(frame(0x10, {0x10}, true)); },
     {B, E, S, P50, 0xA0000010, 0x9000009F}},
    {"ClassicFrameReadEnhancedIsAnError", 9600, 6, true, [](LinBus &bus) { bus.Frame(frame(0x10, {0x01, 0x02})); },
     {B, E, S, P50, 0xA0000001, 0xA0000002, 0x800000FC}},
    {"WrongChecksum", 9600, 6, false,
     [](LinBus &bus) {
         LinFrameSpec f = frame(0x10, {0x01, 0x02});
         f.checksumOffset = 1;
         bus.Frame(f);
     },
     {B, E, S, P50, 0xA0000001, 0xA0000002, 0x800000FD}},
    {"FirstCharacterNot55IsUnknownAndTheSecondStillThePid", 9600, 6, false,
     [](LinBus &bus) {
         LinFrameSpec f = frame(0x10, {0x01});
         f.sync = 0x54;
         bus.Frame(f);
     },
     {B, E, 0x60000054, P50, 0xA0000001, 0x900000FE}},
    {"TwoBreaksInARow", 9600, 6, false,
     [](LinBus &bus) {
         bus.Break(13);
         bus.Frame(frame(0x10, {0x01}));
     },
     {B, E, B, E, S, P50, 0xA0000001, 0x900000FE}},
    {"ZeroByteWithAWrongStopBitIsDropped", 9600, 6, false,
     [](LinBus &bus) {
         bus.Break(13);
         bus.Bytes({0x55, LinPid(0x10), 0x01}, 1);
         UartChar zero;
         zero.value = 0;
         zero.badStop = true;
         zero.gapBits = 1;
         bus.Line().Add(zero);
         bus.Bytes({LinChecksum(0x50, {0x01, 0x00}, false)}, 1);
     },
     {B, E, S, P50, 0xA0000001, 0x900000FE}},
    {"CaptureStartingMidFrame", 9600, 6, false,
     [](LinBus &bus) {
         bus.Bytes({0x12, 0x34, 0x56}, 1);
         bus.Frame(frame(0x10, {0x01}));
     },
     {B, E, S, P50, 0xA0000001, 0x900000FE}},
    {"HeaderWithoutResponse", 9600, 6, false,
     [](LinBus &bus) {
         LinFrameSpec f = frame(0x10, {});
         f.noResponse = true;
         bus.Frame(f);
         bus.Frame(frame(0x10, {0x01}));
     },
     {B, E, S, P50, B, E, S, P50, 0xA0000001, 0x900000FE}},
    // A break is eleven dominant bit times at the rate: 13 and 11 bits at 19200 bit/s (677 and
    // 573 µs) as at the lower rates, fixed and found on the line, where the sync field after the
    // break measures it.
    {"ThirteenBitBreakAt19200", 19200, 8, false, [](LinBus &bus) { twoFrames(bus, 13); }, kTwoFrames},
    {"ElevenBitBreakAt19200", 19200, 8, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ElevenBitBreakAt19200Detected", 19200, 0, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ThirteenBitBreakAt19200Detected", 19200, 0, false, [](LinBus &bus) { twoFrames(bus, 13); }, kTwoFrames},
    {"ElevenBitBreakAt10417ReadAt10400", 10417, 7, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ElevenBitBreakAt10417Detected", 10417, 0, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ElevenBitBreakAt9600", 9600, 6, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ElevenBitBreakAt9600Detected", 9600, 0, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ElevenBitBreakAt2400", 2400, 4, false, [](LinBus &bus) { twoFrames(bus, 11); }, kTwoFrames},
    {"ThirteenBitBreakAt2400Detected", 2400, 0, false, [](LinBus &bus) { twoFrames(bus, 13); }, kTwoFrames},
    // Ten dominant bits are no break, at a fixed rate or a found one: the second frame's
    // characters join the first frame, whose checksum becomes a data byte.
    {"TenBitDominantIsNoBreakAt19200", 19200, 8, false, [](LinBus &bus) { twoFrames(bus, 10); }, kJoinedFrames},
    {"TenBitDominantIsNoBreakDetected", 19200, 0, false, [](LinBus &bus) { twoFrames(bus, 10); }, kJoinedFrames},
    {"CleanTrafficDetectedAutomatically", 9600, 0, false,
     [](LinBus &bus) {
         bus.Frame(frame(0x10, {0x01, 0x02}));
         bus.Frame(frame(0x10, {0xFF, 0x01}));
     },
     {B, E, S, P50, 0xA0000001, 0xA0000002, 0x900000FC, B, E, S, P50, 0xA00000FF, 0xA0000001, 0x900000FE}},
    {"RateIndexOutsideTheListRecognisesNothing", 9600, 12, false,
     [](LinBus &bus) { bus.Frame(frame(0x10, {0x01})); }, {}},
};

class LinEdgeCaseTest : public LinHostTest, public ::testing::WithParamInterface<EdgeCase>
{
};

} // namespace

TEST_P(LinEdgeCaseTest, GivesTheRecords)
{
    const EdgeCase &c = GetParam();
    LinBus bus(kRate, c.bitRate);
    c.traffic(bus);
    SetRateIndex(c.rateIndex);
    SetEnhanced(c.enhanced);
    const Capture capture = bus.Build(30);
    const std::vector<LinRecord> records = Spans(capture, kRate);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Shown(records), c.shown);
    // Every capture here ends idle: the final step is a start edge, so the last frame ends with an
    // idle record at the end, and the closing idle record follows.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.back().code, 0xB0000000u);
    EXPECT_EQ(records.back().end, capture.End());
    EXPECT_EQ(records[records.size() - 2].code, 0xB0000000u);
    // Spans follow one another.
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i].start, records[i - 1].end) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, LinEdgeCaseTest, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

TEST_F(LinHostTest, AFramesRecordsSpanItsBreakDelimiterAndCharacters)
{
    LinBus bus(kRate, 9600);
    const int64_t first = bus.Frame(frame(0x10, {0x01, 0x02}));
    const int64_t second = bus.Frame(frame(0x11, {0x03}));
    SetRateIndex(6);
    const Capture capture = bus.Build(30);
    const std::vector<LinRecord> records = Spans(capture, kRate);
    ASSERT_GE(records.size(), 3u);
    // The lead-in: one idle record from 0 to the first break's falling edge.
    EXPECT_EQ(records[0].code, 0xB0000000u);
    EXPECT_EQ(records[0].start, 0);
    EXPECT_EQ(records[0].end, first);
    const double bit = double(kRate) / 9600;
    const std::vector<LinFrameRecords> frames = Frames(records);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].breakStart, first);
    EXPECT_NEAR(double(frames[0].breakEnd - first), 13 * bit, 1.0);
    // The break's code holds the frame's duration: from its end to the next break's end.
    EXPECT_EQ(int64_t(records[1].code & 0x0FFFFFFF), frames[1].breakEnd - frames[0].breakEnd);
    // The delimiter spans from the break's end to the sync field's start bit.
    EXPECT_EQ(records[2].code, 0xE0000000u);
    EXPECT_EQ(records[2].start, frames[0].breakEnd);
    EXPECT_NEAR(double(records[2].end - records[2].start), bit, 2.0);
    // A character spans from its start edge to the expected end of its stop bit (9.8 bits).
    const LinRecord &sync = frames[0].characters[0];
    EXPECT_EQ(sync.code, 0xD0000055u);
    EXPECT_NEAR(double(sync.end - sync.start), 9.8 * 104, 1.0);
    EXPECT_EQ(frames[1].breakStart, second);
    EXPECT_EQ(frames[1].characters.back().code, 0x90000000u | LinChecksum(LinPid(0x11), {0x03}, false));
    // The bit scale: samples per bit of the fixed rate.
    EXPECT_EQ(host.Cfg().dwHostWord252, uint32_t(kRate / 9600));
}

TEST_F(LinHostTest, TheTwoBreaksDelimiterSpansToTheSecondBreak)
{
    LinBus bus(kRate, 9600);
    bus.Break(13);
    const int64_t second = bus.Frame(frame(0x10, {0x01}));
    SetRateIndex(6);
    const std::vector<LinRecord> records = Spans(bus.Build(30), kRate);
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[1].Kind(), 0xFu);
    EXPECT_EQ(records[2].code, 0xE0000000u);
    EXPECT_EQ(records[2].end, second);
    EXPECT_EQ(records[3].Kind(), 0xFu);
    EXPECT_EQ(records[3].start, second);
}

TEST_F(LinHostTest, FallsBackToSignalOneWhenTheLinChannelShowsNoFormat)
{
    // Channel 0: one pulse (two edges). Channel 1: LIN traffic at 19200 bit/s.
    LinBus bus(kRate, 19200, 1);
    LinFrameSpec f = frame(0x10, {0x01, 0x02});
    f.breakBits = 30;
    bus.Frame(f);
    bus.Frame(f);
    Capture capture = bus.Line().Build(30, {{100, 0, true}, {200, 0, false}});
    host.Cfg().iChannelMap[0] = 0;
    host.Cfg().iChannelMap[1] = 1;
    SetRateIndex(0);
    host.SetWantReport(true);
    Spans(capture, kRate);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    ASSERT_FALSE(t.rows.empty());
    // The format line carries the rate found on signal 1.
    const QString line = t.rows[0].cells.value(8);
    ASSERT_TRUE(line.startsWith("Baud rate: ")) << line.toStdString();
    const int rate = line.mid(11).section("bps", 0, 0).toInt();
    EXPECT_NEAR(rate, 19200, 200) << line.toStdString();
    EXPECT_TRUE(line.endsWith(", N-8-1")) << line.toStdString();
}

TEST_F(LinHostTest, DetectedCleanTrafficTakesTheFirstTrial)
{
    for (double bitRate : {2400.0, 9600.0, 19200.0}) {
        LinBus bus(kRate, bitRate);
        LinFrameSpec f = frame(0x10, {0x01, 0x02, 0x03});
        f.breakBits = bitRate > 10417 ? 26 : 13;
        bus.Frame(f);
        bus.Frame(f);
        SetRateIndex(0);
        host.SetWantReport(true);
        const std::vector<LinRecord> records = Spans(bus.Build(30), kRate);
        EXPECT_EQ(Frames(records).size(), 2u) << bitRate;
        const ReportTable t = ReadReport(host.Report());
        ASSERT_TRUE(t.ok);
        ASSERT_FALSE(t.rows.empty());
        const QString line = t.rows[0].cells.value(8);
        const int rate = line.mid(11).section("bps", 0, 0).toInt();
        EXPECT_NEAR(rate, bitRate, bitRate / 100) << line.toStdString();
        EXPECT_TRUE(line.endsWith(", N-8-1")) << line.toStdString();
        // The bit scale follows the detected rate.
        EXPECT_NEAR(double(host.Cfg().dwHostWord252), double(kRate) / bitRate, 2.0) << bitRate;
    }
}

// Bit levels at 9600 bit/s (1 MS/s) after 20 idle bits, then 20 idle bits to the end.
Capture bitLine(const char *bits)
{
    const double bit = double(kRate) / 9600;
    std::vector<LevelChange> changes = {{0, 0, true}};
    bool level = true;
    double t = 20;
    for (const char *c = bits; *c; ++c, ++t)
        if ((*c == '1') != level) {
            level = !level;
            changes.push_back({int64_t(std::llround(t * bit)), 0, level});
        }
    return Capture::FromLevels(changes, int64_t(std::llround((t + 20) * bit)));
}

TEST_F(LinHostTest, EqualErrorRatiosGoToTheFormatEarlierInTheSearch)
{
    // Lines no format fits: the smallest error ratio is shared by formats further down the
    // search order (data bits 8, 9, 7, 10, 6; none, odd, even; idle high, low), and the first
    // of them is kept.
    struct Tie {
        const char *bits;
        const char *format; // the earlier one; the later ones named in the comment
    };
    for (const Tie &tie : {// 8 odd, 9 none and 10 none (idle high) err on one character in four
                           Tie{"1110010110000111100010110000110001101101100001101001", ", O-8-1"},
                           // 9 none idle high and 10 none idle low: one in four
                           Tie{"11100011100111011111100001100010111101110000010001", ", N-9-1"},
                           // 8 none and 7 none, idle high: one in four
                           Tie{"101011011011001101101101100011100101", ", N-8-1"}}) {
        SetRateIndex(0);
        host.SetWantReport(true);
        Spans(bitLine(tie.bits), kRate);
        const ReportTable t = ReadReport(host.Report());
        ASSERT_TRUE(t.ok);
        ASSERT_FALSE(t.rows.empty());
        const QString line = t.rows[0].cells.value(8);
        EXPECT_TRUE(line.endsWith(tie.format)) << tie.bits << ": " << line.toStdString();
        const int rate = line.mid(11).section("bps", 0, 0).toInt();
        EXPECT_NEAR(rate, 9600, 100) << line.toStdString();
    }
}

TEST_F(LinHostTest, RefusesRatesAndChannelsItCannotDecode)
{
    LinBus bus(kRate, 9600);
    bus.Frame(frame(0x10, {0x01}));
    const Capture capture = bus.Build(30);
    struct Refusal {
        uint64_t rate;
        int32_t channel;
        int rateIndex;
    };
    // A rate of 0, one below 9616 S/s (no whole sample in 104 µs), and a channel of 200.
    for (const Refusal &r : {Refusal{0, 0, 6}, Refusal{0, 0, 0}, Refusal{9615, 0, 6}, Refusal{9615, 0, 0},
                             Refusal{kRate, 200, 6}, Refusal{kRate, 200, 0}}) {
        host.Cfg().iChannelMap[0] = r.channel;
        SetRateIndex(r.rateIndex);
        EXPECT_EQ(Run(capture, r.rate), 0) << r.rate << " " << r.channel;
    }
    // The lowest rate with a sample in 104 µs decodes (slowly: a bit time under one sample at
    // 9600 bit/s is too short to read characters, but nothing divides by 0).
    host.Cfg().iChannelMap[0] = 0;
    SetRateIndex(6);
    EXPECT_GE(Run(capture, 9616), 1);
}

TEST_F(LinHostTest, EmptyRangeGivesOnlyTheLeadingPosition)
{
    LinBus bus(kRate, 9600);
    bus.Frame(frame(0x10, {0x01}));
    SetRateIndex(6);
    // From cursor A to cursor A.
    host.Cfg().dwSettings[0] = 0x22;
    host.Cfg().i64Marks[2] = 500;
    Run(bus.Build(30), kRate);
    EXPECT_EQ(host.RawCount(), 1);
}

TEST_F(LinHostTest, StopRequestStillClosesTheStores)
{
    LinBus bus(kRate, 9600);
    for (int i = 0; i < 20; ++i)
        bus.Frame(frame(uint8_t(i), {uint8_t(i), 0x02}));
    SetRateIndex(6);
    host.StopAfterSamples(200);
    Run(bus.Build(30), kRate);
    // Whatever was decoded ends with the closing idle record at the range end.
    const int n = host.RawCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(host.Cfg().pCodes[n - 2], 0xB0000000u);
}

// A host reads as many codes as the count it is given, the last one at the range end included,
// and asks DataConv for its label. Each decode here follows one of long traffic that left data
// codes far into the stores, so a closing slot left unwritten would show that decode's codes.
TEST_F(LinHostTest, TheLastPublishedRecordHasTheClosingIdleCode)
{
    LinBus longBus(kRate, 9600);
    for (int i = 0; i < 12; ++i)
        longBus.Frame(frame(uint8_t(i), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, uint8_t(i)}));
    const Capture longTraffic = longBus.Build(30);
    struct Short {
        const char *name;
        int frames;
        int dataBytes;
        uint32_t range;  // the range word (0: the whole capture)
        uint64_t stopAt; // sample words fetched before the host asks to stop (0: never)
    };
    for (const Short &s : {Short{"one byte", 1, 1, 0, 0}, Short{"two bytes", 1, 2, 0, 0}, Short{"three bytes", 1, 3, 0, 0},
                           Short{"two frames", 2, 2, 0, 0}, Short{"header only", 1, 0, 0, 0},
                           Short{"empty range", 1, 1, 0x22, 0}, Short{"stopped", 6, 4, 0, 60}}) {
        SetRateIndex(6);
        host.Cfg().dwSettings[0] = 0;
        const int before = Run(longTraffic, kRate);
        ASSERT_GT(before, 100);

        LinBus bus(kRate, 9600);
        for (int f = 0; f < s.frames; ++f) {
            std::vector<uint8_t> data;
            for (int k = 0; k < s.dataBytes; ++k)
                data.push_back(uint8_t(0x40 + k));
            LinFrameSpec spec = frame(0x10, data);
            spec.noResponse = s.dataBytes == 0;
            bus.Frame(spec);
        }
        host.Cfg().dwSettings[0] = s.range;
        host.Cfg().i64Marks[2] = 500;
        host.StopAfterSamples(s.stopAt);
        const Capture capture = bus.Build(30);
        Run(capture, kRate);
        host.StopAfterSamples(0);
        // The published views, as a host reads them (this host drops a stopped decode's copies).
        const int n = host.RawCount();
        const uint32_t *codes = host.Cfg().pCodes;
        const int64_t *positions = host.Cfg().pPositions;
        ASSERT_GE(n, 1) << s.name;
        ASSERT_NE(codes, nullptr);
        EXPECT_EQ(codes[n - 1], 0xB0000000u) << s.name;
        EXPECT_FALSE(host.Label(codes[n - 1]).has) << s.name;
        if (s.range == 0 && s.stopAt == 0) {
            // The closing position is still the range end, with the idle record that ends there
            // before it.
            ASSERT_GE(n, 3) << s.name;
            EXPECT_EQ(positions[n - 1], capture.End()) << s.name;
            EXPECT_EQ(codes[n - 2], 0xB0000000u) << s.name;
        }
    }
}

TEST_F(LinHostTest, ExportsAnswerWithThePluginsValues)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "LIN");
    EXPECT_EQ(host.DisplayName(), "LIN");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(host.ReportColumns(), "Clock,Event Type,PID(ID+Parity),ID,Parity,Data(h),Checksum(h),Data ASCII,"
                                    "Frame Duration,Information");
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    const std::vector<int32_t> expected = {150, 130, 70, 70, 250, 100, 100, 150, 200, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 10), expected);
    // After DefaultSettings the rate is automatic, no description file, and the result is 1.
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x0080);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
    host.Cfg().iChannelMap[0] = 5;
    host.Cfg().iChannelMap[1] = 6;
    EXPECT_EQ(host.ChannelName(0), "5 Tx");
    EXPECT_EQ(host.ChannelName(1), "6 Rx");
}

TEST_F(LinHostTest, LabelsByRecordKind)
{
    host.Cfg().dwSettings[1] = 0x06543210;
    struct Label {
        uint32_t code;
        const char *text;
        int colour;
        bool drawn;
    };
    for (const Label &l : {Label{0xF0000000, "Break", 0, true}, Label{0xF1234567, "Break", 0, true},
                           Label{0xE0000000, "Break Delimiter", 1, true}, Label{0xD0000055, "SYNC", 2, true},
                           Label{0xC00000A3, "PID:A3", 3, true}, Label{0xA000002A, "2A", 4, true},
                           Label{0x9000009F, "CheckSum", 5, true}, Label{0x800000FD, "CheckSum_Error", 14, true},
                           Label{0x70000000, "Wakeup", 6, true}, Label{0x60000054, "Unknown", 0, true},
                           Label{0xB0000000, "Idle", 0, false}}) {
        const DecodeLabel label = host.Label(l.code);
        EXPECT_EQ(label.has, l.drawn) << std::hex << l.code;
        EXPECT_EQ(label.text, l.text) << std::hex << l.code;
        EXPECT_EQ(label.style, 0u);
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(l.colour)) << std::hex << l.code;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(l.colour)) << std::hex << l.code;
    }
}
