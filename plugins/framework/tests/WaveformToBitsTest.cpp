// Two oscilloscope channels as a bit stream, over a waveform-source double and the host's time
// base, against a Python model written from the conversion's rules.
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/WaveformToBits.h"

#include "common/plugin/PluginExports.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Points lie interval seconds apart from time 0; channels 0 and 1 exist.
class TestSource : public WaveformSource
{
public:
    TestSource(SampleType type, int64_t points, double interval) : m_type(type), m_interval(interval)
    {
        // The seed depends on the point count and type alone, and this generator's sequence is
        // fixed by the C++ standard, so a failing row gives the same samples on every run.
        std::mt19937 rng(uint32_t(points) * 31 + uint32_t(type));
        for (int c = 0; c < 2; ++c) {
            m_values[c].resize(size_t(points));
            for (double &v : m_values[c])
                v = double(int(rng() % 256) - (type == SampleType::kInt16 ? 128 : type == SampleType::kDouble ? 128 : 0));
            // 8-bit samples are the stored bytes 0..255, read back as signed: wrapped as
            // integers, since a double above 127 has no signed char value.
            m_i8[c].clear();
            for (double v : m_values[c])
                m_i8[c].push_back(int8_t(uint8_t(int(v))));
            m_i16[c].assign(m_values[c].begin(), m_values[c].end());
        }
    }
    // Rounds down, also for times before zero, exactly as idx does in the Python model; truncation
    // would differ there.
    int64_t TimeToIndex(double seconds) const override { return int64_t(std::floor(seconds / m_interval)); }
    bool ChannelValid(int32_t channel) const override { return channel == 0 || channel == 1; }
    int64_t PointCount(int32_t record) const override { return record == 1 ? int64_t(m_values[0].size()) : 0; }
    double PointInterval() const override { return m_interval; }
    SampleType Type() const override { return m_type; }
    // Hands out a pointer into the source's own vectors, in the element type that Type()
    // announces, so it is good only while the source lives.
    const void *ChannelData(int32_t c) const override
    {
        return m_type == SampleType::kInt8    ? static_cast<const void *>(m_i8[c].data())
               : m_type == SampleType::kInt16 ? static_cast<const void *>(m_i16[c].data())
                                              : static_cast<const void *>(m_values[c].data());
    }
    // Offset, scale and position differ between the two channels, so a conversion that mixed them
    // up would disagree with the model.
    double Offset(int32_t c) const override { return c ? 3.0 : -2.0; }
    double Scale(int32_t c) const override { return c ? 0.5 : 0.25; }
    double Position(int32_t c) const override { return c ? -1.5 : 1.0; }
    // The samples as Python reads them (8-bit ones as stored bytes).
    std::string Samples(int c) const
    {
        // Builds a Python list literal for the model to evaluate; the trailing comma is legal
        // there. A stored byte 200 is written as 200, although m_i8 holds it as -56, because the
        // model does the signed reading itself.
        std::string s = "[";
        for (double v : m_values[c])
            s += std::to_string(m_type == SampleType::kInt8 ? int(uint8_t(int(v))) : int(v)) + ",";
        return s + "]";
    }

private:
    SampleType m_type;
    double m_interval;
    std::vector<double> m_values[2];
    std::vector<int8_t> m_i8[2];
    std::vector<int16_t> m_i16[2];
};

void sendTimeBase(uint32_t mode, int64_t origin, double seconds, int64_t ps)
{
    // The mode sits in the high half of the first word, followed by the origin, the seconds and
    // the picoseconds.
    uint64_t words[4] = {uint64_t(mode) << 32, uint64_t(origin), 0, uint64_t(ps)};
    // The seconds travel as the bit pattern of a double; converting the number instead would turn
    // 1e-7 into 0.
    std::memcpy(&words[2], &seconds, sizeof seconds);
    StoreMsgInfo(kMsgHostValues7, words);
}

// Maps the first and last sample to point indexes and extends that line back to find base, the
// sample where point 0 falls. With samples 100 and 300 near points 100 and 900, base is near 75.
// Then r is the number of points per sample. At 3.33 the step is 3 and the accumulator grows by
// 0.83 per bit, so every second bit skips one point more. At 0.25 each point is repeated for four
// bits. A bit is 1 when channel 0 minus channel 1 exceeds the threshold.
const char *const kModel = R"(import sys, math
kind, mode, origin, toff, ps, rate, interval, first, last, thr = sys.argv[1:11]
mode, origin, ps, rate, first, last = int(mode), int(origin), int(ps), int(rate), int(first), int(last)
toff, interval, thr = float(toff), float(interval), float(thr)
a, b = eval(sys.argv[11]), eval(sys.argv[12])
off, scale, pos = [-2.0, 3.0], [0.25, 0.5], [1.0, -1.5]
def t(p): return (p - origin) / rate + toff + ps / 1e12
def idx(s): return math.floor(s / interval)
i0, i1 = idx(t(first)), idx(t(last))
base = first if i1 == i0 else int(first - (last - first) * i0 / (i1 - i0))
r = (1 / interval) / rate
if r > 1:
    step, per, frac = int(r), 1, r - int(r)
    if frac: frac += 0.5
else:
    step, per, frac = 1, int(1 / r), 0.0
n = len(a)
length = per * n
def volt(c, s):
    if kind == 'i8':
        if mode == 2: return (s - 128) * scale[c] + off[c]
        return ((s - 256 if s > 127 else s) - off[c]) * scale[c]
    if kind == 'i16':
        return s * scale[c] + off[c] if mode else ((s - off[c]) * scale[c] + pos[c]) * 1000
    return s
bits = []
if kind != 'i8' or mode in (1, 2):
    p, acc = 0, 0.0
    while p < n and len(bits) < length:
        bit = 1 if volt(0, a[p]) - volt(1, b[p]) > thr else 0
        for _ in range(per):
            if len(bits) >= length: break
            bits.append(bit)
            acc += frac
            if acc > 1:
                p += 1
                acc = 0.0
        p += step
print(length, base, len(bits), max(0, min(last - base, length - 1)))
print(''.join(map(str, bits)))
)";

} // namespace

class WaveformToBitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
    }
    // The time base a test sends stays in the message store, which outlives the fixture, so it is
    // cleared here to keep it from the next test.
    void TearDown() override { ResetMsgStore(); }
    _PLUGINCFG cfg;
};

// Rows: sample type and data mode, points, point interval against the capture rate (more points
// than samples with and without a fraction, fewer points than samples), time base and range.
TEST_F(WaveformToBitsTest, BitsAgreeWithThePythonModel)
{
    using T = WaveformSource::SampleType;
    struct Case {
        T type;
        const char *kind;
        uint32_t mode;
        int64_t points;
        double interval;
        uint64_t rate;
        int64_t origin;
        double seconds;
        int64_t ps;
        int64_t first, last;
        double threshold;
    } const cases[] = {
        {T::kInt8, "i8", 2, 500, 1e-8, 10000000, 0, 0, 0, 0, 499, 0.0},          // one point per sample
        {T::kInt8, "i8", 1, 400, 1e-9, 250000000, 100, 1e-7, 0, 100, 300, 1.0},  // 4 points per sample
        {T::kInt8, "i8", 0, 100, 1e-8, 10000000, 0, 0, 0, 0, 99, 0.0},           // no bits in mode 0
        {T::kInt16, "i16", 0, 300, 4e-8, 100000000, 50, 0, 2000, 60, 250, -5.0}, // 4 samples per point
        {T::kInt16, "i16", 3, 300, 1e-9, 300000000, 0, 0, 0, 0, 80, 2.0},        // 3.33 points per sample
        {T::kDouble, "f64", 0, 256, 2.5e-9, 100000000, 0, 1e-8, 0, 0, 60, 10.0}, // 4 points per sample
        {T::kDouble, "f64", 0, 200, 3e-8, 100000000, 0, 0, 0, 10, 10, 0.0},      // one-point range
    };
    for (const Case &c : cases) {
        TestSource source(c.type, c.points, c.interval);
        // The configuration carries the source as an integer address. The source lives for one
        // pass of the loop, so the address is set again for each row before the conversion reads
        // it.
        cfg.u64Reserved176 = uint64_t(uintptr_t(&source));
        cfg.u64SampleRate = c.rate;
        sendTimeBase(c.mode, c.origin, c.seconds, c.ps);
        WaveformBitsRecord record;
        record.cfg = &cfg;
        record.first = c.first;
        record.last = c.last;
        ASSERT_TRUE(WaveformToBits(record, 0, 1, c.threshold)) << c.kind;
        // Seventeen significant digits bring a double back unchanged, so both sides calculate from
        // identical values.
        const auto num = [](double v) { return QString::number(v, 'g', 17); };
        // After -c and the script, the arguments become sys.argv[1] onwards, so their order must
        // match the model's unpacking: ten settings, then the two channels.
        const jxtest::PythonRun p = jxtest::RunPython(
            {"-c", kModel, c.kind, QString::number(c.mode), QString::number(c.origin), num(c.seconds),
             QString::number(c.ps), QString::number(c.rate), num(c.interval), QString::number(c.first),
             QString::number(c.last), num(c.threshold), QString::fromStdString(source.Samples(0)),
             QString::fromStdString(source.Samples(1))});
        ASSERT_TRUE(p.ok()) << p;
        const QStringList lines = QString::fromLatin1(p.out).split('\n');
        ASSERT_GE(lines.size(), 2);
        const QStringList head = lines[0].split(' ');
        ASSERT_EQ(head.size(), 4);
        // The store is sized for one bit or more per point, and the written count can be smaller.
        // In the first row points come at 100 MHz and samples at 10 MHz, so 500 points leave 50
        // bits written in a store of 500.
        EXPECT_EQ(qint64(record.bits.size()), head[0].toLongLong()) << c.kind << " " << c.points;
        EXPECT_EQ(record.base, head[1].toLongLong()) << c.kind << " " << c.points;
        EXPECT_EQ(record.written, head[2].toLongLong()) << c.kind << " " << c.points;
        // The conversion rewrites last as an index into the stored bits, counted from base and
        // held within the store. In the one-point row first and last are both 10, base is 10 and
        // last becomes 0.
        EXPECT_EQ(record.last, head[3].toLongLong()) << c.kind << " " << c.points;
        std::string ours;
        // Bits past the written count are left out, since the model prints none for them.
        for (int64_t i = 0; i < record.written; ++i)
            ours += char('0' + record.bits[size_t(i)]);
        EXPECT_EQ(ours, lines[1].toStdString()) << c.kind << " " << c.points;
        // Mode 0 of 8-bit samples still sizes the store and reports success, but writes no bits,
        // so the search for both levels would fail on it.
        if (c.type == T::kInt8 && c.mode == 0)
            EXPECT_EQ(record.written, 0);
        else // the random channels cross: both levels occur
            EXPECT_TRUE(ours.find('0') != std::string::npos && ours.find('1') != std::string::npos) << ours;
    }
}

TEST_F(WaveformToBitsTest, RefusedWithoutSourceChannelOrPoints)
{
    cfg.u64SampleRate = 1000000;
    WaveformBitsRecord record;
    record.cfg = &cfg;
    record.first = 5;
    record.last = 9;
    // SetUp zeroed the configuration, so the field that carries the source is null here.
    EXPECT_FALSE(WaveformToBits(record, 0, 1, 0.0)); // no source
    TestSource source(WaveformSource::SampleType::kDouble, 10, 1e-6);
    cfg.u64Reserved176 = uint64_t(uintptr_t(&source));
    // The source accepts channels 0 and 1 only, so the second channel makes this call fail
    // although points exist.
    EXPECT_FALSE(WaveformToBits(record, 0, 2, 0.0));
    TestSource empty(WaveformSource::SampleType::kDouble, 0, 1e-6);
    cfg.u64Reserved176 = uint64_t(uintptr_t(&empty));
    EXPECT_FALSE(WaveformToBits(record, 0, 1, 0.0));
    // Each refusal must come before the record is changed, so one record can serve all three
    // calls.
    EXPECT_TRUE(record.bits.empty());
    EXPECT_EQ(record.last, 9); // untouched
}
