// The duty pass against sigrok-cli's pwm decoder on the same generated samples (its polarity
// following the start level): every period's start, length and duty agree to one sample, and the
// frequency is the rate over the period rounded as the record keeps it.
#include "plugins/dec_pwm/tests/PwmHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace PwmGen;

namespace {

class PwmSigrokTest : public PwmHostFixture
{
protected:
    struct Period {
        int64_t start, end;
        double duty; // percent
    };
    std::vector<Period> sigrokPeriods(const Capture &capture, uint64_t rate, bool activeLow)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pwm.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(capture.ToRaw(1));
        f.close();
        const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, rate), activeLow ? "pwm:data=0:polarity=active-low" : "pwm:data=0", "pwm=duty-cycle");
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        std::vector<Period> out;
        for (const SigrokAnnotation &a : r.annotations)
            if (a.text.endsWith('%'))
                out.push_back({a.start, a.end, a.text.chopped(1).toDouble()});
        return out;
    }
    void compare(const Capture &capture, uint64_t rate, bool startHigh)
    {
        Word(5) = startHigh ? 0xC0000000u : 0x40000000u;
        const PwmRecords r = All(capture, rate);
        const std::vector<Period> expected = sigrokPeriods(capture, rate, !startHigh);
        ASSERT_GT(r.answer, 3);
        const size_t periods = size_t(r.answer - 3) / 2;
        ASSERT_EQ(periods, expected.size());
        for (size_t k = 0; k < periods; ++k) {
            const int64_t start = r.positions[2 + 2 * k];
            const int64_t end = k + 1 < periods ? r.positions[2 + 2 * (k + 1)] : expected[k].end;
            EXPECT_NEAR(double(start), double(expected[k].start), 1.0) << k;
            EXPECT_NEAR(double(end - start), double(expected[k].end - expected[k].start), 1.0) << k;
            const double length = double(expected[k].end - expected[k].start);
            // The high time (start High) is the duty of the high part; sigrok's active-low duty
            // is the low part's, which the record gives with the duty of the low time below.
            const double duty = double(r.codes[3 + 2 * k]) / 1000.0;
            EXPECT_NEAR(duty, startHigh ? expected[k].duty : 100.0 - expected[k].duty, 100.0 / length + 0.001) << k;
            const uint32_t first = r.codes[2 + 2 * k];
            const uint64_t hz = uint64_t((first >> 8) & 0x3FFFFF) * ((first >> 30) & 1 ? 1000 : 1);
            const uint64_t model = uint64_t(std::trunc(double(rate) / double(end - start) * 10 + 5)) / 10;
            EXPECT_EQ(hz, model >= 1000000 ? model / 1000 * 1000 : model) << k;
        }
    }
};

} // namespace

TEST_F(PwmSigrokTest, GeneratedLinesAgreeWithSigrokPerPeriod)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli");
    std::mt19937 random(193);
    struct Case {
        const char *name;
        uint64_t rate;
        int64_t length;
        double jitter; // fraction of the length
    };
    const Case cases[] = {
        {"1 Hz", 1000, 1000, 0.0},
        {"1 kHz with jitter", 1000000, 1000, 0.05},
        {"25 MHz", 100000000, 4, 0.0},
        {"frequency steps", 10000000, 0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.start = 37;
        for (int k = 0; k < 40; ++k) {
            int64_t length = c.length ? c.length : (k < 20 ? 1000 : 250);
            if (c.jitter > 0) {
                const int64_t wobble = int64_t(std::uniform_int_distribution<int>(0, int(c.jitter * double(length)))(random));
                length += wobble;
            }
            const double share = std::uniform_real_distribution<double>(0.001, 0.999)(random);
            const int64_t high = std::clamp<int64_t>(int64_t(std::lround(share * double(length))), 1, length - 1);
            line.periods.push_back({length, high});
        }
        int64_t total = line.start;
        for (const auto &p : line.periods)
            total += p.length;
        const Capture capture = Build({line}, total + 20);
        compare(capture, c.rate, true);
        compare(capture, c.rate, false);
    }
}
