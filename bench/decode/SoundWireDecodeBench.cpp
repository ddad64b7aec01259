// The SoundWire plug-in on its clock and NRZI data line at 100 MS/s, three samples between clock
// edges: 48 x 2 frames and 256 x 16 frames, each frame's payload columns carrying a 16-bit
// sawtooth, Pings, Reads and Writes in turn. No sigrok decoder knows this bus.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_soundwire/tests/SoundWireBus.h"

namespace {

constexpr uint64_t kRate = 100000000;
constexpr int kHalf = 3;

Capture bus(int rows, int columns)
{
    SoundWireBus::Writer w(kHalf, 1);
    w.SyncFrame(rows, columns);
    const int64_t frameSamples = int64_t(rows) * columns * kHalf;
    uint32_t sample = 0;
    for (int64_t at = frameSamples; at + frameSamples < kBenchSamples - 100; at += frameSamples) {
        SoundWireBus::ControlWord cw;
        const int kind = int((at / frameSamples) % 3);
        cw.opcode = kind == 0 ? 0 : kind == 1 ? 2 : 3;
        cw.devAddr = 1;
        cw.regAddr = 0x0120 + uint32_t(kind);
        cw.regData = uint8_t(sample);
        sample += 257;
        const uint32_t value = sample & 0xFFFF;
        w.Frame(rows, columns, cw, [value](int r, int c) { return int((value >> ((r * 3 + c) & 15)) & 1); });
    }
    return w.Finish();
}

void configure(DecodeHost &host, int rows, int columns)
{
    host.DefaultSettings();
    // A 10 ns delay: one sample, inside the three between edges.
    host.Cfg().dwSettings[0] = 0x01000A20;
    host.Cfg().dwSettings[4] = uint32_t(columns) << 27 | uint32_t(rows) << 18 | 2u << 13 | 48u << 4;
}

DecodeCase swCase(const char *name, int rows, int columns)
{
    return DecodeCase{"dec_soundwire", name, kRate, 0x03, [rows, columns] { return bus(rows, columns); },
                      [rows, columns](DecodeHost &host) { configure(host, rows, columns); }, {}};
}

const bool registered = RegisterDecodeCase(swCase("2-column", 48, 2)) && RegisterDecodeCase(swCase("16-column", 256, 16));

} // namespace
