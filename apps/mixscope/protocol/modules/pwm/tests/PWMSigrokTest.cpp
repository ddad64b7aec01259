// The same PWM lines as capture words for the module and as logic samples for sigrok-cli's pwm
// decoder: every duty point of every enabled channel, its time and its direction sign, every
// frequency point as 1 / period, and the periods-per-second points of a 1 kHz line agree.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPAPWM_FWData.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMFilter.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;
using namespace pwmtest;

namespace pwmsigroktest {

struct Channel
{
    int pulse;
    int direction; // -1: none
    int polarity;
    uint64_t start, period;
    std::vector<uint64_t> highs;
    uint64_t periods;
};

struct Scenario
{
    const char *name;
    uint64_t rate;
    std::vector<Channel> channels;
    int disabledToggling; // a line of a disabled channel that toggles, -1 none
};

// Input 23 is high from the first sample: the first word then takes the pulse lines low, so
// that the module's periods run from rising edge to rising edge as sigrok's do.
constexpr int kEnableLine = 23;

Lines linesOf(const Scenario &s)
{
    Lines l;
    uint64_t end = 0;
    for (const Channel &c : s.channels) {
        l.Pulse(c.pulse, c.start, c.period, c.highs, c.periods);
        end = std::max<uint64_t>(end, c.start + c.period * c.periods + 2);
    }
    l.Resize(end);
    if (s.disabledToggling >= 0)
        for (uint64_t at = 7; at + 37 < end; at += 74)
            l.High(s.disabledToggling, at, at + 37);
    // Direction lines: high for the first third, low for the second, high again after.
    for (const Channel &c : s.channels)
        if (c.direction >= 0) {
            l.High(c.direction, 0, end / 3);
            l.High(c.direction, 2 * end / 3, end);
        }
    l.High(kEnableLine, 0, end);
    return l;
}

const std::vector<Scenario> &scenarios()
{
    static const std::vector<Scenario> list = {
        {"OneChannelFixedDuty", 1000000, {{0, -1, 0, 100, 200, {50}, 40}}, -1},
        {"OneChannelVaryingDuty", 1000000, {{0, -1, 0, 100, 200, {20, 50, 90, 130, 170, 199, 1}, 49}}, -1},
        {"SixChannelsWithDirections",
         10000000,
         {{0, 1, 0, 10, 100, {25}, 30},
          {2, 3, 1, 33, 170, {10, 100, 160}, 20},
          {4, -1, 0, 5, 64, {32, 16}, 50},
          {6, 7, 0, 90, 333, {300, 33}, 10},
          {8, 9, 1, 1, 47, {3, 44, 23}, 70},
          {12, -1, 0, 200, 1000, {999, 1, 500}, 3}},
         -1},
        {"FiveChannelsAndADisabledOneToggling",
         1000000,
         {{0, 1, 0, 10, 100, {25}, 30}, {2, -1, 0, 33, 170, {10, 100}, 20}, {4, -1, 0, 5, 64, {32}, 50},
          {6, -1, 0, 90, 333, {300}, 10}, {8, -1, 0, 1, 47, {3, 44}, 70}},
         10},
    };
    return list;
}

struct Ann
{
    int64_t start, end;
    QString text;
};

// sigrok's duty annotations ("25.000000%") and period annotations of one line.
void sigrokOf(const QString &raw, uint64_t rate, int line, std::vector<Ann> &duty, std::vector<Ann> &period)
{
    const SigrokResult r = RunSigrokDecoder(SigrokRawInput(raw, rate, 32), QStringLiteral("pwm:data=%1").arg(line), {});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const SigrokAnnotation &a : r.annotations)
        (a.text.endsWith(QLatin1Char('%')) ? duty : period).push_back({a.start, a.end, a.text});
}

// "100.0 μs" and the like, in seconds.
double seconds(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9.]+)\\s*(\\S*)s$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return -1;
    const QString prefix = m.captured(2);
    const double scale = prefix.isEmpty() ? 1 : prefix == "m" ? 1e-3 : prefix == QString::fromUtf8("μ") || prefix == "u" ? 1e-6 : prefix == "n" ? 1e-9 : -1;
    return m.captured(1).toDouble() * scale;
}

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &PWMModuleOps, cPWMParam, cPWMFilter, cPAPWM_FWData>;

class PWMSigrok : public Fixture, public ::testing::WithParamInterface<Scenario>
{
protected:
    void decodeWith(const Scenario &s, const Lines &l, Display display)
    {
        KeepChannels(block(), 0);
        for (size_t k = 0; k < s.channels.size(); ++k) {
            const Channel &c = s.channels[k];
            UseChannel(block(), int(k), c.pulse, c.direction, c.polarity);
        }
        if (s.disabledToggling >= 0) {
            // The sixth channel keeps its line mapped but is switched off.
            UseChannel(block(), 5, s.disabledToggling);
            block()[P::kEnabled + 5] = 0;
            B::Put<int32_t>(block(), P::kEnabledCount, int32_t(s.channels.size()));
        }
        SetDisplay(block(), display);
        param().SetSampleRate(s.rate);
        chart = std::make_unique<JxGraphicContainer>();
        ASSERT_TRUE(session.AttachChart(chart.get()));
        const patest::CaptureStreamWriter w = l.Words();
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }
    std::unique_ptr<JxGraphicContainer> chart;
};

TEST_P(PWMSigrok, DutyAndFrequencyPointsAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    const Scenario &s = GetParam();
    const Lines l = linesOf(s);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raw = dir.filePath(QStringLiteral("pwm.raw"));
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(l.Raw());
    }
    const uint64_t ps = 1000000000000ull / s.rate;

    std::vector<std::vector<Point>> duty, freq;
    decodeWith(s, l, Display::Duty);
    for (size_t k = 0; k < s.channels.size(); ++k)
        duty.push_back(PointsOf(param().Chart().Series(int(k))));
    decodeWith(s, l, Display::Frequency);
    for (size_t k = 0; k < s.channels.size(); ++k)
        freq.push_back(PointsOf(param().Chart().Series(int(k))));

    for (size_t k = 0; k < s.channels.size(); ++k) {
        const Channel &c = s.channels[k];
        std::vector<Ann> d, p;
        sigrokOf(raw, s.rate, c.pulse, d, p);
        ASSERT_EQ(d.size(), c.periods) << "channel " << k;
        ASSERT_EQ(duty[k].size(), d.size()) << "channel " << k;
        ASSERT_EQ(freq[k].size(), p.size()) << "channel " << k;
        for (size_t i = 0; i < d.size(); ++i) {
            const uint64_t t0 = uint64_t(d[i].start) * ps, t2 = uint64_t(d[i].end) * ps;
            EXPECT_EQ(duty[k][i].x, t0 + (t2 - t0) / 2) << "channel " << k << " period " << i;
            const double want = d[i].text.chopped(1).toDouble();
            // The direction line is read at the word that closes the period.
            double sign = 1;
            if (c.direction >= 0) {
                const bool high = (l.samples[size_t(d[i].end)] >> c.direction) & 1;
                sign = (c.polarity == 0) == high ? 1 : -1;
            }
            EXPECT_NEAR(duty[k][i].y, sign * want, 1e-5) << "channel " << k << " period " << i;

            EXPECT_EQ(freq[k][i].x, duty[k][i].x);
            const double kHz = 1.0 / seconds(p[i].text) / 1000.0;
            EXPECT_NEAR(std::fabs(freq[k][i].y), kHz, kHz * 1e-3) << p[i].text.toStdString();
            EXPECT_DOUBLE_EQ(std::fabs(freq[k][i].y), 1e9 / double(t2 - t0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, PWMSigrok, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario> &i) { return std::string(i.param.name); });

using PWMSigrokRpm = Fixture;

TEST_F(PWMSigrokRpm, PeriodsPerSecondOfOneKilohertzAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    // 1 kHz sampled at 100 kHz: 100 samples a period, 2,500 periods.
    const Scenario s{"Rpm", 100000, {{0, 1, 1, 50, 100, {30, 60}, 2500}}, -1};
    Lines l = linesOf(s);
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("rpm.raw"));
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(l.Raw());
    }
    KeepChannels(block(), 0);
    UseChannel(block(), 0, 0, 1, 1);
    SetDisplay(block(), Display::RPM);
    param().SetSampleRate(s.rate);
    JxGraphicContainer c;
    ASSERT_TRUE(session.AttachChart(&c));
    const patest::CaptureStreamWriter w = l.Words();
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    const std::vector<Point> got = PointsOf(param().Chart().Series(0));

    std::vector<Ann> d, p;
    sigrokOf(raw, s.rate, 0, d, p);
    ASSERT_EQ(p.size(), 2500u);
    // A point each time sigrok's periods add up to one second: at the end of its 1000th and
    // 2000th period, of value 1000, signed by the direction line (polarity 1: low is positive).
    ASSERT_EQ(got.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
        const int64_t end = p[1000 * (n + 1) - 1].end;
        EXPECT_EQ(got[n].x, uint64_t(end) * 10000000ull);
        const bool high = (l.samples[size_t(end)] >> 1) & 1;
        EXPECT_DOUBLE_EQ(got[n].y, high ? -1000.0 : 1000.0);
    }
}

} // namespace pwmsigroktest
