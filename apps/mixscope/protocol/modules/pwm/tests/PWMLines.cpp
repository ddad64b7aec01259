/*
 * Makes test input for the PWM decoder and reads its output back. Waveforms are drawn into dense
 * samples and then reduced to capture records, or records are given directly. The block helpers
 * write a channel's flags, lines and bit indexes together and then recount, so the derived fields
 * agree with each other. Results come out of a chart series through its serialised form, after the
 * event loop has emptied the chart's queue if a worker decoded.
 */
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"

#include "apps/mixscope/protocol/modules/pwm/PWMChartBinding.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "common/stream/jXDataStream.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstring>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;

namespace pwmtest {

// Ors the bit in, so lines can be drawn one after another over the same samples; the buffer grows
// with low samples when needed.
void Lines::High(int bit, uint64_t from, uint64_t to)
{
    if (samples.size() < to)
        Resize(to);
    for (uint64_t i = from; i < to; ++i)
        samples[size_t(i)] |= 1u << bit;
}

// highs must not be empty, as its size is the divisor, and each entry should be below the period
// or neighbouring pulses merge. Start 100, period 200 and 4000 periods put the closing edge at
// sample 800100.
void Lines::Pulse(int bit, uint64_t start, uint64_t period, const std::vector<uint64_t> &highs, uint64_t periods)
{
    for (uint64_t i = 0; i < periods; ++i) {
        const uint64_t at = start + i * period;
        High(bit, at, at + highs[size_t(i % highs.size())]);
    }
    // The closing rising edge, and a sample after it so that it is seen.
    const uint64_t end = start + periods * period;
    High(bit, end, end + 1);
    if (samples.size() < end + 2)
        Resize(end + 2);
}

patest::CaptureStreamWriter Lines::Words() const
{
    patest::CaptureStreamWriter w;
    uint64_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Levels 1, 1, 0 give records at samples 0 and 2. The stretch after the last change leaves
        // no record.
        if (i != 0 && samples[i] == samples[i - 1])
            continue;
        w.AddWide(i - last, false, samples[i]);
        last = i;
    }
    return w;
}

QByteArray Lines::Raw() const
{
    QByteArray out(int(samples.size() * 4), '\0');
    std::memcpy(out.data(), samples.data(), samples.size() * 4);
    return out;
}

// Unlike Words, this keeps records whose levels repeat, which tests of repeated samples need. The
// samples must not decrease, since the unsigned difference would wrap.
patest::CaptureStreamWriter WordsAt(const std::vector<std::pair<uint64_t, uint32_t>> &changes)
{
    patest::CaptureStreamWriter w;
    uint64_t last = 0;
    for (const auto &c : changes) {
        w.AddWide(c.first - last, false, c.second);
        last = c.first;
    }
    return w;
}

namespace {

void recount(uint8_t *b)
{
    int enabled = 0, lines = 0;
    for (int k = 0; k < P::kChannels; ++k) {
        enabled += b[P::kEnabled + k];
        lines += b[P::kEnabled + k] + b[P::kDirection + k];
    }
    B::Put<int32_t>(b, P::kEnabledCount, enabled);
    B::Put<int32_t>(b, P::kLineCount, lines);
}

} // namespace

void UseChannel(uint8_t *b, int k, int pulseBit, int dirBit, int polarity)
{
    b[P::kEnabled + k] = 1;
    b[P::kDirection + k] = dirBit >= 0 ? 1 : 0;
    B::Put<int32_t>(b, P::kLineChannels + 8 * k, pulseBit);
    // Without a direction the stored line number is left alone; the flags and kNoLine below mark
    // it as unused.
    if (dirBit >= 0)
        B::Put<int32_t>(b, P::kLineChannels + 8 * k + 4, dirBit);
    b[P::kLinesInUse + 2 * k] = 1;
    b[P::kLinesInUse + 2 * k + 1] = dirBit >= 0 ? 1 : 0;
    b[P::kBitIndex + 2 * k] = uint8_t(pulseBit);
    b[P::kBitIndex + 2 * k + 1] = dirBit >= 0 ? uint8_t(dirBit) : P::kNoLine;
    B::Put<int32_t>(b, P::kPolarity + 4 * k, polarity);
    recount(b);
}

// Turns channels off from index n on and leaves those below as they are; it enables none. Line
// numbers and polarities stay stored.
void KeepChannels(uint8_t *b, int n)
{
    for (int k = n; k < P::kChannels; ++k) {
        b[P::kEnabled + k] = 0;
        b[P::kDirection + k] = 0;
        b[P::kLinesInUse + 2 * k] = b[P::kLinesInUse + 2 * k + 1] = 0;
        b[P::kBitIndex + 2 * k] = b[P::kBitIndex + 2 * k + 1] = P::kNoLine;
    }
    recount(b);
}

void SetDisplay(uint8_t *b, Display d)
{
    b[P::kDuty] = d == Display::Duty;
    b[P::kFrequency] = d == Display::Frequency;
    b[P::kRPM] = d == Display::RPM;
}

std::vector<Point> PointsOf(GraphSeries *series)
{
    std::vector<Point> out;
    if (!series)
        return out;
    QByteArray bytes;
    {
        // The inner scope ends the stream before its bytes are read.
        jXDataStream s(&bytes, QIODevice::WriteOnly);
        if (!series->StreamPoints(s, true))
            return out;
    }
    // After the header each point is 16 bytes, x then y; an incomplete tail is ignored.
    for (int at = GraphSeries::kHeaderBytes; at + 16 <= bytes.size(); at += 16) {
        Point p;
        std::memcpy(&p.x, bytes.constData() + at, 8);
        std::memcpy(&p.y, bytes.constData() + at + 8, 8);
        out.push_back(p);
    }
    return out;
}

bool WaitUntilDrained(const PWMChartBinding &chart)
{
    QElapsedTimer clock;
    clock.start();
    while (chart.PendingCount() > 0) {
        if (clock.elapsed() > jx::test::HangBound())
            return false;
        // Slices of at most 20 ms, so the time limit is checked regularly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace pwmtest
