// The JVC and NEC infrared plug-ins on 50 million samples (fewer with a shorter JX_BENCH_SAMPLES)
// of a receiver's output at 1 MS/s: a key held, so a frame and then its repeats, over and over.
// RC-5 and RC-6 (Manchester method) likewise. NEC, RC-5 and RC-6 against sigrok-cli's ir_nec,
// ir_rc5 and ir_rc6 on the same bytes; sigrok has no JVC decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_jvc_ir/tests/JvcSignal.h"
#include "plugins/dec_nec_ir/tests/NecSignal.h"
#include "plugins/dec_rc5/tests/Rc5Signal.h"
#include "plugins/dec_rc6/tests/Rc6Signal.h"

#include <algorithm>

namespace {

constexpr uint64_t kRate = 1000000;

int64_t samples()
{
    return std::min<int64_t>(kBenchSamples, 50000000);
}

// Samples to nanoseconds at kRate.
uint64_t nsOf(int64_t s)
{
    return uint64_t(s) * (1000000000 / kRate);
}

Capture jvc()
{
    PulseTrain train(kRate, true);
    train.Space(20000000);
    const uint64_t end = nsOf(samples()) - 200000000;
    uint32_t key = 0;
    while (train.Duration() < end) {
        uint64_t start = AppendJvcFrame(train, uint8_t(key), uint8_t(~key), true);
        for (int r = 0; r < 4; ++r) {
            IdleUntil(train, start + 50000000);
            start = AppendJvcFrame(train, uint8_t(key), uint8_t(~key), false);
        }
        train.Space(60000000);
        ++key;
    }
    return train.ToCapture(0, samples() - 1 - train.SampleAt(train.Duration()));
}

Capture nec()
{
    PulseTrain train(kRate, true);
    train.Space(20000000);
    const uint64_t end = nsOf(samples()) - 400000000;
    uint32_t key = 0;
    while (train.Duration() < end) {
        AppendNecFrame(train, uint8_t(key), uint8_t(key * 7));
        train.Space(40000000);
        for (int r = 0; r < 3; ++r) {
            AppendNecRepeat(train);
            train.Space(96000000);
        }
        ++key;
    }
    return train.ToCapture(0, samples() - 1 - train.SampleAt(train.Duration()));
}

// A key held: a frame every 114 ms (RC-5) or 107 ms (RC-6), the toggle kept.
Capture rc5()
{
    PulseTrain train(kRate, true);
    train.Space(20000000);
    const uint64_t end = nsOf(samples()) - 200000000;
    uint32_t key = 0;
    while (train.Duration() < end) {
        const uint64_t start = AppendRc5Frame(train, {1, 0, key & 0x1F, (key * 2 + 1) & 0x3F});
        IdleUntil(train, start + 114000000);
        ++key;
    }
    return train.ToCapture(0, samples() - 1 - train.SampleAt(train.Duration()));
}

Capture rc6()
{
    PulseTrain train(kRate, true);
    train.Space(20000000);
    const uint64_t end = nsOf(samples()) - 200000000;
    uint32_t key = 0;
    while (train.Duration() < end) {
        const uint64_t start = AppendRc6Frame(train, {0, key & 1, key & 0xFF, (key * 7) & 0xFF});
        IdleUntil(train, start + 107000000);
        ++key;
    }
    return train.ToCapture(0, samples() - 1 - train.SampleAt(train.Duration()));
}

// Channel 0 with the plug-ins' defaults.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const bool registered =
    RegisterDecodeCase({"dec_jvc_ir", "repeats", kRate, 0x01, jvc, configure, {}}) &&
    RegisterDecodeCase({"dec_nec_ir", "repeats", kRate, 0x01, nec, configure,
                        {"-P", "ir_nec:polarity=active-low", "-A", "ir_nec"}}) &&
    RegisterDecodeCase({"dec_rc5", "repeats", kRate, 0x01, rc5, configure,
                        {"-P", "ir_rc5:polarity=active-low", "-A", "ir_rc5"}}) &&
    RegisterDecodeCase({"dec_rc6", "repeats", kRate, 0x01, rc6, configure, {"-P", "ir_rc6", "-A", "ir_rc6"}});

} // namespace
