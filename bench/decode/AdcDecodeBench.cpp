// The A/D converter plug-in on an 8-bit bus at 1 MS/s clocked on channel 0 with the chip select
// on 1 (its defaults: falling edge, active low): a new value every 4 samples (dense) and every
// 1000 (sparse), a deselected stretch now and then; beside sigrok-cli's parallel decoder on the
// same bytes (it has no chip select: it reads every edge); and its curve view (DrawItQ) over a
// million records, as a ramp and as steps.
#include "bench/decode/DrawRowBench.h"
#include "plugins/dec_adc/tests/AdcBus.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture bus(int64_t half, int64_t samples = kBenchSamples)
{
    AdcBus::Words w;
    w.Hold(1, 4);
    uint32_t seed = 7;
    for (int64_t at = 0; at < samples - 4 * half; at += 2 * half) {
        seed = seed * 1103515245u + 12345u;
        const uint64_t data = AdcBus::DataBits(seed >> 16, 8, 2, false);
        const uint64_t deselected = (seed >> 27) == 0 ? 2 : 0;
        w.Hold(data | deselected | 1, half).Hold(data | deselected, half);
    }
    return w.ToCapture(half);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

// The curve view on: the defaults draw a ramp over the full 8-bit scale; steps need the dialog's
// flag besides a cleared ramp bit.
void ramp(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] |= 0x8;
    host.Cfg().dwSettings[2] |= 0x8000;
}
void steps(DecodeHost &host)
{
    ramp(host);
    host.Cfg().dwSettings[2] &= ~0x8000u;
    host.Cfg().wDecoderFlags |= 0x11;
}

const QStringList kSigrok{"-P", "parallel:clk=0:d0=2:d1=3:d2=4:d3=5:d4=6:d5=7:d6=8:d7=9:clock_edge=falling", "-A",
                          "parallel=items"};

DecodeCase adcCase(const char *density, int64_t half)
{
    DecodeCase c{"dec_adc", density, kRate, 0xFF, [half] { return bus(half); }, configure, kSigrok};
    c.unitSize = 2;
    c.sigrokAbortsAtExit = true;
    c.pausesAfterDecode = true;
    return c;
}

// A value every 4 samples, with a deselected stretch now and then: about a million records.
constexpr int64_t kViewSamples = 4100000;

const bool registered = RegisterDecodeCase(adcCase("dense", 2)) && RegisterDecodeCase(adcCase("sparse", 500)) &&
                        RegisterDrawRowCase("dec_adc", "ramp", kRate, [] { return bus(2, kViewSamples); }, ramp) &&
                        RegisterDrawRowCase("dec_adc", "steps", kRate, [] { return bus(2, kViewSamples); }, steps);

} // namespace
