// The two-line asynchronous sampler over generated and recorded lines: its characters and stop
// errors against sigrok-cli's uart decoder, and the rules where the two differ by design.
#include "plugins/framework/engines/uart/UartTwoLineSampler.h"
#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// One symbol as the sampler reported it. The list keeps the order of arrival, which the gap mark
// test compares as a sequence.
struct Symbol {
    int line;
    uint32_t code;
    int64_t position;
};

class Collect : public UartTwoLineSampler::Consumer
{
public:
    void OnSymbol(int line, uint32_t code, int64_t position) override { symbols.push_back({line, code, position}); }
    void AfterChange() override { ++changes; }
    std::vector<Symbol> symbols;
    int changes = 0;
};

// The sample callback gets only an index and a buffer, so the capture has to be reachable from a
// global. Run sets it and TearDown clears it, so the callback must not be used outside a test's
// run.
const Capture *g_capture = nullptr;
int64_t sampleAccess(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

class UartTwoLineSamplerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &sampleAccess;
        cfg.pStopWord = &stop;
    }
    void TearDown() override { g_capture = nullptr; }

    bool Run(const Capture &c, uint64_t rate, double bitRate, int lines, int64_t start = 0, int64_t end = -1,
             int firstChannel = 0, int secondChannel = 1)
    {
        capture = c;
        g_capture = &capture;
        cfg.u64SampleRate = rate;
        cfg.i64Marks[0] = capture.End();
        UartTwoLineSampler::Setup s;
        s.lines = lines;
        s.channels[0] = firstChannel;
        s.channels[1] = secondChannel;
        s.bitRate = bitRate;
        s.start = start;
        s.end = end < 0 ? capture.End() : end;
        s.idleHigh = idleHigh;
        s.remeasure = remeasure;
        SampleCursor cursor;
        // The cursor is given the same range and channels as the setup. The two are filled
        // separately, so a change to one must be made in the other too.
        cursor.Init(&cfg, s.start, s.end);
        cursor.ClearChannels();
        cursor.AddChannel(firstChannel);
        if (lines == 2)
            cursor.AddChannel(secondChannel);
        // A fresh sink lets a test call Run several times and see only the last run's symbols.
        sink = Collect();
        return UartTwoLineSampler::Run(&cfg, cursor, s, sink);
    }
    // Run copies these two options into the setup, so a test has to set them before the call.
    bool idleHigh = true;
    bool remeasure = false;
    // (value, sample where the data bits begin, stop error) of one line's characters.
    std::vector<std::tuple<uint32_t, int64_t, bool>> Characters(int line, double r) const
    {
        std::vector<std::tuple<uint32_t, int64_t, bool>> out;
        // A character's position lies 9.8 bit times after its start edge, so taking off 8.8 gives
        // the beginning of the first data bit. With 100 samples per bit and a start edge at 0,
        // position 980 becomes 100. That is the place sigrok's values are compared at.
        for (const Symbol &s : sink.symbols)
            if (s.line == line && UartTwoLineSampler::IsCharacter(s.code))
                out.emplace_back(UartTwoLineSampler::ValueOf(s.code) & 0xFF,
                                 int64_t(std::lround(double(s.position) - 8.8 * r)),
                                 (s.code & UartTwoLineSampler::kStopError) != 0);
        return out;
    }
    // Decodes one line of the raw samples with sigrok-cli and returns its values with their start
    // samples. The line number is the bit within each byte. Failures are reported with EXPECT, so
    // the caller still gets a result and has to check its size before indexing.
    std::vector<std::pair<uint64_t, int64_t>> Sigrok(const QByteArray &raw, uint64_t rate, int line, int baud)
    {
        // The name is the same for both lines: opening it for writing truncates the file, so the
        // second call replaces the first one's content.
        const QString path = dir.filePath("line.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(raw);
        // Closing writes out buffered data before the other process opens the file.
        f.close();
        const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, rate),
                                                QString("uart:rx=%1:baudrate=%2").arg(line).arg(baud), "uart=rx-data");
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return SigrokHexValues(r);
    }

    _PLUGINCFG cfg;
    uint32_t stop = 0;
    Capture capture;
    Collect sink;
    QTemporaryDir dir;
};

struct RateCase {
    uint64_t sampleRate;
    double bitRate;
};

class UartTwoLineSamplerRates : public UartTwoLineSamplerTest, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(UartTwoLineSamplerRates, CharactersOfBothLinesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const RateCase c = GetParam();
    UartLineFormat f;
    f.sampleRate = c.sampleRate;
    f.bitRate = c.bitRate;
    // The second line starts 3.5 bit times later and has its own gaps, so the frames of the two
    // lines overlap at changing offsets.
    UartLineGenerator tx(f, 0), rx(f, 1, 23.5);
    std::mt19937 rng(11);
    // The fixed seed repeats the same characters in each run. Elements of a braced list are
    // evaluated from left to right, so the value is drawn before the gap. Gaps are 1 to 40 bit
    // times on the first line and 1 to 5 on the second.
    for (int i = 0; i < 60; ++i) {
        tx.Add({uint32_t(rng() & 0xFF), double(1 + rng() % 40), false, false});
        rx.Add({uint32_t(rng() & 0xFF), double(1 + rng() % 5), false, false});
    }
    std::vector<LevelChange> more = rx.Changes();
    // Build adds the idle level at sample 0 for its own channel alone, so the second line's has to
    // be added by hand. Its place at the end of the list does not matter, since Build sorts by
    // index.
    more.push_back({0, 1, true});
    const Capture capture = tx.Build(40, more);
    // The arguments must match those of Build above, or sigrok would read other samples than the
    // sampler.
    const std::vector<uint8_t> bytes = tx.RawBytes(40, more);
    ASSERT_TRUE(Run(capture, c.sampleRate, c.bitRate, 2));
    const double r = VoUart::BitLength(c.sampleRate, c.bitRate);
    const QByteArray raw(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const auto mine = Characters(line, r);
        const auto theirs = Sigrok(raw, c.sampleRate, line, int(c.bitRate));
        // The loop uses one index for both lists, so a difference in length has to end the test
        // here.
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(std::get<0>(mine[i]), theirs[i].first) << i;
            // Two samples are allowed for rounding. This stays below half a bit even at the
            // narrowest width used, 4000000 / 921600 = 4.34 samples.
            EXPECT_NEAR(double(std::get<1>(mine[i])), double(theirs[i].second), 2.0) << i;
            EXPECT_FALSE(std::get<2>(mine[i])) << i;
        }
    }
}

// The cases give about 86.8, exactly 50 and about 4.34 samples per bit, so both whole and
// fractional widths are covered.
INSTANTIATE_TEST_SUITE_P(Rates, UartTwoLineSamplerRates,
                         ::testing::Values(RateCase{10000000, 115200}, RateCase{50000000, 1000000},
                                           RateCase{4000000, 921600}),
                         [](const ::testing::TestParamInfo<RateCase> &info) {
                             // The bit rate alone names the case, and GoogleTest needs unique
                             // names, so a second case with the same rate needs a longer name.
                             return std::to_string(int(info.param.bitRate));
                         });

TEST_F(UartTwoLineSamplerTest, RecordedCounterAgreesWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const QString path = SigrokDumpsFolder("uart") + "/counter/uart_count_19200_8n1.sr";
    JX_REQUIRE_OR_SKIP(QFile::exists(path), "the recorded UART captures are not there");
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    // Run reads channels 0 and 1, so the recording must have both.
    ASSERT_GE(session.probes.size(), 2);
    const Capture capture = Capture::FromRaw(session.samples, session.unitSize);
    ASSERT_TRUE(Run(capture, session.sampleRate, 19200, 2));
    const double r = VoUart::BitLength(session.sampleRate, 19200);
    const auto mine = Characters(0, r);
    // Here sigrok opens the session file itself and is told the probe by name, while the sampler
    // uses channel 0 for the same probe.
    const SigrokResult result = RunSigrokDecoder({"-i", path}, QString("uart:rx=%1:baudrate=19200").arg(session.probes[0]),
                                                 "uart=rx-data");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto theirs = SigrokHexValues(result);
    // Without this bound two empty lists would count as agreement.
    ASSERT_GT(theirs.size(), 10u);
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(std::get<0>(mine[i]), theirs[i].first) << i;
        EXPECT_NEAR(double(std::get<1>(mine[i])), double(theirs[i].second), 2.0) << i;
    }
    EXPECT_TRUE(Characters(1, r).empty()) << "the idle RX line gives no characters";
}

// The recorded error captures: every character's value, place and stop error as sigrok-cli's
// uart decoder reads them.
struct RecordedErrorCase {
    const char *file;
    const char *line; // probe carrying the traffic
    const char *other;
    int baud;
    // This is the number of characters sigrok reads; ours may differ where it drops a start.
    int characters;
    int droppedStarts; // sigrok's frame errors on a start bit high again at its middle
    // Idle samples added after the recording's last: the glitch capture stops 2.4 samples before
    // its only frame's end as we place it (a frame cut by the range end gives no character).
    int idleAfter;
};

class UartTwoLineSamplerRecordedErrors : public UartTwoLineSamplerTest,
                                         public ::testing::WithParamInterface<RecordedErrorCase>
{
};

TEST_P(UartTwoLineSamplerRecordedErrors, CharactersAndStopErrorsAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const RecordedErrorCase c = GetParam();
    const QString path = SigrokDumpsFolder("uart") + "/errors/" + c.file;
    JX_REQUIRE_OR_SKIP(QFile::exists(path), "the recorded UART captures are not there");
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    const int traffic = session.Probe(c.line), quiet = session.Probe(c.other);
    ASSERT_GE(traffic, 0);
    ASSERT_GE(quiet, 0);
    QByteArray samples = session.samples;
    // Repeats the last whole sample byte by byte. With a unit size of 2 and 3 extra samples, i
    // runs from 0 to 5 and copies the two bytes three times. The source is the session's own
    // buffer, which does not grow with the copy.
    for (int i = 0; i < c.idleAfter * session.unitSize; ++i)
        samples.append(session.samples.at(session.samples.size() - session.unitSize + i % session.unitSize));
    const Capture capture = Capture::FromRaw(samples, session.unitSize);
    ASSERT_TRUE(Run(capture, session.sampleRate, c.baud, 2, 0, -1, traffic, quiet));
    const double r = VoUart::BitLength(session.sampleRate, c.baud);
    const auto mine = Characters(0, r);
    EXPECT_TRUE(Characters(1, r).empty());

    const SigrokResult result = RunSigrokDecoder({"-i", path}, QString("uart:rx=%1:baudrate=%2").arg(c.line).arg(c.baud),
                                                 "uart=rx-data:rx-warnings");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // sigrok's "Frame error" is either a low stop bit (it starts where the data bits end) or a
    // start bit that is high again at its middle, which sigrok drops. We take every falling edge
    // after a frame as a start edge, whatever the level at the start bit's middle, so a dropped
    // start is a character of ours there and the two readings part from it on.
    std::vector<std::tuple<uint32_t, int64_t, bool>> theirs;
    std::vector<int64_t> droppedStarts;
    int64_t dataEnd = -1;
    for (const SigrokAnnotation &a : result.annotations) {
        bool hex = false;
        // Annotations are told apart by their text: one that parses as a hexadecimal number is a
        // character, and "Frame error" does not parse, so it reaches the other branch.
        const uint32_t value = a.text.toUInt(&hex, 16);
        if (hex) {
            theirs.emplace_back(value, a.start, false);
            dataEnd = a.end;
        } else if (a.text.contains("Frame error")) {
            // An error within 2 samples of the last data end belongs to that character's stop bit.
            // Before the first character there is nothing to attach it to, so it counts as a
            // dropped start.
            if (!theirs.empty() && std::llabs(a.start - dataEnd) <= 2)
                std::get<2>(theirs.back()) = true;
            else
                droppedStarts.push_back(a.start);
        }
    }
    ASSERT_EQ(int(theirs.size()), c.characters);
    EXPECT_EQ(int(droppedStarts.size()), c.droppedStarts);
    // Every character is read alike where both read one at the same place; sigrok's character
    // right after a start it drops (within a frame of it) is one we read from that start instead,
    // and each of our other characters is one of sigrok's.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 2.0; };
    // The position is where data bits begin. With 100 samples per bit and a start dropped at 5000,
    // positions 5001 to 5999 qualify.
    auto afterDropped = [&](int64_t position) {
        return std::any_of(droppedStarts.begin(), droppedStarts.end(),
                           [&](int64_t d) { return position > d && double(position - d) < 10.0 * r; });
    };
    // Characters are matched by place and not by index, since one dropped start shifts the two
    // lists against each other. A character of sigrok's without a partner is accepted only shortly
    // after a dropped start.
    for (size_t i = 0; i < theirs.size(); ++i) {
        const auto t = theirs[i];
        const auto m = std::find_if(mine.begin(), mine.end(),
                                    [&](const auto &x) { return near(double(std::get<1>(x)), double(std::get<1>(t))); });
        if (m == mine.end()) {
            EXPECT_TRUE(afterDropped(std::get<1>(t))) << "sigrok's character " << i << " is not ours";
            continue;
        }
        EXPECT_EQ(std::get<0>(*m), std::get<0>(t)) << i;
        EXPECT_EQ(std::get<2>(*m), std::get<2>(t)) << i;
    }
    // The opposite direction catches characters that only the sampler reports. One read from a
    // dropped start has its data one bit time after that edge, hence d + r.
    for (const auto &m : mine) {
        const double p = double(std::get<1>(m));
        const bool theirsToo = std::any_of(theirs.begin(), theirs.end(),
                                           [&](const auto &t) { return near(p, double(std::get<1>(t))); });
        const bool fromDropped = std::any_of(droppedStarts.begin(), droppedStarts.end(),
                                             [&](int64_t d) { return near(p, double(d) + r); });
        EXPECT_TRUE(theirsToo || fromDropped) << "our character at " << p << " is neither sigrok's nor a dropped start's";
    }
    // The check above merely permits characters at dropped starts; this one demands them.
    for (int64_t start : droppedStarts)
        EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), [&](const auto &m) { return near(double(std::get<1>(m)), double(start) + r); }))
            << "no character starts at the falling edge at " << start;
}

INSTANTIATE_TEST_SUITE_P(Recorded, UartTwoLineSamplerRecordedErrors,
                         ::testing::Values(RecordedErrorCase{"ampel64_4800_8n1_ok.sr", "TX", "RX", 4800, 9, 0, 0},
                                           RecordedErrorCase{"ampel64_4800_8n1_frame_errors.sr", "TX", "RX", 4800, 8, 1, 0},
                                           RecordedErrorCase{"glitch_0x20.sr", "RX", "TX", 115200, 1, 0, 40}),
                         [](const ::testing::TestParamInfo<RecordedErrorCase> &info) {
                             // GoogleTest names may not contain dots, so the file name is cut at
                             // the first one: glitch_0x20.sr becomes glitch_0x20.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(UartTwoLineSamplerTest, ALowStopBitKeepsTheCharacterWithItsStopError)
{
    UartLineFormat f;
    f.sampleRate = 1000000;
    f.bitRate = 9600;
    UartLineGenerator tx(f, 0);
    tx.Add({0x55, 2, false, false});
    tx.Add({0x0F, 2, false, true}); // stop bit low: sigrok calls it a frame error, we keep the byte
    // The gap brings the line back to idle after the low stop bit. With no gap the line would
    // already be low and 0xA5 would have no falling edge to start on.
    tx.Add({0xA5, 4, false, false});
    ASSERT_TRUE(Run(tx.Build(), f.sampleRate, f.bitRate, 1));
    const auto chars = Characters(0, VoUart::BitLength(f.sampleRate, f.bitRate));
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(std::get<0>(chars[1]), 0x0Fu);
    EXPECT_TRUE(std::get<2>(chars[1]));
    EXPECT_FALSE(std::get<2>(chars[0]));
    EXPECT_FALSE(std::get<2>(chars[2]));
}

// Checks the whole symbol sequence of three characters, the first after the initial idle time, the
// second after a 2-bit gap and the third after a 35-bit gap.
TEST_F(UartTwoLineSamplerTest, GapMarksPrecedeEveryCharacterAndTheCloseIsALongMark)
{
    UartLineFormat f;
    f.sampleRate = 1000000;
    f.bitRate = 9600;
    UartLineGenerator tx(f, 0);
    tx.Add({0x11, 2});
    tx.Add({0x22, 2});
    tx.Add({0x33, 35});
    ASSERT_TRUE(Run(tx.Build(), f.sampleRate, f.bitRate, 1));
    // Only the top five bits of a code are kept, so the sequence can be compared without the
    // character values.
    std::vector<uint32_t> kinds;
    for (const Symbol &s : sink.symbols)
        kinds.push_back(s.code & 0xF8000000u);
    const uint32_t L = UartTwoLineSampler::kLongGap, S = UartTwoLineSampler::kShortGap, C = UartTwoLineSampler::kCharacter;
    // The first edge follows no frame (long); the final step turns the idle line over at the
    // range end, 20 bit times after the last frame (short), then the closing long mark.
    EXPECT_EQ(kinds, (std::vector<uint32_t>{L, C, S, C, L, C, S, L}));
    EXPECT_EQ(sink.symbols.back().position, capture.End());
    // The first mark sits on the first start edge, not at the start of the range.
    EXPECT_EQ(sink.symbols.front().position, tx.StartOf(0));
}

// Covers a sample rate of 0, a range whose start equals its end, and a bit rate of 0. The sink is
// renewed by Run, so the second check for symbols does not depend on the first call.
TEST_F(UartTwoLineSamplerTest, RefusesRateZeroAndAnEmptyRangeWithoutSymbols)
{
    UartLineFormat f;
    UartLineGenerator tx(f, 0);
    tx.Add({0x11, 2});
    EXPECT_FALSE(Run(tx.Build(), 0, 9600, 1));
    EXPECT_TRUE(sink.symbols.empty());
    EXPECT_FALSE(Run(tx.Build(), 1000000, 9600, 1, 500, 500));
    EXPECT_TRUE(sink.symbols.empty());
    EXPECT_FALSE(Run(tx.Build(), 1000000, 0, 1));
}

TEST_F(UartTwoLineSamplerTest, AtTwoGigasamplesTheFrameEndsStayExact)
{
    UartLineFormat f;
    f.sampleRate = 2000000000;
    // This gives 2000 samples per bit, so the tolerance of 2 samples is a thousandth of a bit. The
    // first start edge is 20 + 2 bit times in, at sample 44000, and its data is expected at 46000.
    f.bitRate = 1000000;
    UartLineGenerator tx(f, 0);
    tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    ASSERT_TRUE(Run(tx.Build(), f.sampleRate, f.bitRate, 1));
    const double r = VoUart::BitLength(f.sampleRate, f.bitRate);
    const auto chars = Characters(0, r);
    ASSERT_EQ(chars.size(), 3u);
    for (size_t i = 0; i < chars.size(); ++i)
        EXPECT_NEAR(double(std::get<1>(chars[i])), double(tx.StartOf(i)) + r, 2.0);
}

// An idle-low line's data bits are the inverse of its levels; its stop bit is low.
TEST_F(UartTwoLineSamplerTest, AnIdleLowLineReadsItsBitsInverted)
{
    UartLineFormat f;
    f.sampleRate = 50000000;
    f.bitRate = 115200;
    f.idleHigh = false;
    UartLineGenerator line(f, 0);
    line.AddBytes({0x55, 0x0F, 0xA3}, 2);
    // The generator's format and the sampler's option are separate settings and have to agree on
    // the idle level.
    idleHigh = false;
    ASSERT_TRUE(Run(line.Build(), f.sampleRate, f.bitRate, 1));
    std::vector<uint32_t> values;
    for (const Symbol &s : sink.symbols)
        if (UartTwoLineSampler::IsCharacter(s.code)) {
            // Unlike in Characters, the value is not masked to 8 bits, so a stray bit above the
            // data would fail the comparison.
            values.push_back(UartTwoLineSampler::ValueOf(s.code));
            EXPECT_EQ(s.code & UartTwoLineSampler::kStopError, 0u);
        }
    EXPECT_EQ(values, (std::vector<uint32_t>{0x55, 0x0F, 0xA3}));
}

// After 500 us without a change a line's next 624 us are measured again: bytes at half the rate
// after such a quiet are read at their own width, and only with the option.
TEST_F(UartTwoLineSamplerTest, ALongQuietMeasuresTheBitWidthAgain)
{
    UartLineFormat fast;
    fast.sampleRate = 50000000;
    fast.bitRate = 115200;
    UartLineFormat slow = fast;
    slow.bitRate = 57600;
    UartLineGenerator first(fast, 0);
    first.AddBytes({0x55, 0x0F}, 2);
    // Converts the end of the fast bytes to seconds, adds 600 us to exceed the 500 us limit, and
    // expresses the sum in the slow line's bit times. The fast part takes 44 bit times, or about
    // 381.9 us, so the slow generator begins at about 981.9 us, which is 56.6 of its own bits.
    const double quiet = (double(first.Position()) / double(fast.sampleRate) + 0.0006) * slow.bitRate;
    UartLineGenerator second(slow, 0, quiet);
    second.AddBytes({0x55, 0xA3, 0x3C}, 2);
    std::vector<LevelChange> more = second.Changes();
    // The line is already high here, so this entry changes no level; it moves the capture's end
    // about 40 slow bits on, at 50000000 / 57600 = 868 samples each. The last slow character is
    // thus followed by idle time.
    more.push_back({second.Position() + 40 * 868, 0, true});
    // Both generators write to channel 0. This works because the fast part ends at the idle level
    // and the slow changes all come later.
    const Capture capture = first.Build(0, more);
    // The sink is captured by reference, so a call returns the characters of the latest Run.
    auto values = [&] {
        std::vector<uint32_t> v;
        for (const Symbol &s : sink.symbols)
            if (UartTwoLineSampler::IsCharacter(s.code))
                v.push_back(UartTwoLineSampler::ValueOf(s.code));
        return v;
    };
    remeasure = true;
    ASSERT_TRUE(Run(capture, fast.sampleRate, fast.bitRate, 1));
    EXPECT_EQ(values(), (std::vector<uint32_t>{0x55, 0x0F, 0x55, 0xA3, 0x3C}));
    // The same capture without the option must not give the same list: a slow bit lasts two fast
    // bit times, so the later bytes do not fit the fast width.
    remeasure = false;
    ASSERT_TRUE(Run(capture, fast.sampleRate, fast.bitRate, 1));
    EXPECT_NE(values(), (std::vector<uint32_t>{0x55, 0x0F, 0x55, 0xA3, 0x3C}));
}

} // namespace
