// The CSI and DSI low-power plug-ins at 200 MS/s (the quick-set rate): escape-mode LPDT packets
// and turnarounds one after the other (sparse: the LP pair alone), and HS bursts of long packets
// on four lanes with the DDR clock (dense). No sigrok-cli decoder reads D-PHY, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/framework/dphy/tests/DphyLanes.h"

#include <vector>

namespace {

using namespace dphytest;

constexpr uint64_t kRate = 200000000;

std::vector<uint8_t> payload(int n, uint8_t seed)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(seed = uint8_t(seed * 37 + 11));
    return out;
}

Capture lpTraffic()
{
    Lanes w(1, 20, 4);
    uint8_t seed = 1;
    while (w.Now() < kBenchSamples - 40000) {
        w.EscapeEntry();
        w.EscapeByte(0xE1, true);
        const std::vector<uint8_t> packet = LongPacket(0x39, payload(16, seed++));
        w.LpdtBytes(packet);
        w.EscapeExit();
        w.Turnaround(true);
    }
    return w.Finish();
}

Capture hsTraffic()
{
    Lanes w(4, 20, 4);
    uint8_t seed = 1;
    while (w.Now() < kBenchSamples - 40000) {
        std::vector<uint8_t> burst = LongPacket(0x3E, payload(90, seed++));
        burst.insert(burst.end(), {0x08, 0x0F, 0x0F, Ecc(0x0F0F08)});
        w.HsBurst(burst);
    }
    return w.Finish();
}

void lpOnly(DecodeHost &host) { host.DefaultSettings(); }

void fourLanes(DecodeHost &host)
{
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x197;
    cfg.dwSettings[0] = 0x31;
    for (int i = 0; i < 7; ++i)
        cfg.iChannelMap[i] = i;
    cfg.dwInputCount = 7;
}

const bool registered =
    RegisterDecodeCase({"dec_csi_lp", "sparse", kRate, 0x03, lpTraffic, lpOnly, {}}) &&
    RegisterDecodeCase({"dec_csi_lp", "dense", kRate, 0x7F, hsTraffic, fourLanes, {}}) &&
    RegisterDecodeCase({"dec_dsi_lp", "sparse", kRate, 0x03, lpTraffic, lpOnly, {}}) &&
    RegisterDecodeCase({"dec_dsi_lp", "dense", kRate, 0x7F, hsTraffic, fourLanes, {}});

} // namespace
