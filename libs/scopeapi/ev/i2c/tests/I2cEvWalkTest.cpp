// The I2C test's evaluation of counted acquisitions: bus traffic drawn with linear edges of
// known rise and fall time, played through the simulated oscilloscope's front end, decoded by
// the shipped I2C decoder plug-in and walked sample by sample. The expected timings come from
// the ramp geometry (a Python script), never from the walk; the result files are read back by a
// Python reader of their framing.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBus.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kPeriodPs = 2000; // 500 MS/s: SCL and SDA in one channel group
constexpr double kVdd = 3.3;

QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}
struct Warnings
{
    Warnings()
    {
        g_warnings.clear();
        previous = qInstallMessageHandler(collect);
    }
    ~Warnings() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// One line of the generator's samples as 3.3 V logic whose edges ramp linearly over the given
// rise and fall times, starting at the sample of the change.
std::vector<sim::TablePoint> RampedLine(const QByteArray &raw, int bit, double rise, double fall,
                                        double period = kPeriodPs * 1e-12)
{
    std::vector<sim::TablePoint> points;
    bool level = (uint8_t(raw.at(0)) >> bit) & 1;
    points.push_back({0.0, level ? kVdd : 0.0});
    for (int i = 1; i < raw.size(); ++i) {
        const bool now = (uint8_t(raw.at(i)) >> bit) & 1;
        if (now == level)
            continue;
        const double t = i * period;
        points.push_back({t, level ? kVdd : 0.0});
        points.push_back({t + (now ? rise : fall), now ? kVdd : 0.0});
        level = now;
    }
    points.push_back({1.0, level ? kVdd : 0.0});
    return points;
}

// Where a parameter's limits and switches lie in the "I2CV" limit block.
struct LimitArea
{
    int slotBase, minOff, maxOff, enabled, width, first;
};
LimitArea AreaOf(int group, int index)
{
    if (group == 0)
        return {8, 24, 25, 26, 1, 0};
    if (group == 1 && index < 16)
        return {32, 384, 386, 388, 2, 0};
    if (group == 1)
        return {656, 752, 753, 754, 1, 16};
    if (index < 8)
        return {392, 648, 649, 650, 1, 0};
    return {760, 888, 896, 904, 8, 8};
}

void SetBit(uint8_t *at, int width, int bit, bool on)
{
    uint64_t v = 0;
    std::memcpy(&v, at, size_t(width));
    v = on ? (v | (uint64_t(1) << bit)) : (v & ~(uint64_t(1) << bit));
    std::memcpy(at, &v, size_t(width));
}

// Enables a parameter with the given limits; a limit of -1 is switched off.
void Enable(uint8_t *block, int group, int index, int64_t minimum = -1, int64_t maximum = -1)
{
    const LimitArea a = AreaOf(group, index);
    const int bit = index - a.first;
    qToLittleEndian<int64_t>(minimum, block + a.slotBase + 16 * bit);
    qToLittleEndian<int64_t>(maximum, block + a.slotBase + 16 * bit + 8);
    SetBit(block + a.minOff, a.width, bit, minimum < 0);
    SetBit(block + a.maxOff, a.width, bit, maximum < 0);
    SetBit(block + a.enabled, a.width, bit, true);
}

struct Traffic
{
    int64_t low = 2500, high = 2500; // 100 kHz at 2 ns a sample
    double rise = 300e-9, fall = 20e-9;
    int64_t gap = 0;                 // STOP rise to the next START's fall, samples
    std::vector<int64_t> pairStops;  // SDA rises of START-STOP pairs
    bool startStop = false;
};

QByteArray Draw(Traffic &t)
{
    I2cBusGenerator bus(0, 1, t.low, 2000);
    bus.Phases(t.low, t.high);
    bus.Start();
    bus.Address7(0x50, false);
    bus.Byte(0xA5);
    bus.Byte(0x3C);
    if (t.startStop) {
        // A START and at once a STOP, then the next transfer.
        bus.StartStop();
        bus.Idle(4 * t.high);
    } else {
        bus.Stop();
    }
    const int64_t stopRise = bus.LastSdaRise();
    bus.Idle(3 * t.high);
    bus.Start();
    t.gap = bus.LastSdaFall() - stopRise;
    bus.Address7(0x50, false);
    bus.Byte(0x0F);
    bus.Stop();
    t.pairStops = bus.PairStops();
    return bus.Raw(4000);
}

std::map<std::string, double> Expected(const Traffic &t)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "libs/scopeapi/ev/i2c/tests/i2c_ramp_values.py",
        {QString::number(t.low), QString::number(t.high), QString::number(kPeriodPs), QString::number(t.rise * 1e12),
         QString::number(t.fall * 1e12), QString::number(kVdd * 1000), QString::number(t.gap)});
    std::map<std::string, double> values;
    EXPECT_TRUE(run.ok()) << run;
    for (const QByteArray &line : run.out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    }
    return values;
}

// A test in a work folder of its own, with the decoder plug-in where the decode host looks.
class I2cEvWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/plugin/x64"));
        ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i2c.so", m_root.path() + "/plugin/x64/dec_i2c.so"));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_root.path()));
        RegisterI2CEV();
        m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
        ASSERT_NE(m_ev, nullptr);
        m_settings = std::make_unique<EV_SETTINGS>();
        InitEVSettingsDefaults(m_settings.get());
        m_settings->lines[0].sSource = 0;
        m_settings->lines[1].sSource = 1;
        m_settings->general.iClockCount = 100;
        m_settings->general.i64ClockPeriod = 10000000;
        std::memcpy(m_settings->limitBlock, "I2CV", 4);
        qToLittleEndian<uint64_t>(3300000, m_settings->busBlockA + 8);

        ResolutionInfo r;
        r.i64MaxRate = 1000000000;
        r.i64MaxRateEx = 2000000000;
        r.iAdcBits = 8;
        r.sMaxChannels = 4;
        m_param.listResolution = {r};
        m_param.listRecordLength = {1000, 10000, 100000, 1000000};
        m_param.i64MemorySize = int64_t(1) << 32;
        m_param.listVoltDiv = {1000000, 500000, 200000};
        m_param.SetChannelLayout(1, 4);
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    uint8_t *limits() { return m_settings->limitBlock; }

    // Applies the settings, plays the traffic and runs one pass: prepare, analyse, commit.
    // A rate other than 0 replaces the test's own after the set-up.
    bool Run(const QByteArray &raw, const Traffic &t, bool freeRun = false, int64_t rate = 0)
    {
        m_ev->SetSettings(m_settings.get());
        EXPECT_TRUE(m_ev->ApplyToCtrlPanel(&m_param));
        EXPECT_EQ(m_param.i64SampleRate, 1000000000000 / kPeriodPs);
        if (rate > 0)
            m_param.i64SampleRate = rate;
        sim::SignalModel model;
        const double period = 1.0 / double(m_param.i64SampleRate);
        model[0] = sim::TableWave(RampedLine(raw, 0, t.rise, t.fall, period));
        model[1] = sim::TableWave(RampedLine(raw, 1, t.rise, t.fall, period));
        return Play(model, raw.size(), freeRun);
    }

    // The EV bus kit's lines on SCL and SDA, `seconds` of them from the start of their period.
    bool RunKit(const evbus::I2cAnalog &lines, double seconds, bool freeRun = false)
    {
        m_ev->SetSettings(m_settings.get());
        EXPECT_TRUE(m_ev->ApplyToCtrlPanel(&m_param));
        EXPECT_EQ(m_param.i64SampleRate, 1000000000000 / kPeriodPs);
        sim::SignalModel model;
        model[0] = lines.scl;
        model[1] = lines.sda;
        return Play(model, int64_t(seconds * double(m_param.i64SampleRate)), freeRun);
    }

    // The model's inputs sampled by the front end for `samples` samples: prepare, analyse, commit.
    bool Play(const sim::SignalModel &model, int64_t samples, bool freeRun)
    {
        sim::WaveFill fill;
        fill.mask = 0x3;
        fill.samples = samples;
        fill.rate = m_param.i64SampleRate;
        for (int c = 0; c < 4; ++c) {
            fill.voltDiv[c] = 500000;
            fill.offsetDiv[c] = -3.0;
        }
        m_wave = std::make_unique<WAVE_DATA>();
        sim::FillWaveData(*m_wave, model, fill);
        std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(m_wave.get(), &m_param));
        EXPECT_NE(input, nullptr);
        EXPECT_TRUE(m_ev->Analyse(input.get(), &m_param, m_root.path() + "/app/", nullptr, nullptr));
        return m_ev->CommitAcquisition(m_wave.get(), &m_param, freeRun);
    }

    QTemporaryDir m_root;
    QString m_previous;
    std::unique_ptr<I2C_EV> m_ev;
    std::unique_ptr<EV_SETTINGS> m_settings;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

// The records of one parameter whose edge thresholds are the given ones (0: any).
QList<EV_PACKET_RESULT> RecordsOf(I2C_EV &ev, int group, int index, double thresholdA = 0, double thresholdB = 0)
{
    QList<EV_PACKET_RESULT> out;
    for (const EV_PACKET_RESULT &r : ev.resultList(group, index))
        if ((thresholdA == 0 || r.thresholdA == thresholdA) && (thresholdB == 0 || r.thresholdB == thresholdB))
            out.append(r);
    return out;
}

constexpr double kL30uV = 990000.0, kL70uV = 2310000.0;

TEST_F(I2cEvWalk, TimingsMatchTheRampGeometryAtBothBusSpeeds)
{
    const struct Case
    {
        const char *name;
        int64_t half;
        double rise, fall;
    } cases[] = {{"100 kHz", 2500, 300e-9, 20e-9}, {"400 kHz", 625, 120e-9, 12e-9}};
    const struct Param
    {
        const char *expected;
        int group, index;
        double thresholdA, thresholdB;
    } params[] = {
        {"t_low", 1, 5, 0, 0},           {"t_high", 1, 6, 0, 0},
        {"t_rcl", 1, 7, 0, 0},           {"t_fcl", 1, 8, 0, 0},
        {"t_su_dat_rise", 1, 3, kL70uV, 0}, {"t_su_dat_fall", 1, 3, kL30uV, 0},
        {"t_hd_dat_rise", 1, 2, 0, kL30uV}, {"t_hd_dat_fall", 1, 2, 0, kL70uV},
        {"t_buf", 1, 11, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
        std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
        Enable(limits(), 0, 0);
        for (const Param &p : params)
            Enable(limits(), p.group, p.index);
        Traffic t;
        t.low = t.high = c.half;
        t.rise = c.rise;
        t.fall = c.fall;
        const QByteArray raw = Draw(t);
        ASSERT_TRUE(Run(raw, t));
        EXPECT_EQ(m_ev->acquisitionIdx(), 1);
        const std::map<std::string, double> expected = Expected(t);

        // The clock: one sample on the period moves the frequency by f * P / T.
        const double f = expected.at("f_scl");
        const QList<EV_PACKET_RESULT> freq = RecordsOf(*m_ev, 0, 0);
        EXPECT_GE(freq.size(), 20);
        for (const EV_PACKET_RESULT &r : freq) {
            EXPECT_NEAR(r.value, f, f * f * kPeriodPs * 1e-12);
            EXPECT_EQ(r.acquisition, 1);
            EXPECT_EQ(r.pass, 1);
        }
        for (const Param &p : params) {
            SCOPED_TRACE(p.expected);
            const QList<EV_PACKET_RESULT> records = RecordsOf(*m_ev, p.group, p.index, p.thresholdA, p.thresholdB);
            EXPECT_FALSE(records.isEmpty());
            for (const EV_PACKET_RESULT &r : records) {
                EXPECT_NEAR(r.value, expected.at(p.expected), double(kPeriodPs)) << "packet " << r.packet;
                EXPECT_GE(r.packet, 0);
                EXPECT_LE(r.packet, 1);
            }
        }
        // The free time lies between the two transfers: one record.
        EXPECT_EQ(RecordsOf(*m_ev, 1, 11).size(), 1);
    }
}

TEST_F(I2cEvWalk, LevelsAreTheSettledSharesOfEachPhase)
{
    Enable(limits(), 2, 0); // V_CLK,Low
    Enable(limits(), 2, 1); // V_CLK,High
    Enable(limits(), 2, 2); // V_DAT,Low
    Enable(limits(), 2, 3); // V_DAT,High
    Enable(limits(), 2, 4); // V_CLK,Max
    Enable(limits(), 2, 5); // V_CLK,Min
    Enable(limits(), 2, 9); // V_CLK,nH: margin above 0.7 VDD
    Traffic t;
    ASSERT_TRUE(Run(Draw(t), t));
    // The front end's code step at 500 mV/div over 256 codes of ten divisions.
    const double step = 5.0 / 256 * 1e6 * 1.01;
    const struct { int index; double level; } levels[] = {{0, 0.0}, {1, 3.3e6}, {2, 0.0}, {3, 3.3e6},
                                                          {4, 3.3e6}, {5, 0.0}};
    for (const auto &l : levels) {
        SCOPED_TRACE(l.index);
        const QList<EV_PACKET_RESULT> &records = m_ev->resultList(2, l.index);
        EXPECT_FALSE(records.isEmpty());
        for (const EV_PACKET_RESULT &r : records) {
            EXPECT_NEAR(r.value, l.level, step);
            if (l.index < 4) {
                EXPECT_LE(r.phaseMin, r.phaseMean);
                EXPECT_LE(r.phaseMean, r.phaseMax);
            } else {
                // A peak record carries its value and its sample.
                EXPECT_EQ(r.thresholdA, r.value);
                EXPECT_EQ(r.positionA, r.positionB);
            }
        }
    }
    for (const EV_PACKET_RESULT &r : m_ev->resultList(2, 9)) {
        EXPECT_NEAR(r.value, (3.3 - 2.31) * 1e6, step);
        EXPECT_EQ(r.phaseMin, r.value);
        EXPECT_EQ(r.phaseMax, r.value);
    }
    EXPECT_FALSE(m_ev->resultList(2, 9).isEmpty());
}

TEST_F(I2cEvWalk, LimitsEitherSideOfTheValueGivePassAndFail)
{
    Traffic t;
    const QByteArray raw = Draw(t);
    // t_LOW near 4.99 µs: a window around it passes, a maximum below it fails, a minimum above
    // it fails; f_SCL likewise around 100 kHz.
    const struct { int64_t tMin, tMax, fMin, fMax; int pass; } cases[] = {
        {4000000, 6000000, 99000, 101000, 1},
        {-1, 4000000, -1, 99000, 0},
        {6000000, -1, 101000, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pass);
        std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
        Enable(limits(), 1, 5, c.tMin, c.tMax);
        Enable(limits(), 0, 0, c.fMin, c.fMax);
        m_ev->ClearResult();
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 22; ++i)
                m_ev->resultList(g, i).clear();
        ASSERT_TRUE(Run(raw, t));
        for (const auto &key : {std::pair<int, int>{1, 5}, {0, 0}}) {
            const QList<EV_PACKET_RESULT> &records = m_ev->resultList(key.first, key.second);
            EXPECT_FALSE(records.isEmpty());
            for (const EV_PACKET_RESULT &r : records)
                EXPECT_EQ(r.pass, c.pass) << key.first << "," << key.second << " " << r.value;
        }
    }
}

TEST_F(I2cEvWalk, WithoutPacketWordsTheWalkStaysIdleAndRecordsNothing)
{
    Enable(limits(), 0, 0);
    Enable(limits(), 1, 5);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    const int low = m_ev->resultList(1, 5).size();
    ASSERT_GT(low, 0);
    // The same capture again, its decoder words taken away: counted, filed, nothing measured.
    m_ev->BuildWordLists(nullptr, nullptr, 0);
    EXPECT_TRUE(m_ev->evpStates().isEmpty());
    EXPECT_TRUE(m_ev->CommitAcquisition(m_wave.get(), &m_param, false));
    EXPECT_EQ(m_ev->acquisitionIdx(), 2);
    EXPECT_EQ(m_ev->resultList(1, 5).size(), low);
    EXPECT_TRUE(QFile::exists(m_ev->AcquisitionFilePath(2)));
    // Words that never leave IDLE (the first word is never made current) measure nothing either.
    const uint32_t words[] = {0xE0000000u, 0xF0000000u};
    const int64_t positions[] = {0, 10};
    m_ev->BuildWordLists(words, positions, 2);
    EXPECT_TRUE(m_ev->CommitAcquisition(m_wave.get(), &m_param, false));
    EXPECT_EQ(m_ev->resultList(1, 5).size(), low);
    EXPECT_FALSE(m_ev->resultList(0, 0).isEmpty()); // the first acquisition's clock records
}

TEST_F(I2cEvWalk, AClockBelowFiveHundredHertzStillGivesItsFrequency)
{
    // 400 Hz at 1 MS/s: a period of 2.5e9 ps does not fit 32 bits.
    Enable(limits(), 0, 0, 390, 410);
    Traffic t;
    t.low = t.high = 1250;
    ASSERT_TRUE(Run(Draw(t), t, false, 1000000));
    const QList<EV_PACKET_RESULT> &records = m_ev->resultList(0, 0);
    ASSERT_FALSE(records.isEmpty());
    for (const EV_PACKET_RESULT &r : records) {
        EXPECT_NEAR(r.value, 400.0, 400.0 * 400.0 * 1e-6);
        EXPECT_EQ(r.pass, 1);
    }
}

TEST_F(I2cEvWalk, AHighPhaseTooShortToSettleMakesNoLevelRecord)
{
    // At 1 MS/s SCL high for 2 samples leaves nothing in the 50 %..90 % share, 4 samples one
    // value; the low phases of 10 samples are measured either way.
    Enable(limits(), 2, 0, -1, 500000);   // V_CLK,Low below 0.5 V
    Enable(limits(), 2, 1, 3000000, -1);  // V_CLK,High above 3.0 V
    for (const int high : {2, 4}) {
        SCOPED_TRACE(high);
        m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
        Traffic t;
        t.low = 10;
        t.high = high;
        ASSERT_TRUE(Run(Draw(t), t, false, 1000000));
        EXPECT_FALSE(m_ev->resultList(2, 0).isEmpty());
        EXPECT_EQ(m_ev->resultList(2, 1).isEmpty(), high == 2);
        for (const EV_PACKET_RESULT &r : m_ev->resultList(2, 1)) {
            EXPECT_LE(r.phaseMin, r.phaseMax);
            EXPECT_EQ(r.pass, 1);
        }
    }
}

TEST_F(I2cEvWalk, AStopStartPulseLosesItsSdaRiseRecords)
{
    Enable(limits(), 1, 9); // t_rDA
    Traffic t;
    t.startStop = true;
    ASSERT_TRUE(Run(Draw(t), t));
    ASSERT_EQ(t.pairStops.size(), 1u);
    const QList<EV_PACKET_RESULT> &records = m_ev->resultList(1, 9);
    // Data bits keep theirs; none is left on the rise that ends the START-STOP pair.
    EXPECT_FALSE(records.isEmpty());
    const double stop = double(t.pairStops[0]);
    for (const EV_PACKET_RESULT &r : records)
        EXPECT_FALSE(r.positionA <= stop + 160 && r.positionB >= stop - 2) << r.positionA << ".." << r.positionB;
}

TEST_F(I2cEvWalk, TargetAddressScopeDropsOnlyTheRestrictedParameters)
{
    Enable(limits(), 1, 5); // t_LOW: not restricted
    Enable(limits(), 1, 2); // t_HD,DAT: controller words of the target address only
    Traffic t;
    const QByteArray raw = Draw(t);
    m_settings->busBlockA[27] = 3;
    m_settings->busBlockA[28] = 0x51; // no packet goes to 0x51
    ASSERT_TRUE(Run(raw, t));
    EXPECT_FALSE(m_ev->resultList(1, 5).isEmpty());
    EXPECT_TRUE(m_ev->resultList(1, 2).isEmpty());
    const int lowCount = m_ev->resultList(1, 5).size();

    // The address the traffic goes to keeps them.
    m_settings->busBlockA[28] = 0x50;
    for (int i : {2, 5})
        m_ev->resultList(1, i).clear();
    ASSERT_TRUE(Run(raw, t));
    EXPECT_FALSE(m_ev->resultList(1, 2).isEmpty());
    EXPECT_EQ(m_ev->resultList(1, 5).size(), lowCount);
}

TEST_F(I2cEvWalk, EveryCountedAcquisitionWritesItsCumulativeResultFile)
{
    Enable(limits(), 1, 5);
    Enable(limits(), 0, 0, 99000, 101000);
    Traffic t;
    const QByteArray raw = Draw(t);
    const QString folder = m_root.path() + "/app/Temp/EV/";
    // A free run measures nothing and writes nothing.
    ASSERT_TRUE(Run(raw, t, true));
    EXPECT_EQ(m_ev->acquisitionIdx(), 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_ev->resultList(1, 5).isEmpty());

    ASSERT_TRUE(Run(raw, t));
    ASSERT_TRUE(Run(raw, t));
    EXPECT_EQ(m_ev->acquisitionIdx(), 2);
    EXPECT_EQ(m_ev->AcquisitionFilePath(2), folder + "EV_2.tmp");
    const int perAcquisition = m_ev->resultList(1, 5).size() / 2;
    ASSERT_GT(perAcquisition, 0);
    for (int a : {1, 2}) {
        QFile file(m_ev->AcquisitionFilePath(a));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const jxtest::PythonRun run =
            jxtest::RunPythonScriptOnFiles("libs/scopeapi/ev/i2c/tests/i2c_result_file.py", {{"r.tmp", file.readAll()}});
        ASSERT_TRUE(run.ok()) << run;
        // File n holds the records of acquisitions 1 to n.
        QString acqs;
        for (int x = 1; x <= a; ++x)
            for (int r = 0; r < perAcquisition; ++r)
                acqs += (acqs.isEmpty() ? "" : ",") + QString::number(x);
        EXPECT_TRUE(run.out.contains(QString("slot=1,5 count=%1 acq=%2 ").arg(a * perAcquisition).arg(acqs).toUtf8()))
            << run.out.constData();
        EXPECT_TRUE(run.out.contains("slot=0,0 count=")) << run.out.constData();
    }
    QFile last(m_ev->AcquisitionFilePath(2));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(last.readAll(), m_ev->SerializeResultLists());
}

TEST_F(I2cEvWalk, AnUnwritableResultFileIsLoggedOnceAndTheRecordsStay)
{
    Enable(limits(), 1, 5);
    Traffic t;
    const QByteArray raw = Draw(t);
    // A folder where the file should go cannot be written as one.
    ASSERT_TRUE(QDir().mkpath(m_ev->AcquisitionFilePath(1)));
    Warnings warnings;
    EXPECT_TRUE(Run(raw, t));
    EXPECT_EQ(g_warnings.filter("[EV] capture write failed:").size(), 1) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(g_warnings.filter("[EV] capture write failed:").value(0).contains("EV_1.tmp"));
    EXPECT_FALSE(m_ev->resultList(1, 5).isEmpty());
    EXPECT_EQ(m_ev->keptDecoder(), m_ev->activeDecoder());
}

} // namespace

namespace {

std::map<std::string, QString> ReadBlob(const QByteArray &blob)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/ev/i2c/tests/i2c_result_blob.py", {{"b", blob}});
    std::map<std::string, QString> fields;
    EXPECT_TRUE(run.ok()) << run;
    for (const QByteArray &line : run.out.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            fields[line.left(eq).toStdString()] = QString::fromUtf8(line.mid(eq + 1));
    }
    return fields;
}

I2C_EV *FreshTest(const QString &folder)
{
    return static_cast<I2C_EV *>(VirtualEV::Create("I2C", folder));
}

TEST_F(I2cEvWalk, TheResultBlobReadsBackAndSavesAgainByteForByte)
{
    Enable(limits(), 0, 0, 90000, 110000);
    Enable(limits(), 1, 5);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    ASSERT_TRUE(Run(raw, t));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 2);
    ASSERT_EQ(overview->columnCount(), 10);
    EXPECT_EQ(overview->headerData(7, Qt::Horizontal).toString(), "Standard Deviation");
    EXPECT_EQ(overview->index(0, 8).data().toLongLong(), m_ev->resultList(0, 0).size());
    EXPECT_EQ(overview->index(0, 9).data().toString(), "Pass");
    EXPECT_EQ(overview->index(1, 2).data().toString(), "---"); // t_LOW without limits
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    ASSERT_EQ(detail->rowCount(), 2); // one row per START word of the capture
    EXPECT_EQ(detail->index(0, 2).data().toString(), "START");
    EXPECT_EQ(detail->index(0, 3).data().toString(), "50(Wr)");
    EXPECT_EQ(detail->index(1, 4).data().toString(), "0F ");
    std::unique_ptr<QStandardItemModel> none(m_ev->GetDetailModel(2));
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_EQ(none->columnCount(), 12);

    const QByteArray blob = m_ev->SaveToMEVFile();
    const auto fields = ReadBlob(blob);
    EXPECT_EQ(fields.at("version"), "20260519");
    EXPECT_EQ(fields.at("acquisitions"), "2");
    EXPECT_EQ(fields.at("rows"), "0:0,1:5");
    EXPECT_EQ(fields.at("shown_rows"), "2");
    EXPECT_EQ(fields.at("slot_0_0").toInt(), m_ev->resultList(0, 0).size());
    EXPECT_GT(fields.at("file_1").toInt(), 2048);
    EXPECT_GT(fields.at("file_2").toInt(), fields.at("file_1").toInt());

    std::unique_ptr<I2C_EV> loaded(FreshTest(m_root.path() + "/other/"));
    ASSERT_TRUE(loaded->LoadFromMEVFile(blob));
    EXPECT_EQ(loaded->acquisitionIdx(), 2);
    EXPECT_EQ(loaded->GetTestCount(), 2);
    EXPECT_EQ(loaded->resultList(1, 5).size(), m_ev->resultList(1, 5).size());
    EXPECT_EQ(loaded->SaveToMEVFile(), blob);
    // The loaded run's files give its records back.
    QList<EV_PARAM_RECORD> records;
    ASSERT_TRUE(loaded->GetParamRecords(2, 0, -1, &records));
    EXPECT_EQ(records.size(), m_ev->resultList(0, 0).size() / 2);

    // Damaged or foreign blobs change nothing.
    QByteArray otherTag = blob, otherVersion = blob, older = blob;
    otherTag[3] = 0x44;
    qToBigEndian<qint64>(20260520, reinterpret_cast<uchar *>(otherVersion.data()) + 4);
    qToBigEndian<qint64>(20230131, reinterpret_cast<uchar *>(older.data()) + 4);
    QByteArray hugeCount = blob;
    qToBigEndian<qint32>(0x7FFFFFF0, reinterpret_cast<uchar *>(hugeCount.data()) + 32); // the threshold count
    for (const QByteArray &bad : {blob.left(blob.size() / 2), blob.left(blob.size() - 1), blob.left(30), otherTag,
                                  otherVersion, older, hugeCount}) {
        std::unique_ptr<I2C_EV> fresh(FreshTest(m_root.path() + "/bad/"));
        EXPECT_FALSE(fresh->LoadFromMEVFile(bad)) << bad.size();
        EXPECT_EQ(fresh->acquisitionIdx(), 0);
        EXPECT_TRUE(fresh->resultList(0, 0).isEmpty());
        EXPECT_TRUE(fresh->paramRows().isEmpty());
        EXPECT_FALSE(QFile::exists(fresh->AcquisitionFilePath(1)));
    }
}

TEST_F(I2cEvWalk, OlderBlobVersionsLoadWithTheirRules)
{
    const struct
    {
        int64_t version;
        int groups;
        int selector;   // the packet selector that finds the record stored with packet 5
        int packet;     // the maximum's packet as reported
        bool extremes;  // the blob carries extreme locations
    } cases[] = {{20230201, 3, 5, 5, false}, {20230320, 3, 5, 5, true}, {20250917, 4, 4, 4, true},
                 {20260519, 4, 5, 5, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        QTemporaryDir dir;
        const QString path = dir.path() + "/blob";
        const jxtest::PythonRun made = jxtest::RunPythonScript(
            "libs/scopeapi/ev/i2c/tests/i2c_result_blob.py", {"make", QString::number(c.version), path});
        ASSERT_TRUE(made.ok()) << made;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::unique_ptr<I2C_EV> ev(FreshTest(dir.path() + "/app/"));
        ASSERT_TRUE(ev->LoadFromMEVFile(f.readAll()));
        EXPECT_EQ(ev->resultVersion(), uint64_t(c.version));
        EXPECT_EQ(ev->groupCount(), c.groups);
        EXPECT_EQ(ev->acquisitionIdx(), 2);
        EXPECT_EQ(ev->statMinimum(0, 0), 99000);
        EXPECT_EQ(ev->statCount(0, 0), 2);
        EXPECT_TRUE(ev->paramEnabled(0, 0));
        QList<EV_PARAM_RECORD> records;
        ASSERT_TRUE(ev->GetParamRecords(2, 0, c.selector, &records));
        EXPECT_EQ(records.size(), 1);
        int a = 0, p = 0, o = 0;
        EXPECT_EQ(ev->GetParamIndices(0, 0, &a, &p, &o), c.extremes);
        if (c.extremes) {
            EXPECT_EQ(a, 2);
            EXPECT_EQ(p, c.packet);
            EXPECT_EQ(o, 0);
        }
        EXPECT_FALSE(ev->GetParamIndices(0, 7, &a, &p, &o));
        EXPECT_EQ(a, -1);
        EXPECT_EQ(p, -1);
        EXPECT_EQ(o, -1);
        // Saved again, the run keeps its blob's layout, and that saves to the same bytes.
        const QByteArray saved = ev->SaveToMEVFile();
        std::unique_ptr<I2C_EV> again(FreshTest(dir.path() + "/again/"));
        ASSERT_TRUE(again->LoadFromMEVFile(saved));
        EXPECT_EQ(again->resultVersion(), uint64_t(c.version));
        EXPECT_EQ(again->groupCount(), c.groups);
        EXPECT_EQ(again->SaveToMEVFile(), saved);
        ASSERT_TRUE(again->GetParamRecords(2, 0, c.selector, &records));
        // Cleared, the test starts a run of the present layout.
        again->ClearResult();
        EXPECT_EQ(again->resultVersion(), 20260519u);
        EXPECT_EQ(again->groupCount(), 4);
    }
}

TEST_F(I2cEvWalk, AKeyOutsideTheGridRefusesTheBlob)
{
    // The fixture is the small blob of the Python maker with its parameter row's group set to
    // 2^25: times 128 it wraps a 32-bit int to slot 0, another parameter's.
    QFile fixture(QStringLiteral(JX_SOURCE_DIR "/libs/scopeapi/ev/i2c/tests/fixtures/param-row-group-2pow25.bin"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray wrapped = fixture.readAll();
    std::unique_ptr<I2C_EV> ev(FreshTest(m_root.path() + "/grid/"));
    const QByteArray untouched = ev->SaveToMEVFile();
    EXPECT_FALSE(ev->LoadFromMEVFile(wrapped));
    EXPECT_EQ(ev->SaveToMEVFile(), untouched);
    EXPECT_TRUE(ev->paramRows().isEmpty());
    QList<EV_PARAM_RECORD> records;
    EXPECT_FALSE(ev->GetParamRecords(2, 0, -1, &records));

    // The same blob with keys just outside the grid, in each of the three key lists, and the
    // group the older layouts lack.
    constexpr int kEnabled = 32 + 4 + 4 + 4 + 112 + 4, kRows = kEnabled + 16 + 4, kShown = kRows + 8 + 4;
    const struct
    {
        int at;
        int32_t group, index;
    } keys[] = {{kRows, 4, 0}, {kRows, 0, 128}, {kRows, -1, 0}, {kRows, 0, -1}, {kEnabled, 1 << 25, 0},
                {kShown, 0, INT32_MIN}, {kShown, INT32_MAX, 0}};
    for (const auto &k : keys) {
        QByteArray bad = wrapped;
        qToLittleEndian<int32_t>(k.group, bad.data() + k.at);
        qToLittleEndian<int32_t>(k.index, bad.data() + k.at + 4);
        EXPECT_FALSE(ev->LoadFromMEVFile(bad)) << k.at << " " << k.group << "," << k.index;
        EXPECT_EQ(ev->SaveToMEVFile(), untouched);
    }
    QByteArray good = wrapped;
    qToLittleEndian<int32_t>(0, good.data() + kRows);
    ASSERT_TRUE(ev->LoadFromMEVFile(good));
    EXPECT_EQ(ev->paramRows(), (QList<I2C_EV::Key>{{0, 0}}));

    // The accessors answer nothing outside the grid rather than another parameter's slot.
    EXPECT_EQ(ev->statMinimum(0, 0), 99000);
    EXPECT_EQ(ev->statMinimum(1 << 25, 0), 0);
    EXPECT_EQ(ev->statCount(0, 1 << 30), 0);
    EXPECT_FALSE(ev->paramEnabled(-1, 0));
    EXPECT_TRUE(ev->paramDefs(4, 0).isEmpty());
    EXPECT_TRUE(ev->resultList(1 << 25, 0).isEmpty());
    EXPECT_EQ(I2C_EV::SlotOf(3, 127), I2C_EV::kSlotCount - 1);
    EXPECT_EQ(I2C_EV::SlotOf(INT32_MIN, INT32_MIN), I2C_EV::kSlotCount);
}

TEST_F(I2cEvWalk, AStaleAcquisitionCountIsRepairedFromTheRecords)
{
    Enable(limits(), 1, 5);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    ASSERT_TRUE(Run(raw, t));
    m_ev->SetAcquisitionIdx(1);
    const QByteArray blob = m_ev->SaveToMEVFile();
    std::unique_ptr<I2C_EV> loaded(FreshTest(m_root.path() + "/other/"));
    Warnings warnings;
    ASSERT_TRUE(loaded->LoadFromMEVFile(blob));
    EXPECT_EQ(loaded->acquisitionIdx(), 2);
    EXPECT_EQ(loaded->acquisitionMirror(), 2);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_EQ(g_warnings[0], "[I2C_EV::LoadFromMEVFile] REPAIR: entries contain iAcqIdx=2 > saved "
                             "m_iAcquisitionIdx=1 -> rebuilding count from data");
    // Only the file the blob carried was written.
    EXPECT_TRUE(QFile::exists(loaded->AcquisitionFilePath(1)));
    EXPECT_FALSE(QFile::exists(loaded->AcquisitionFilePath(2)));
}

TEST_F(I2cEvWalk, ARecordOfAnAcquisitionBeyondTheLongestRunRefusesTheBlob)
{
    Enable(limits(), 1, 5);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    QList<EV_PACKET_RESULT> &records = m_ev->resultList(1, 5);
    ASSERT_FALSE(records.isEmpty());
    std::unique_ptr<I2C_EV> loaded(FreshTest(m_root.path() + "/other/"));
    const QByteArray untouched = loaded->SaveToMEVFile();
    for (const int64_t acquisition : {I2C_EV::kMostAcquisitionsOfARun + 1, int64_t(1) << 40}) {
        records.last().acquisition = acquisition;
        EXPECT_FALSE(loaded->LoadFromMEVFile(m_ev->SaveToMEVFile())) << acquisition;
        EXPECT_EQ(loaded->SaveToMEVFile(), untouched);
        EXPECT_FALSE(QFile::exists(loaded->AcquisitionFilePath(1)));
    }
    // The longest run itself is a count the records may rebuild.
    records.last().acquisition = I2C_EV::kMostAcquisitionsOfARun;
    Warnings warnings;
    ASSERT_TRUE(loaded->LoadFromMEVFile(m_ev->SaveToMEVFile()));
    EXPECT_EQ(loaded->acquisitionIdx(), I2C_EV::kMostAcquisitionsOfARun);
}

TEST_F(I2cEvWalk, TrimmingKeepsTheFirstAcquisitionsAndFailuresCountByAcquisition)
{
    Enable(limits(), 0, 0, 90000, 110000);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    // The second acquisition against limits the clock misses.
    std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
    Enable(limits(), 0, 0, 150000, 200000);
    ASSERT_TRUE(Run(raw, t));
    std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
    Enable(limits(), 0, 0, 90000, 110000);
    ASSERT_TRUE(Run(raw, t));
    EXPECT_EQ(m_ev->GetTestCount(), 3);
    EXPECT_EQ(m_ev->GetTestFailCount(), 1);
    {
        Warnings warnings;
        m_ev->TrimToAcqCount(-1);
        EXPECT_EQ(g_warnings.filter("[I2C_EV::TrimToAcqCount] iVisibleCount < 0, skipping").size(), 1);
    }
    m_ev->TrimToAcqCount(3);
    EXPECT_EQ(m_ev->acquisitionIdx(), 3);
    const int perAcquisition = m_ev->resultList(0, 0).size() / 3;
    m_ev->TrimToAcqCount(1);
    EXPECT_EQ(m_ev->acquisitionIdx(), 1);
    EXPECT_EQ(m_ev->resultList(0, 0).size(), perAcquisition);
    for (const EV_PACKET_RESULT &r : m_ev->resultList(0, 0))
        EXPECT_EQ(r.acquisition, 1);
    EXPECT_EQ(m_ev->GetTestFailCount(), 0);
    EXPECT_EQ(m_ev->statCount(0, 0), 0);
}

TEST_F(I2cEvWalk, EqualValuesFillTheMiddleBinOnceEach)
{
    Enable(limits(), 0, 0, 90000, 110000);
    Traffic t;
    const QByteArray raw = Draw(t);
    ASSERT_TRUE(Run(raw, t));
    ASSERT_TRUE(Run(raw, t));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    // Every period of this clock is the same number of samples.
    ASSERT_EQ(m_ev->statMinimum(0, 0), m_ev->statMaximum(0, 0));
    QList<int> bins;
    QList<double> values;
    QList<bool> flags;
    ASSERT_TRUE(m_ev->ReadAcquisitionRecords(0, &bins, 10, &values, &flags));
    ASSERT_EQ(bins.size(), 10);
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(bins[b], b == 5 ? m_ev->resultList(0, 0).size() : 0) << b;
    EXPECT_EQ(values, (QList<double>{100000, 100000, 110000, 90000}));
    EXPECT_EQ(flags, (QList<bool>{true, true, true, true}));
    EXPECT_FALSE(m_ev->ReadAcquisitionRecords(0, &bins, 0, &values, &flags));
}

} // namespace

#include "libs/scopecalc/LaDecodeHandler.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/sigrok/SigrokCli.h"

namespace {

// The generator's samples as a value-change dump of two wires, one time unit a sample.
QByteArray Vcd(const QByteArray &raw, int64_t periodPs)
{
    QByteArray out = "$timescale " + QByteArray::number(qlonglong(periodPs)) + " ps $end\n"
                     "$scope module bus $end\n$var wire 1 ! scl $end\n$var wire 1 \" sda $end\n"
                     "$upscope $end\n$enddefinitions $end\n";
    int last = -1;
    for (int i = 0; i < raw.size(); ++i) {
        const int v = uint8_t(raw.at(i)) & 3;
        if (v == last)
            continue;
        out += "#" + QByteArray::number(i) + "\n";
        if (last < 0 || ((v ^ last) & 1))
            out += QByteArray::number(v & 1) + "!\n";
        if (last < 0 || ((v ^ last) & 2))
            out += QByteArray::number((v >> 1) & 1) + "\"\n";
        last = v;
    }
    out += "#" + QByteArray::number(raw.size()) + "\n";
    return out;
}

// The test's packet words in the terms of the bus events: starts, addresses with their
// direction, data bytes by their driver and stops (acknowledges are compared by count).
std::vector<BusEvent> WordEvents(const uint32_t *words, const int64_t *pos, uint32_t n)
{
    std::vector<BusEvent> events;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t kind = words[i] >> 28, x = words[i] & 0xFF;
        const bool read = i + 1 < n && (words[i + 1] >> 28) == 0xC && (words[i + 1] & 0xFF);
        switch (kind) {
        case 0xE: events.push_back({(words[i] & 1) ? "Sr" : "S", 0, pos[i]}); break;
        case 0x5: case 0x6: case 0x7: case 0xD: events.push_back({read ? "AR" : "AW", int(x), pos[i]}); break;
        case 0x9: events.push_back({"DW", int(x), pos[i]}); break;
        case 0xA: events.push_back({"DR", int(x), pos[i]}); break;
        case 0xB: events.push_back({"A", 0, pos[i]}); break;
        case 0x8: events.push_back({"P", 0, pos[i]}); break;
        default: break;
        }
    }
    return events;
}

TEST_F(I2cEvWalk, SigrokAndTheTestsDecoderReadTheSameTraffic)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    Enable(limits(), 1, 5);
    // A write, a repeated start and a read the controller ends with a NACK.
    I2cBusGenerator bus(0, 1, 2500, 2000);
    bus.Start();
    bus.Address7(0x50, false);
    bus.Byte(0xA5);
    bus.RepeatedStart();
    bus.Address7(0x50, true);
    bus.Byte(0x3C, false);
    bus.Stop();
    const QByteArray raw = bus.Raw(4000);
    QTemporaryDir dir;
    QFile vcd(dir.path() + "/bus.vcd");
    ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
    vcd.write(Vcd(raw, kPeriodPs));
    vcd.close();
    const std::vector<BusEvent> sigrok = SigrokEvents({"-i", vcd.fileName(), "-I", "vcd"}, I2cSigrokDecoder("scl", "sda"));
    const QStringList expected = {"S", "AW", "A", "DW", "A", "Sr", "AR", "A", "DR", "N", "P"};
    QStringList kinds;
    for (const BusEvent &e : sigrok)
        kinds << e.kind;
    ASSERT_EQ(kinds, expected) << kinds.join(' ').toStdString();
    EXPECT_EQ(sigrok[1].value, 0x50);
    EXPECT_EQ(sigrok[3].value, 0xA5);
    EXPECT_EQ(sigrok[6].value, 0x50);
    EXPECT_EQ(sigrok[8].value, 0x3C);

    // The same traffic through the simulated front end, with slow rises, decoded for the test.
    Traffic t;
    ASSERT_TRUE(Run(raw, t));
    const dso::LaDecodeHandler *decoder = m_ev->keptDecoder();
    ASSERT_NE(decoder, nullptr);
    const std::vector<BusEvent> words = WordEvents(decoder->GetEVPData(), decoder->GetEVPBoundary(), decoder->GetEVPSize());
    std::vector<BusEvent> theirs;
    for (size_t i = 0; i < sigrok.size(); ++i) {
        BusEvent e = sigrok[i];
        if (e.kind == "A" || e.kind == "N")
            continue;
        // The decoder's stop word takes the slot of the acknowledge before it.
        if (e.kind == "P" && i > 0 && (sigrok[i - 1].kind == "A" || sigrok[i - 1].kind == "N"))
            e.pos = sigrok[i - 1].pos;
        theirs.push_back(e);
    }
    std::vector<BusEvent> ours;
    for (const BusEvent &e : words)
        if (e.kind != "A")
            ours.push_back(e);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ours[i].kind, theirs[i].kind);
        EXPECT_EQ(ours[i].value, theirs[i].value);
        // The analog edges cross the decoder's thresholds within a rise time of the digital ones.
        EXPECT_NEAR(double(ours[i].pos), double(theirs[i].pos), 200.0);
    }
}

} // namespace

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What the EV bus kit's Python model says of a bus: its events, plateaus and timings.
QJsonObject KitModel(const evbus::I2cBus &bus)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("testing/evbus/evbus_i2c.py", {{"bus.json", evbus::I2cDescription(bus)}});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// The distance from a value to the nearest of the model's values.
double Miss(double value, const QJsonArray &expected)
{
    double best = 1e300;
    for (const QJsonValue &v : expected)
        best = std::min(best, std::fabs(value - v.toDouble()));
    return best;
}

// The bus cases of the kit: 100 kHz with linear edges on nominal plateaus, 400 kHz with RC edges
// and lines whose plateaus sit off the rails; both with a few millivolts of noise.
evbus::I2cBus KitBus(bool fast)
{
    evbus::I2cBus bus;
    bus.transfers = evbus::MixedI2cTransfers();
    bus.shape.bitRate = fast ? 400e3 : 100e3;
    bus.shape.high = kVdd;
    bus.shape.rise = fast ? 120e-9 : 300e-9;
    bus.shape.fall = fast ? 12e-9 : 20e-9;
    bus.shape.gap = fast ? 15e-6 : 50e-6;
    bus.shape.lead = bus.shape.gap / 2;
    bus.noise = 0.003;
    bus.seed = fast ? 41 : 7;
    if (fast) {
        bus.edge = evbus::Edge::Rc;
        bus.scl = {0.12, -0.10};
        bus.sda = {0.20, -0.15};
    }
    return bus;
}

struct KitParam
{
    const char *expected;
    int group, index;
    double thresholdA, thresholdB;
};
const KitParam kKitParams[] = {
    {"t_low", 1, 5, 0, 0},              {"t_high", 1, 6, 0, 0},
    {"t_rcl", 1, 7, 0, 0},              {"t_fcl", 1, 8, 0, 0},
    {"t_su_dat_rise", 1, 3, kL70uV, 0}, {"t_su_dat_fall", 1, 3, kL30uV, 0},
    {"t_hd_dat_rise", 1, 2, 0, kL30uV}, {"t_hd_dat_fall", 1, 2, 0, kL70uV},
    {"t_buf", 1, 11, 0, 0},
};

TEST_F(I2cEvWalk, KitTrafficMeasuresAsItsEdgeGeometrySaysAtBothBusSpeeds)
{
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "400 kHz, RC edges, plateaus off the rails" : "100 kHz, linear edges");
        m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
        std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
        Enable(limits(), 0, 0);
        for (const KitParam &p : kKitParams)
            Enable(limits(), p.group, p.index);
        for (int level = 0; level < 4; ++level)
            Enable(limits(), 2, level);
        const evbus::I2cBus bus = KitBus(fast);
        const QJsonObject model = KitModel(bus);
        const QJsonObject timings = model["timings"].toObject();
        const double period = model["period"].toDouble();
        // A period and the next one's first address: every STOP is followed by a START that the
        // decoder records.
        ASSERT_TRUE(RunKit(evbus::I2cAnalogLines(bus), period + bus.shape.lead + 10 / bus.shape.bitRate));

        const QJsonArray f = timings["f_scl"].toArray();
        ASSERT_EQ(f.size(), 1);
        const QList<EV_PACKET_RESULT> freq = RecordsOf(*m_ev, 0, 0);
        EXPECT_GE(freq.size(), 20);
        for (const EV_PACKET_RESULT &r : freq)
            EXPECT_LE(Miss(r.value, f), f[0].toDouble() * f[0].toDouble() * kPeriodPs * 1e-12) << r.value;
        for (const KitParam &p : kKitParams) {
            SCOPED_TRACE(p.expected);
            const QJsonArray expected = timings[p.expected].toArray();
            ASSERT_FALSE(expected.isEmpty());
            const QList<EV_PACKET_RESULT> records = RecordsOf(*m_ev, p.group, p.index, p.thresholdA, p.thresholdB);
            EXPECT_FALSE(records.isEmpty());
            for (const EV_PACKET_RESULT &r : records)
                EXPECT_LE(Miss(r.value, expected), double(kPeriodPs)) << "packet " << r.packet << ": " << r.value;
        }
        // One free time between each two transfers, the last STOP's to the next period's START.
        EXPECT_EQ(RecordsOf(*m_ev, 1, 11).size(), bus.transfers.size());

        // The plateaus' means within the front end's code step (500 mV/div over 256 codes of ten
        // divisions).
        const QJsonObject levels = model["levels"].toObject();
        const double step = 5.0 / 256 * 1e6 * 1.01;
        const struct { int index; const char *name; } plateaus[] = {
            {0, "scl_low"}, {1, "scl_high"}, {2, "sda_low"}, {3, "sda_high"}};
        for (const auto &l : plateaus) {
            SCOPED_TRACE(l.name);
            const QList<EV_PACKET_RESULT> &records = m_ev->resultList(2, l.index);
            EXPECT_FALSE(records.isEmpty());
            for (const EV_PACKET_RESULT &r : records)
                EXPECT_NEAR(r.value, levels[l.name].toDouble() * 1e6, step);
        }
    }
}

TEST_F(I2cEvWalk, KitLimitsASampleEitherSideOfTheModelsValuesPassAndFail)
{
    const evbus::I2cBus bus = KitBus(true);
    const QJsonObject model = KitModel(bus);
    const QJsonObject timings = model["timings"].toObject();
    const double seconds = model["period"].toDouble() + bus.shape.lead + 10 / bus.shape.bitRate;
    // Each parameter's limits two samples outside its values pass; a window above or below them
    // fails every record. One parameter at a time, as the records of t_SU,DAT and t_HD,DAT share a
    // slot between their two edge directions.
    const KitParam params[] = {kKitParams[0], kKitParams[1], kKitParams[2], kKitParams[3], kKitParams[8]};
    for (const KitParam &p : params) {
        const QJsonArray values = timings[p.expected].toArray();
        ASSERT_FALSE(values.isEmpty());
        // (A minimum of 0 or less would switch the limit off.)
        const int64_t lo = std::max<int64_t>(int64_t(values.first().toDouble()) - 2 * kPeriodPs, 1);
        const int64_t hi = int64_t(values.last().toDouble()) + 2 * kPeriodPs;
        const struct { int64_t minimum, maximum; int pass; } cases[] = {
            {lo, hi, 1}, {hi, -1, 0}, {-1, lo, 0}};
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(p.expected) + " " + std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
            m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
            std::memset(limits() + 4, 0, sizeof m_settings->limitBlock - 4);
            Enable(limits(), p.group, p.index, c.minimum, c.maximum);
            ASSERT_TRUE(RunKit(evbus::I2cAnalogLines(bus), seconds));
            const QList<EV_PACKET_RESULT> &records = m_ev->resultList(p.group, p.index);
            EXPECT_FALSE(records.isEmpty());
            for (const EV_PACKET_RESULT &r : records)
                EXPECT_EQ(r.pass, c.pass) << r.value;
        }
    }
}

TEST_F(I2cEvWalk, KitTrafficReadsAsDescribedInSigrokAndInTheTestsDecoder)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    Enable(limits(), 1, 5);
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "400 kHz" : "100 kHz");
        const evbus::I2cBus bus = KitBus(fast);
        const QJsonObject model = KitModel(bus);
        std::vector<BusEvent> described;
        for (const QJsonValue &e : model["events"].toArray())
            described.push_back({e.toArray()[0].toString(), e.toArray()[1].toInt(), 0});

        // sigrok-cli on the kit's dump: the intended addresses, bytes, acknowledges, STARTs and STOPs.
        constexpr double kVcdStep = 10e-9;
        QTemporaryDir dir;
        QFile vcd(dir.path() + "/bus.vcd");
        ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
        vcd.write(evbus::I2cVcd(bus, kVcdStep));
        vcd.close();
        const std::vector<BusEvent> sigrok =
            SigrokEvents({"-i", vcd.fileName(), "-I", "vcd"}, I2cSigrokDecoder("scl", "sda"));
        ASSERT_EQ(sigrok.size(), described.size());
        for (size_t i = 0; i < sigrok.size(); ++i) {
            EXPECT_EQ(sigrok[i].kind, described[i].kind) << i;
            EXPECT_EQ(sigrok[i].value, described[i].value) << i;
        }

        // The shipped decoder's packet words on the simulated acquisition of the analog lines
        // (one period, without the next one's START) say the same.
        m_ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", m_root.path() + "/app/")));
        ASSERT_TRUE(RunKit(evbus::I2cAnalogLines(bus), model["period"].toDouble() + bus.shape.lead / 2));
        const dso::LaDecodeHandler *decoder = m_ev->keptDecoder();
        ASSERT_NE(decoder, nullptr);
        std::vector<BusEvent> ours;
        for (const BusEvent &e : WordEvents(decoder->GetEVPData(), decoder->GetEVPBoundary(), decoder->GetEVPSize()))
            if (e.kind != "A")
                ours.push_back(e);
        std::vector<BusEvent> theirs;
        for (const BusEvent &e : sigrok)
            if (e.kind != "A" && e.kind != "N")
                theirs.push_back(e);
        ASSERT_EQ(ours.size(), theirs.size());
        const double samplesPerStep = kVcdStep / (kPeriodPs * 1e-12);
        for (size_t i = 0; i < ours.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ours[i].kind, theirs[i].kind);
            EXPECT_EQ(ours[i].value, theirs[i].value);
            // The analog edges cross the decoder's thresholds within a rise time of where the
            // dump's levels change (a STOP word sits at the acknowledge's slot before it).
            if (ours[i].kind != "P") {
                EXPECT_NEAR(double(ours[i].pos), double(theirs[i].pos) * samplesPerStep, 200.0);
            }
        }
    }
}

} // namespace

namespace {

// What the detail table shows of a packet the kit drew: its address with the direction, and its
// data bytes ("" when it carries none).
struct DetailPacket
{
    QString address, data;
};
DetailPacket DescribedPacket(const sim::I2cTransfer &x, bool addressOnly = false)
{
    DetailPacket p;
    p.address = QStringLiteral("%1").arg(int(x.address), 2, 16, QLatin1Char('0')).toUpper() +
                (x.read ? QStringLiteral("(Rd)") : QStringLiteral("(Wr)"));
    if (!addressOnly && !x.addressNack)
        for (uint8_t b : x.data)
            p.data += QStringLiteral("%1 ").arg(int(b), 2, 16, QLatin1Char('0')).toUpper();
    return p;
}

// After each of two acquisitions of the same traffic the detail table of f_SCL has one row per
// START of the capture, every row naming the current acquisition and counting only its records,
// each of the twelve cells filled but the data bytes of a packet without any.
TEST_F(I2cEvWalk, TheDetailTableHasARowPerPacketOfTheCurrentAcquisition)
{
    Enable(limits(), 0, 0, 90000, 110000);
    Enable(limits(), 1, 5);
    const evbus::I2cBus bus = KitBus(false);
    const QJsonObject model = KitModel(bus);
    // A period and the next one's START with its address byte.
    const double seconds = model["period"].toDouble() + bus.shape.lead + 10 / bus.shape.bitRate;
    std::vector<DetailPacket> expected;
    for (const sim::I2cTransfer &x : bus.transfers)
        expected.push_back(DescribedPacket(x));
    expected.push_back(DescribedPacket(bus.transfers.front(), true));
    const QStringList headers = {"Waveform No.", "TimeStamp", "Status", "Address", "D0-D7", "Limit Min",
                                 "Limit Max", "Min", "Mean", "Max", "Count", "Result"};
    for (int a = 1; a <= 2; ++a) {
        SCOPED_TRACE(a);
        ASSERT_TRUE(RunKit(evbus::I2cAnalogLines(bus), seconds));
        std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
        ASSERT_EQ(overview->index(0, 0).data().toString(), "f<sub>SCL</sub>");
        std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
        ASSERT_EQ(detail->rowCount(), int(expected.size()));
        ASSERT_EQ(detail->columnCount(), headers.size());
        for (int c = 0; c < headers.size(); ++c)
            EXPECT_EQ(detail->headerData(c, Qt::Horizontal).toString(), headers[c]) << c;
        int counted = 0;
        for (int r = 0; r < detail->rowCount(); ++r) {
            SCOPED_TRACE(r);
            int records = 0;
            for (const EV_PACKET_RESULT &x : m_ev->resultList(0, 0))
                records += x.acquisition == a && x.packet == r ? 1 : 0;
            EXPECT_GT(records, 0);
            counted += records;
            const QStringList cells = {QString::number(a), "", "START", expected[size_t(r)].address,
                                       expected[size_t(r)].data, "90.000 KHz", "110.000 KHz", "100.000 KHz",
                                       "100.000 KHz", "100.000 KHz", QString::number(records), "Pass"};
            for (int c = 0; c < cells.size(); ++c) {
                const QVariant v = detail->index(r, c).data();
                if (c == 4 && cells[c].isEmpty())
                    EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
                else if (c == 1)
                    EXPECT_TRUE(v.toString().endsWith(r == 4 ? " ms" : " us")) << v.toString().toStdString();
                else
                    EXPECT_EQ(v.toString(), cells[c]) << c;
            }
        }
        // Every f_SCL record of this acquisition belongs to a row; those of the one before to none.
        int current = 0;
        for (const EV_PACKET_RESULT &x : m_ev->resultList(0, 0))
            current += x.acquisition == a ? 1 : 0;
        EXPECT_EQ(counted, current);
        EXPECT_EQ(m_ev->resultList(0, 0).size(), a * current);
    }
}

} // namespace
