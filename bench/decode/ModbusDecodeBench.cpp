// The Modbus plug-in on RTU traffic sampled at 10 MS/s, requests and responses on one line with
// the CRC check and "Adv. Report": 1 Mbit/s 8E1 frames with a 4-character gap (dense), and
// 115200 bit/s frames a few milliseconds apart (sparse). sigrok-cli's modbus decoder reads the
// same line over its uart decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_modbus/tests/ModbusTraffic.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture traffic(double bitRate, double gapBits)
{
    UartLineFormat f;
    f.sampleRate = kRate;
    f.bitRate = bitRate;
    f.parity = 2;
    ModbusTraffic t(f, 0, 0);
    uint32_t x = 0x2468ACE1;
    const double frameBits = 11 * 14 + gapBits;
    const int64_t frames = int64_t(double(kBenchSamples) * bitRate / double(kRate) / frameBits) - 4;
    for (int64_t k = 0; k < frames; ++k) {
        std::vector<uint8_t> bytes = {uint8_t(1 + k % 200), uint8_t(k % 2 ? 0x03 : 0x10)};
        for (int i = 0; i < 10; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            bytes.push_back(uint8_t(x));
        }
        ModbusFrameOptions o;
        o.gapBits = gapBits;
        o.charGapBits = 0;
        t.Rtu(int(k % 2), bytes, o);
    }
    return t.Build(double(kBenchSamples - 1) * bitRate / double(kRate) - (frames * frameBits + 20));
}

// A known format (no detection), as sigrok-cli is told it.
BenchConfigure configure(uint32_t bitRate)
{
    return [bitRate](DecodeHost &host) {
        host.DefaultSettings();
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = bitRate;
        cfg.dwSettings[2] = 1u << 18 | 1u << 20 | 2u << 14 | 4u << 21; // RTU, CRC check, manual 8E1
        cfg.wDecoderFlags = 0x8200;                                    // "Adv. Report"
    };
}

QStringList sigrok(uint32_t bitRate)
{
    return {"-P", QString("uart:rx=0:baudrate=%1:parity=even,modbus:scchannel=RX:cschannel=RX").arg(bitRate), "-A",
            "modbus"};
}

const bool registered =
    RegisterDecodeCase({"dec_modbus", "dense", kRate, 0x01, [] { return traffic(1000000, 44); }, configure(1000000),
                        sigrok(1000000)}) &&
    RegisterDecodeCase({"dec_modbus", "sparse", kRate, 0x01, [] { return traffic(115200, 400); }, configure(115200),
                        sigrok(115200)});

} // namespace
