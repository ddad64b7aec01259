// The controller as a host binds it: libscopehw.so, its named exports and the ordinal look-up.
// The demo device from scan to block (compared with a Python re-implementation of the demo
// signal source), the demo source's edge cases, and the stacking check reaching a simulated scope.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/DemoSignalSource.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstring>

namespace {

// The path is built from JX_BUILD_DIR at compile time, so the symbol check reads the library of
// this build tree and not whichever one the loader would find.
const QString kLibrary = QStringLiteral(JX_BUILD_DIR "/lib/libscopehw.so");

// Casts the untyped pointer of the look-up to the function type the caller names. Nothing checks
// that F fits the entry, so each call has to pair the type with the right constant (Open with
// kOpenDevices, DevData with kSetDeviceParam) and pass the controller as the first argument, as a
// member function would get it.
template <typename F> F ordinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

TEST(ScopehwExports, OnlyTheFourMembersTheLookupAndTheSdkHaveNames)
{
    QProcess nm;
    // -D reads the dynamic symbol table, the one a host links against; --defined-only drops the
    // library's own imports; -C demangles, so that members can be compared as readable signatures.
    nm.start("nm", {"-D", "--defined-only", "-C", kLibrary});
    ASSERT_TRUE(nm.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(nm.exitCode(), 0);
    QStringList names;
    // A line of nm is address, type letter and name. Taking everything from the third field on,
    // and not the third field alone, keeps demangled names that contain spaces in one piece.
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', 2);
    // A constructor or destructor is emitted under several mangled names that demangle to the same
    // text. Without this step the exact list at the end would see repeated entries.
    names.removeDuplicates();
    names.sort();
    // The scope SDK's C exports: exactly those its header declares.
    QFile header(QStringLiteral(JX_SOURCE_DIR "/libs/scopehw/sdk/ScopeSdk.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    QStringList declared;
    // A declaration counts when the macro, a one-word return type and the name stand on one line,
    // separated by single spaces. The capture keeps the name alone, which is the form nm gives for
    // a C export.
    const QRegularExpression declaration(QStringLiteral("SCOPEHW_API \\w+ (uDsoSDK\\w+)\\("));
    for (auto m = declaration.globalMatch(QString::fromUtf8(header.readAll())); m.hasNext();)
        declared << m.next().captured(1);
    declared.sort();
    // A lower bound on the header's yield: if the pattern stopped matching, the test ends here
    // with a clear count.
    ASSERT_GT(declared.size(), 80);
    // Both lists are sorted, so this compares the two sets in both directions: an export without a
    // declaration fails just like a declaration without an export.
    EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("^uDsoSDK"))), declared);
    // Takes the SDK's names off, so that the last comparison sees what else the library exports.
    // An additional symbol that leaks out fails the test.
    for (const QString &name : declared)
        names.removeOne(name);
    EXPECT_EQ(names, (QStringList{"DsoHwCtrl::DsoHwCtrl(QString)", "DsoHwCtrl::IsWatchDogExpired()",
                                  "DsoHwCtrl::ReconnectDevice()", "DsoHwCtrl::~DsoHwCtrl()", "DsoHwCtrlOrdinal"}));
}

// The table runs from 1 to 36, with 100 as a single entry beyond it. The numbers just outside the
// run, 0 and 37, must give null and not a neighbouring entry.
TEST(ScopehwExports, EveryOrdinalOfTheTableHasAnEntry)
{
    // The loop uses EXPECT and prints n, so one run reports each ordinal without an entry.
    for (int n = 1; n <= 36; ++n)
        EXPECT_NE(DsoHwCtrlOrdinal(n), nullptr) << n;
    EXPECT_NE(DsoHwCtrlOrdinal(100), nullptr);
    EXPECT_EQ(DsoHwCtrlOrdinal(0), nullptr);
    EXPECT_EQ(DsoHwCtrlOrdinal(37), nullptr);
}

// Holds the demo source's random function at a constant for the length of a test. The hook is
// static and thus shared by the whole process; the destructor takes it off again even when an
// ASSERT leaves the test early.
struct FixedPhase
{
    FixedPhase() { scopehw::DemoSignalSource::SetRandomSource([] { return 4321; }); }
    ~FixedPhase() { scopehw::DemoSignalSource::SetRandomSource(nullptr); }
};

TEST(DemoController, ScanOpenApplyRunReadGivesTheDemoSourcesBlock)
{
    using namespace DsoHwOrdinal;
    // The library's phase is the C library's rand(), which this process shares.
    std::srand(7);
    // Draws the value the library is about to draw, then seeds again with the same number so that
    // the sequence restarts. Another rand() call in this process before the library's own would
    // shift the sequence and make the script's phase wrong.
    const int phase = std::rand();
    std::srand(7);
    auto *ctrl = new DsoHwCtrl(QStringLiteral("/nowhere/"));
    const QList<_DEV_INFO> found = ordinal<DevList>(kScanDemoDevices)(ctrl);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].name, "Demo 1");
    EXPECT_EQ(found[0].kind, 9);
    EXPECT_EQ(found[0].productId, 500);
    EXPECT_EQ(found[0].usbType, 0);
    EXPECT_EQ(ordinal<Open>(kOpenDevices)(ctrl, {"Demo 1"}), 1);
    EXPECT_EQ(ordinal<Count>(kGetChannelCount)(ctrl), 4);
    EXPECT_TRUE(ordinal<Flag>(kIsDemoDevice)(ctrl));

    CtrlPanelParam s;
    s.SetDefault();
    s.iChannelCount = 4;
    // The two channels switched off are the ones that later leave a 0 in the block's analog codes.
    s.i64ChannelWord[2] = s.i64ChannelWord[3] = CtrlPanelParam::kChannelOff;
    s.i64ChannelWord[0] = s.i64ChannelWord[1] = 0;
    // Volts per division are given in microvolts: 0.5 V for channel 0 and 1 V for channel 1.
    // Different scales, positions and waveforms on the two channels make a mix-up between them
    // visible.
    s.i64VoltDiv[0] = 500000;
    s.i64VoltDiv[1] = 1000000;
    s.dbProbeFactor[0] = s.dbProbeFactor[1] = 1.0;
    s.dbPosition[0] = 1.0;
    s.dbPosition[1] = -2.0;
    // After the first field come wave type (0 sine, 1 square), frequency in hertz, peak amplitude
    // and offset in microvolts. Channel 1 is a 1.5 V square moved up by 0.2 V, hence the levels
    // -1.3 V and 1.7 V checked at the end.
    s.listDemoSignal[0] = DemoSignal{1, 0, 1000000, 800000, 0};
    s.listDemoSignal[1] = DemoSignal{1, 1, 250000, 1500000, 200000};
    ASSERT_TRUE(ordinal<Apply>(kApplySettings)(ctrl, s));
    ASSERT_TRUE(ordinal<RunFn>(kRun)(ctrl, 1));
    EXPECT_EQ(ordinal<Count>(kGetAcqStatus)(ctrl), 4);
    // The test does not free the block; it finishes with it before the controller is deleted.
    WAVE_DATA *w = ordinal<Read>(kReadWaveform)(ctrl, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->dataPresent);
    EXPECT_EQ(ordinal<Count>(kGetLastError)(ctrl), 0);
    ASSERT_EQ(w->buffers.size(), 1);
    // The reported size leaves out the 16-byte trailer, which still lies behind the samples in the
    // buffer. Adding it back makes the byte comparison cover the trailer too.
    const int64_t length = w->bufferSizes[0] + 16;
    ASSERT_GE(length, 32);
    // A channel that is off has code 0. Two of the four are on, so two zeros remain.
    EXPECT_EQ(w->analogCodes.mid(0, 4).count(0), 2);

    // The script knows nothing of the settings object, so each channel's text repeats it: channel,
    // first field, type, frequency, amplitude, offset, volts per division, position. A value
    // changed above has to be changed here as well.
    const QStringList args = {QString::number(length), QString::number(w->analogSampleRate), "256", QString::number(phase),
                              "0:1:0:1000000:800000:0:500000:1.0", "1:1:1:250000:1500000:200000:1000000:-2.0"};
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopehw/tests/demo_signal.py", args);
    ASSERT_TRUE(run.ok()) << run;
    const QByteArray expected = QByteArray::fromHex(run.out);
    ASSERT_EQ(expected.size(), length);
    const QByteArray got(reinterpret_cast<const char *>(w->buffers[0]->data()), int(length));
    // Comparing as hex text makes a mismatch readable in the test output.
    EXPECT_EQ(got.toHex(), expected.toHex());
    // The scales turn channel 1's codes back into the square's two levels (-1.3 V, 1.7 V), within
    // a code and the source's +1.
    const WaveScaleRecord &sc = w->scaleRecords[1];
    // Ten divisions at 1 V share 256 codes, which makes 0.039 V a code.
    const double code = sc.voltsPerCode * sc.probeFactor;
    EXPECT_DOUBLE_EQ(code, 10.0 / 256);
    // Two channels are interleaved byte by byte, so channel 1 has the odd positions. The bound
    // stops before the trailer, whose bytes are not samples.
    for (int64_t i = 1; i < length - 16; i += 2) {
        // The cast to uint8_t matters where char is signed: codes from 128 up would turn negative.
        // The tolerance of two codes is 0.078 V, far less than the 3 V between the levels.
        const double v = sc.probeFactor * (sc.voltsPerCode * (double(uint8_t(got[int(i)])) - sc.zeroCode) + sc.offset);
        ASSERT_TRUE(std::abs(v + 1.3) <= 2 * code || std::abs(v - 1.7) <= 2 * code) << i << " " << v;
    }
    delete ctrl;
}

TEST(DemoController, AChannelWithoutDemoSettingsShowsTheFixedSine)
{
    using namespace DsoHwOrdinal;
    auto *ctrl = new DsoHwCtrl(QString());
    ordinal<DevList>(kScanDemoDevices)(ctrl);
    ASSERT_EQ(ordinal<Open>(kOpenDevices)(ctrl, {"Demo 1"}), 1);
    int on = 1;
    // Channel 0 on through its own id only: no demo settings ever arrive.
    ASSERT_TRUE(ordinal<DevData>(kSetDeviceParam)(ctrl, 0, 3002, &on));
    ordinal<DevData>(kSetDeviceParam)(ctrl, 0, 1499, nullptr);
    ASSERT_TRUE(ordinal<RunFn>(kRun)(ctrl, 1));
    WAVE_DATA *w = ordinal<Read>(kReadWaveform)(ctrl, 1);
    ASSERT_TRUE(w->dataPresent);
    int channels = 0;
    // Counts the channels that are on by their non-zero codes. One is enough here, since the bytes
    // checked below do not depend on how many channels share them.
    for (int32_t c : w->analogCodes)
        channels += c != 0;
    ASSERT_GE(channels, 1);
    const uint8_t *b = w->buffers[0]->data();
    // e counts every byte written, across the interleaved channels.
    for (int e : {0, 1, 100, 450, 900, 1799}) {
        // The cast truncates. At e = 100 the sine is 0.342, giving 133.47 and thus 133. At e = 450
        // the angle falls just short of a quarter turn, so the result is a hair under 144 and the
        // byte is 143. A period is about 1800 bytes, so 1799 is its last one.
        const int expected = static_cast<int>(std::sin(e * 0.003490655555555555) * 16.0 + 128.0);
        EXPECT_EQ(b[e], expected) << e;
    }
    delete ctrl;
}

// The demo's statistics unit, as the autoset reads it: the chosen channel's extremes in
// microvolts within two codes of the demo source's sine, a clipped one at the screen's edge, and
// the sine's frequency, also where one record at the rate holds no period of it. Every read
// carries an acquisition number of its own.
TEST(DemoController, TheStatisticsUnitReadsTheChosenChannelsLevelsAndFrequency)
{
    using namespace DsoHwOrdinal;
    // The first two signals stay on the screen: 1.6 divisions around position 1, and 1.5 around
    // -2. The third has peaks of 800000 uV at 100000 uV per division, eight divisions where the
    // screen has five, so it must clip.
    struct Case
    {
        int64_t voltDiv;     // uV
        double position;     // divisions
        int64_t hertz;
        int64_t amplitude;   // uV, peak
        bool clipped;        // the peaks lie beyond the screen
    } cases[] = {
        {500000, 1.0, 1000, 800000, false},
        {1000000, -2.0, 250, 1500000, false},
        {100000, 0.0, 1000, 800000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.voltDiv << " uV/div, " << c.hertz << " Hz");
        auto *ctrl = new DsoHwCtrl(QString());
        ordinal<DevList>(kScanDemoDevices)(ctrl);
        ASSERT_EQ(ordinal<Open>(kOpenDevices)(ctrl, {"Demo 1"}), 1);
        CtrlPanelParam s;
        s.SetDefault();
        s.iChannelCount = 4;
        for (int k = 1; k < 4; ++k)
            s.i64ChannelWord[k] = CtrlPanelParam::kChannelOff;
        s.i64ChannelWord[0] = 0;
        s.i64VoltDiv[0] = c.voltDiv;
        s.dbProbeFactor[0] = 1.0;
        s.dbPosition[0] = c.position;
        s.listDemoSignal[0] = DemoSignal{1, 0, c.hertz, c.amplitude, 0};
        s.SetSampleRate(s.listSampleRate.last());
        ASSERT_TRUE(ordinal<Apply>(kApplySettings)(ctrl, s));
        // Mirrors the block the entry fills through a bare pointer, so order and widths are fixed:
        // two 4-byte integers (8), four doubles (40), two 8-byte integers (56), two flags and six
        // spare bytes (64). This order needs no padding, and the assertion below guards that.
        struct
        {
            int32_t position = 0, channel = 0;
            double acRms = 0, rms = 0, frequency = 0, mean = 0;
            int64_t maximum = 0, minimum = 0;
            uint8_t levelsValid = 0, frequencyValid = 0, spare[6] = {};
        } block;
        static_assert(sizeof(block) == 64, "the statistics block");
        // Choosing the channel twice turns the unit on.
        for (int i = 0; i < 2; ++i) {
            // The block carries the request in and the result out, so the channel is set again
            // before each call.
            block.channel = 0;
            ASSERT_TRUE(ordinal<DevData>(kGetDeviceData)(ctrl, 0, 0x1100, &block));
        }
        // The channel is chosen before the run, so that the acquisition which follows supplies the
        // levels read afterwards.
        ASSERT_TRUE(ordinal<RunFn>(kRun)(ctrl, 1));
        ASSERT_EQ(ordinal<Count>(kGetAcqStatus)(ctrl), 4);
        block.channel = 0;
        ASSERT_TRUE(ordinal<DevData>(kGetDeviceData)(ctrl, 0, 0x1100, &block));
        ASSERT_EQ(block.levelsValid, 1);
        // One code in microvolts: at 500000 uV per division 19531.25, which gives a tolerance of
        // 39062.5.
        const double code = double(c.voltDiv) * 10.0 / 256.0;
        // In the clipped case the expected maximum is (5 - 0) * 100000 = 500000 uV and not the
        // sine's 800000. Its minimum is not checked.
        if (c.clipped) {
            // The codes stop at the screen's edge, five divisions from its centre.
            EXPECT_NEAR(double(block.maximum), (5.0 - c.position) * double(c.voltDiv), 2 * code);
        } else {
            // The levels are relative to the signal's own zero: the same plus and minus amplitude
            // is expected at position 1.0 and at -2.0.
            EXPECT_NEAR(double(block.maximum), double(c.amplitude), 2 * code);
            EXPECT_NEAR(double(block.minimum), -double(c.amplitude), 2 * code);
        }
        ASSERT_EQ(block.frequencyValid, 1);
        EXPECT_NEAR(block.frequency, double(c.hertz), double(c.hertz) * 0.01);

        WAVE_DATA *w = ordinal<Read>(kReadWaveform)(ctrl, 1);
        ASSERT_NE(w, nullptr);
        // The number is copied out before the second run, because the next read replaces w.
        const int64_t first = w->i64Item31;
        ASSERT_TRUE(ordinal<RunFn>(kRun)(ctrl, 1));
        w = ordinal<Read>(kReadWaveform)(ctrl, 1);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->i64Item31, first);
        delete ctrl;
    }
}

// Drives the source directly, without a controller. Constant levels make the bytes predictable by
// hand, and the random function is held fixed for the rest.
TEST(DemoSignalSource, EdgeCases)
{
    using scopehw::DemoSignalSource;
    FixedPhase phase;
    // Channel 2 differs on purpose: 0 volts per division, which must not be divided by, and
    // position 1.0, which shows what level comes out instead.
    const int32_t vd[4] = {1000000, 1000000, 0, 1000000};
    const double pos[4] = {0.0, 0.0, 1.0, 0.0};
    // The expected bytes follow from 25.6 codes a division (256 / 10), a centre at 128 and the
    // source's +1. Level 0 gives 129; 1 V at 1 V per division gives 128 + 25.6 + 1 = 154.6, stored
    // as 154. An offset of 50 V would be 50 divisions and stops at 255 or 0.
    struct Case
    {
        const char *what;
        int type;
        int64_t freq, amp, offset;
        int channel;
        std::vector<int> expected;   // the first bytes
    } cases[] = {
        {"constant 0 at position 0", 5, 0, 0, 0, 0, {129, 129, 129, 129}},
        {"beyond the screen clamps high", 5, 0, 0, 50000000, 0, {255, 255}},
        {"beyond the screen clamps low", 5, 0, 0, -50000000, 0, {0, 0}},
        {"square at 0 Hz is DC at the offset", 1, 0, 500000, 1000000, 0, {154, 154}},
        {"sine above 1 GHz is DC at the offset", 0, 2000000000, 500000, 0, 0, {129, 129}},
        {"volt/div 0 gives the position level", 1, 1000, 500000, 0, 2, {154, 154}},
        {"unknown type gives level 0", 9, 1000, 500000, 300000, 0, {129, 129}},
    };
    for (const Case &c : cases) {
        DemoSignalSource src(4);
        src.SetWaveType(c.channel, c.type);
        src.SetFrequency(c.channel, c.freq);
        src.SetAmplitude(c.channel, c.amp);
        src.SetOffset(c.channel, c.offset);
        // 0xEE is none of the expected values, so a byte the source left alone shows up as a
        // mismatch.
        std::vector<uint8_t> buf(64, 0xEE);
        // The two arrays are indexed by channel number and not by place in the channel list: with
        // the list {2}, the source must pick entry 2 of each.
        ASSERT_TRUE(src.Generate(buf.data(), 64, vd, pos, 256, {c.channel}, 1000000)) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(buf[i], c.expected[i]) << c.what << " byte " << i;
    }

    // Of the 32 bytes, 16 are the trailer. The remaining 16 hold eight samples of each channel in
    // turn: channel 0 at 1 V gives 154, channel 1 at 0 V gives 129.
    DemoSignalSource two(4);
    two.SetWaveType(0, 5);
    two.SetOffset(0, 1000000);
    two.SetWaveType(1, 5);
    std::vector<uint8_t> buf(32, 0xEE);
    ASSERT_TRUE(two.Generate(buf.data(), 32, vd, pos, 256, {0, 1}, 1000000));
    EXPECT_EQ((std::vector<uint8_t>(buf.begin(), buf.begin() + 16)),
              (std::vector<uint8_t>{154, 129, 154, 129, 154, 129, 154, 129, 154, 129, 154, 129, 154, 129, 154, 129}));
    uint32_t trailer[4];
    // Copied out, because a byte buffer must not be read through a pointer to a wider type.
    std::memcpy(trailer, buf.data() + 16, 16);
    EXPECT_EQ(trailer[0], 0x00100010u);
    EXPECT_EQ(trailer[3], 0x55AA00FFu);

    // Each refusal lies one step outside the valid range: 31 bytes where 32 were just accepted,
    // channel 4 of a four-channel source, and channel -1.
    EXPECT_FALSE(two.Generate(buf.data(), 31, vd, pos, 256, {0}, 1000000));
    EXPECT_FALSE(two.SetFrequency(4, 1));
    EXPECT_FALSE(two.SetEnabled(-1, true));
}

TEST(ScopeController, TheStackingCheckWritesItsThreeBlocksToTheInstrument)
{
    using namespace DsoHwOrdinal;
    ScopeBench bench;
    auto scope = bench.plug(ScopeBench::scope(502, "ZS-0077"));
    auto *ctrl = new DsoHwCtrl(QString());
    // The scan alone makes the instrument reachable for the check; the test does not open it by
    // name.
    const QList<_DEV_INFO> found = ordinal<DevList>(kScanDevices)(ctrl);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].name, "ZS-0077");
    EXPECT_EQ(found[0].productId, 502);
    // Finding the instrument may already have written registers, so the check's own writes are
    // counted from here.
    const size_t before = scope->registerWrites().size();
    int v = 5;
    EXPECT_TRUE(ordinal<DevData>(kSetDeviceData)(ctrl, 0, 0x62173000, &v));
    const auto writes = scope->registerWrites();
    ASSERT_EQ(writes.size(), before + 3);
    // The order is part of the expectation: block 1 and block 2 carry the value added to a
    // constant of their own (5 gives 0x41424349 and 0x4546474D), and block 0 with 1 comes last.
    EXPECT_EQ(writes[before].first, 1u);
    EXPECT_EQ(writes[before].words.at(0), 5u + 0x41424344u);
    EXPECT_EQ(writes[before + 1].first, 2u);
    EXPECT_EQ(writes[before + 1].words.at(0), 5u + 0x45464748u);
    EXPECT_EQ(writes[before + 2].first, 0u);
    EXPECT_EQ(writes[before + 2].words.at(0), 1u);
    EXPECT_EQ(scope->loadedImageName(), "ZD5T_ChkStack");
    // A value of -1 is accepted but sends nothing: the call reports success while the number of
    // writes stays the same.
    v = -1;
    EXPECT_TRUE(ordinal<DevData>(kSetDeviceData)(ctrl, 0, 0x62173000, &v));
    EXPECT_EQ(scope->registerWrites().size(), before + 3);
    // An instrument that takes neither the image nor the blocks fails the check.
    scope->setFault(sim::SimController::Fault::Stall);
    v = 5;
    EXPECT_FALSE(ordinal<DevData>(kSetDeviceData)(ctrl, 0, 0x62173000, &v));
    // Lifted again so that the controller is deleted while the instrument answers.
    scope->setFault(sim::SimController::Fault::None);
    delete ctrl;
}

} // namespace
