// The DUZ3 plug-in at 1 GS/s (100 ns clock cycles): VID frames on SVD with acknowledges on SVT
// back to back (dense) and one every 20 us (sparse); the SVI2 plug-in at 100 MS/s: SVD commands
// with overlapping telemetry frames, beside sigrok-cli's i2c decoder on SVC/SVD (no sigrok
// decoder reads DUZ3).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_duz3/tests/Duz3Bus.h"
#include "plugins/dec_svi2/tests/Svi2Bus.h"

namespace {

constexpr uint64_t kDuz3Rate = 1000000000, kSvi2Rate = 100000000;

Capture duz3Traffic(int gapCycles)
{
    Duz3Bus::Writer w(kDuz3Rate, 100, 50);
    w.Idle(5);
    uint32_t vid = 1;
    while (w.Now() < kBenchSamples - 100 * (40 + gapCycles)) {
        const Duz3Bus::Bits frame = Duz3Bus::VidFrame(1 + vid % 6, vid & 0x1FF, false);
        Duz3Bus::Bits svt(frame.size() + 4, 1);
        svt.insert(svt.end(), {0, 0, 0, 1});
        w.Bits2(frame, svt);
        w.Idle(gapCycles);
        vid = vid * 37 + 11;
    }
    return w.Finish(kBenchSamples - w.Now() > 1000 ? kBenchSamples - w.Now() : 1000);
}

Capture svi2Traffic(int gapCycles)
{
    Svi2Bus::Writer w(kSvi2Rate, 2);
    w.Idle(4);
    uint32_t vid = 3;
    while (w.Now() < kBenchSamples - 8 * (40 + gapCycles)) {
        const Svi2Bus::Bits svd = Svi2Bus::SvdCommand(vid & 1, 1, 0, vid & 0xFF, 1, 1, 3, 2);
        const Svi2Bus::Bits svt = Svi2Bus::SvtFrame(0, 0, {vid & 0x1FF, (vid >> 3) & 0xFF});
        w.Frames(&svd, &svt, 3);
        w.Idle(gapCycles);
        vid = vid * 37 + 11;
    }
    return w.Finish(kBenchSamples - w.Now() > 1000 ? kBenchSamples - w.Now() : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }
void configureSvi2(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x9000; // as the dialog writes it: SVD shown
}

const bool registered =
    RegisterDecodeCase({"dec_duz3", "dense", kDuz3Rate, 0x07, [] { return duz3Traffic(3); }, configure, {}}) &&
    RegisterDecodeCase({"dec_duz3", "sparse", kDuz3Rate, 0x07, [] { return duz3Traffic(200); }, configure, {}}) &&
    RegisterDecodeCase({"dec_svi2", "dense", kSvi2Rate, 0x07, [] { return svi2Traffic(2); }, configureSvi2,
                        {"-P", "i2c:scl=0:sda=1", "-A", "i2c=data-write:address-write"}}) &&
    RegisterDecodeCase({"dec_svi2", "sparse", kSvi2Rate, 0x07, [] { return svi2Traffic(200); }, configureSvi2,
                        {"-P", "i2c:scl=0:sda=1", "-A", "i2c=data-write:address-write"}});

} // namespace
