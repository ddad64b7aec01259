#pragma once
// PWM lines as dense logic samples (one 32-bit word per sample, bit n = input line n), turned
// into the capture words the module reads and into raw samples for sigrok-cli; the parameter
// block set up the way the settings page writes it; and the points of a chart series read back.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

class GraphSeries;
class PWMChartBinding;

namespace pwmtest {

struct Lines
{
    std::vector<uint32_t> samples;

    void Resize(uint64_t n) { samples.resize(size_t(n), 0); }
    // Line `bit` high over [from, to).
    void High(int bit, uint64_t from, uint64_t to);
    // A square wave rising at start + i x period and high for highs[i % highs.size()] samples,
    // for the given number of periods, closed by one more rising edge.
    void Pulse(int bit, uint64_t start, uint64_t period, const std::vector<uint64_t> &highs, uint64_t periods);
    // One wide capture record at sample 0 and one at every change of the samples.
    patest::CaptureStreamWriter Words() const;
    // Four bytes per sample, little-endian.
    QByteArray Raw() const;
};

// Capture records at the given samples with the given line levels (the first at its sample
// counted from 0).
patest::CaptureStreamWriter WordsAt(const std::vector<std::pair<uint64_t, uint32_t>> &changes);

// The block as the settings page leaves it for channel k (0-5) on a pulse line and, with
// dirBit >= 0, a direction line of that polarity; the counts are made again.
void UseChannel(uint8_t *block, int k, int pulseBit, int dirBit = -1, int polarity = 0);
// Only channels 0 to n - 1 stay enabled (the page keeps them in order).
void KeepChannels(uint8_t *block, int n);
enum class Display { Duty, Frequency, RPM };
void SetDisplay(uint8_t *block, Display display);

struct Point
{
    uint64_t x;
    double y;
};
// Every point of the series in order, read through its saved form.
std::vector<Point> PointsOf(GraphSeries *series);

// Runs the GUI thread's event loop until the chart has taken every point the decode thread left
// (false after ten seconds without that).
bool WaitUntilDrained(const PWMChartBinding &chart);

} // namespace pwmtest
