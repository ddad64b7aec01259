// The humidity and temperature sensor plug-in at 1 MS/s: AM2120 readings (the host's start, the
// echo, 40 bits and the end pulse) with short idles between them (dense) and one every 50 ms
// (sparse), against sigrok's am230x decoder on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_htsensor/tests/HtSensorBus.h"

namespace {

using namespace HtSensorBus;

constexpr uint64_t kRate = 1000000;

Capture readings(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(1000000);
    uint16_t seed = 7;
    const auto next = [&] { return seed = uint16_t(seed * 40503u + 11u); };
    Timing timing = kPresetTimings[0];
    timing.startLow = 1000000; // the shortest host start the data sheet allows
    Writer w(t, timing);
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        Reading r;
        r.humidity = uint16_t(next() % 1000);
        r.temperature = uint16_t(next() & 0x83FF);
        w.Transaction(r, 200000 + gapNs);
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

// Confirmed AM2120 settings, the whole buffer.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 0x00D90B15;
    host.Cfg().dwSettings[1] = 0x01000000;
}

const QStringList kAm230x = {"-P", "am230x:sda=0"};

const bool registered =
    RegisterDecodeCase({"dec_htsensor", "dense", kRate, 0x01, [] { return readings(0); }, configure, kAm230x}) &&
    RegisterDecodeCase(
        {"dec_htsensor", "sparse", kRate, 0x01, [] { return readings(50000000); }, configure, kAm230x});

} // namespace
