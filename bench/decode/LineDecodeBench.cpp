// The line decoding plug-in on one line at 100 MS/s: random bytes in IEEE 802.3 Manchester at 10
// samples a bit (dense) and in NRZI at 50 samples a bit (sparse), both in bus mode at the
// measured unit; sigrok-cli's ook decoder reads the same lines (Manchester, and NRZ for the
// NRZI line's levels). The line encoding plug-in writes HDB3 (dense) and Manchester (sparse)
// of the NRZI line read as data bits: its records a second are the counter to read (sigrok has
// no encoder).
#include "bench/decode/DecodeBench.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 100000000;

// Every bit of pseudo-random bytes as half cells of `half` samples each.
Capture line(bool manchester, int64_t half)
{
    std::vector<LevelChange> changes;
    uint32_t seed = 12345;
    bool level = false;
    int64_t t = 1000;
    auto put = [&](bool to) {
        if (to != level)
            changes.push_back({t, 0, to});
        level = to;
        t += half;
    };
    const int64_t cells = kBenchSamples / (2 * half) - 100;
    for (int64_t k = 0; k < cells; ++k) {
        seed = seed * 1103515245u + 12345u;
        const bool bit = (seed >> 16) & 1;
        if (manchester) {
            put(!bit);
            put(bit);
        } else {
            const bool next = bit ? !level : level;
            put(next);
            put(next);
        }
    }
    put(!level);
    return Capture::FromLevels(changes, t + 1000);
}

void manchesterBus(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 0x43;
}

void nrziBus(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 0x40;
}

void hdb3(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 0x107;
    host.Cfg().dwSettings[2] = 2000000;
}

void manchesterEncode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 0x103;
    host.Cfg().dwSettings[2] = 2000000;
}

const bool registered =
    RegisterDecodeCase({"dec_linedecode", "dense", kRate, 0x01, [] { return line(true, 5); }, manchesterBus,
                        {"-P", "ook:data=0:decodeas=Manchester", "-A", "ook=frame"}}) &&
    RegisterDecodeCase({"dec_linedecode", "sparse", kRate, 0x01, [] { return line(false, 25); }, nrziBus,
                        {"-P", "ook:data=0:decodeas=NRZ", "-A", "ook=frame"}}) &&
    RegisterDecodeCase({"dec_lineencode", "dense", kRate, 0x01, [] { return line(false, 25); }, hdb3, {}}) &&
    RegisterDecodeCase({"dec_lineencode", "sparse", kRate, 0x01, [] { return line(false, 25); }, manchesterEncode, {}});

} // namespace
