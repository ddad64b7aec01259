// The third-order CIC decimator against a plain Python one on the same bit streams (a
// sigma-delta modulated tone, random bits, held lines), and its known start-up and settling
// values as a table.
#include "plugins/framework/audio/Cic3.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The integrator sums the tone minus the previous bit taken as +1 or -1, so the share of ones
// follows the signal: a level of 0.5 gives about 75 % ones.
std::vector<int> sigmaDelta(int n, double frequency)
{
    // A first-order modulator of a tone at half scale.
    std::vector<int> bits;
    double integrator = 0;
    int y = 0;
    for (int i = 0; i < n; ++i) {
        const double x = 0.5 * std::sin(2 * M_PI * frequency * i);
        integrator += x - (y ? 1.0 : -1.0);
        y = integrator >= 0 ? 1 : 0;
        bits.push_back(y);
    }
    return bits;
}

// A linear congruential generator modulo 2^32, so a seed gives the same bits on every run. The top
// bit is used because the lowest one merely alternates.
std::vector<int> randomBits(int n, uint32_t seed)
{
    std::vector<int> bits;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bits.push_back(int(seed >> 31));
    }
    return bits;
}

// Runs the bits through a fresh decimator, so no state carries over between streams. raw, when
// given, is filled in step with the returned values: equal indexes belong to the same output.
std::vector<int> samples(int32_t rate, const std::vector<int> &bits, std::vector<int64_t> *raw = nullptr)
{
    Cic3 cic(rate);
    std::vector<int> out;
    for (int b : bits) {
        int64_t r = 0;
        int16_t s = 0;
        if (cic.Step(b, &r, &s)) {
            out.push_back(s);
            if (raw)
                raw->push_back(r);
        }
    }
    return out;
}

} // namespace

// Each case is one input line, the rate and then the bits, and one expected line of "raw:scaled"
// pairs. Comparing the raw values too tells a filter difference from a scaling difference.
TEST(Cic3, AgreesWithThePythonModelOnEveryStreamAndRate)
{
    const std::vector<std::vector<int>> streams = {sigmaDelta(30000, 1.0 / 3000), randomBits(30000, 7),
                                                   std::vector<int>(9000, 1), std::vector<int>(9000, 0)};
    const int32_t rates[] = {4, 16, 32, 64, 100, 128};
    QByteArray cases;
    std::vector<std::string> expected;
    for (int32_t rate : rates) {
        for (const std::vector<int> &bits : streams) {
            cases += QByteArray::number(rate) + ' ';
            for (int b : bits)
                cases += b ? '1' : '0';
            cases += '\n';
            std::vector<int64_t> raw;
            const std::vector<int> s = samples(rate, bits, &raw);
            std::string line;
            for (size_t i = 0; i < s.size(); ++i)
                line += (i ? " " : "") + std::to_string(raw[i]) + ":" + std::to_string(s[i]);
            expected.push_back(line);
        }
    }
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("plugins/framework/audio/tests/cic3_model.py", {{"cases.txt", cases}});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.split('\n');
    // At least, not equal: a newline at the end of the output makes split return one more, empty
    // piece.
    ASSERT_GE(size_t(lines.size()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[int(i)].toStdString(), expected[i]) << "rate " << rates[i / streams.size()] << " stream "
                                                            << i % streams.size();
}

TEST(Cic3, StartUpAndSettlingValues)
{
    // The start-up values follow from three cascaded running sums of ones: after 16 ones the third
    // holds 16 * 17 * 18 / 6 = 816. After 32 ones it holds 5984, and the differences leave 5984 -
    // 3 * 816 = 3536. From the third output on it is R^3 = 4096. Zeros count as -1 and mirror the
    // signs.
    struct Case {
        int32_t rate;
        std::vector<int> pattern;
        std::vector<int> first; // the first outputs, the last one repeating from there on
    } cases[] = {
        {16, {1}, {816, 3536, 4096}},
        {16, {0}, {-816, -3536, -4096}},
        // R^3 = 32768 is past 16 bits: the held line is full scale, not -32768.
        {32, {1}, {5984 * 32767 / 32768, 27808 * 32767 / 32768, 32767}},
        {32, {0}, {-(5984 * 32767 / 32768), -(27808 * 32767 / 32768), -32767}},
        // 75 % ones: half of R^3 = 131072, scaled to 16383.
        {64, {1, 1, 1, 0}, {}},
        {24, {1}, {}},
    };
    for (const Case &c : cases) {
        std::vector<int> bits;
        // Ten periods of the rate give ten outputs. The four-bit pattern divides 64 evenly, so its
        // settled output is constant.
        for (int i = 0; i < 10 * c.rate; ++i)
            bits.push_back(c.pattern[size_t(i) % c.pattern.size()]);
        const std::vector<int> s = samples(c.rate, bits);
        ASSERT_EQ(s.size(), 10u) << c.rate;
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(s[i], c.first[i]) << c.rate << " output " << i;
        // The two cases with an empty first list are chosen by rate before back() is reached,
        // which must not be called on an empty vector. 24^3 = 13824 fits 16 bits and is expected
        // unscaled.
        const int settled = c.rate == 64 ? 16383 : c.rate == 24 ? 13824 : c.first.back();
        for (size_t i = 3; i < s.size(); ++i)
            EXPECT_EQ(s[i], settled) << c.rate << " output " << i;
    }
}

// Four full periods of ones let the filter settle, so raw holds the last output, the full gain.
TEST(Cic3, CounterAndResetAndTheLargestRate)
{
    Cic3 cic(2048);
    int64_t raw = 0;
    int16_t s = 0;
    int outputs = 0;
    for (int i = 0; i < 4 * 2048; ++i)
        outputs += cic.Step(1, &raw, &s) ? 1 : 0;
    EXPECT_EQ(outputs, 4);
    // 2048^3 = 2^33 overflows 32 bits; the wider registers still give the true output.
    EXPECT_EQ(raw, int64_t(1) << 33);
    EXPECT_EQ(s, 32767);
    // 4 * 2048 steps end on a period boundary, so one more step has to leave the counter at 1. The
    // step also runs with both result pointers null.
    cic.Step(1, nullptr, nullptr);
    EXPECT_EQ(cic.Counter(), 1);
    cic.Reset();
    EXPECT_EQ(cic.Counter(), 0);
    // A rate of 0 is expected to be raised to 1.
    Cic3 one(0);
    EXPECT_EQ(one.Rate(), 1);
}
