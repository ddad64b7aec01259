// The SoundWire plug-in on its clock and NRZI data line at 100 MS/s, three samples between clock
// edges: 48 x 2 frames and 256 x 16 frames, each frame's payload columns carrying a 16-bit
// sawtooth, Pings, Reads and Writes in turn; then the same with payload data on, the settings'
// port taking two 16-bit channels from the payload columns (samples per port and channel, the
// sample file at the end). No sigrok decoder knows this bus.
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

// Payload data on: the manual port, device 1, port 1, bank 0, PCM, channels 0 and 1 of 16 bits in
// columns 1 to columns - 1, one sample group of both channels every 64 payload bits.
void configurePcm(DecodeHost &host, int rows, int columns)
{
    configure(host, rows, columns);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] |= 0x80;
    cfg.dwSettings[2] = (cfg.dwSettings[2] & 0xFFFF) | 1u << 16;
    cfg.dwSettings[3] = 1u << 8;
    cfg.dwSettings[5] = 64u << 12 | 1u << 8 | uint32_t(columns - 1) << 4;
    cfg.dwSettings[6] = 16u << 24 | 0x03u << 16;
}

DecodeCase swCase(const char *name, int rows, int columns, bool pcm)
{
    return DecodeCase{"dec_soundwire", name, kRate, 0x03, [rows, columns] { return bus(rows, columns); },
                      [rows, columns, pcm](DecodeHost &host) {
                          if (pcm)
                              configurePcm(host, rows, columns);
                          else
                              configure(host, rows, columns);
                      },
                      {}};
}

const bool registered = RegisterDecodeCase(swCase("2-column", 48, 2, false)) &&
                        RegisterDecodeCase(swCase("16-column", 256, 16, false)) &&
                        RegisterDecodeCase(swCase("2-column-pcm", 48, 2, true)) &&
                        RegisterDecodeCase(swCase("16-column-pcm", 256, 16, true));

} // namespace
