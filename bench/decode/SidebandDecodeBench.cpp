// The processor sideband plug-ins: SVID at 100 MS/s (25 MHz SClk), SetVID and GetReg frames
// back to back (dense) and one every 20 us (sparse); PECI at 2 Mbit/s sampled at 100 MS/s,
// GetTemp and RdPkgConfig frames back to back and one every 50 us. No sigrok decoder reads
// either bus. APML at 10 MS/s on a 400 kHz bus: SB-TSI register reads and SB-RMI block writes
// back to back (dense) and one every 10 ms (sparse), beside sigrok-cli's i2c decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_m_pesti/tests/MPestiTraffic.h"
#include "plugins/dec_peci/tests/PeciBus.h"
#include "plugins/dec_svid/tests/SvidBus.h"

namespace {

constexpr uint64_t kSvidRate = 100000000;

Capture svidTraffic(int64_t gapNs)
{
    SvidBus::Writer w(kSvidRate);
    w.Gap(500);
    uint32_t v = 3;
    bool alert = true;
    while (w.Now() < kBenchSamples - (2000 + gapNs) / 10) {
        SvidBus::Frame f;
        f.address = v & 15;
        f.command = (v & 4) ? 7 : 1;
        f.payload = (v >> 3) & 0xFF;
        f.vrPayload = v & 0xFF;
        f.preamble = 2;
        w.Write(f);
        w.Gap(gapNs);
        alert = !alert;
        w.Alert(alert);
        w.Gap(250);
        v = v * 37 + 11;
    }
    return w.Finish(kBenchSamples - w.Now() > 1000 ? (kBenchSamples - w.Now()) * 10 : 10000);
}

Capture peciTraffic(int idleBits)
{
    PeciBus::Writer w(kSvidRate, 2000000);
    w.Idle(10);
    uint32_t v = 5;
    while (w.Now() < kBenchSamples - 50 * (idleBits + 120)) {
        PeciBus::Frame f;
        if (v & 1) {
            f.write = {0x01};
            f.read = {uint8_t(v), uint8_t(v >> 8)};
        } else {
            f.write = {0xA1, 0x01, uint8_t(v & 31), 0, 0};
            f.read = {0x40, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        }
        w.Write(f);
        w.Idle(idleBits);
        v = v * 37 + 11;
    }
    return w.Finish(20);
}

Capture apmlTraffic(int64_t idle)
{
    I2cBusGenerator g(0, 1, 12, 100);
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 4000) {
        g.Start();
        g.Address7(0x4C, false);
        g.Byte(0x01);
        g.RepeatedStart();
        g.Address7(0x4C, true);
        g.Byte(value++, false);
        g.Stop();
        g.Start();
        g.Address7(0x3C, false);
        for (uint8_t b : {uint8_t(0x73), uint8_t(0x03), uint8_t(0x08), uint8_t(0x86), value})
            g.Byte(b);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

// M-PESTI at 10 MS/s: payload reads and virtual-wire commands, each after its break, with
// `idle` bit times between the packets; beside sigrok-cli's uart decoder at 250,000 baud 8O1.
Capture mPestiTraffic(double idle)
{
    MPestiTraffic t;
    for (int n = 0; n < 400; ++n) {
        t.Break();
        t.Bytes({0x00});
        t.Bytes(MPestiTraffic::Payload(3, 0x11, 1));
        t.Break();
        t.Bytes({0x01, 0x02, 0x01}, idle);
    }
    return t.Build();
}

const QStringList kUartSigrok{"-P", "uart:rx=0:baudrate=250000:parity=odd", "-A", "uart=rx-data"};
const QStringList kI2cSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"};

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_svid", "dense", kSvidRate, 0x07, [] { return svidTraffic(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_svid", "sparse", kSvidRate, 0x07, [] { return svidTraffic(20000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_peci", "dense", kSvidRate, 0x01, [] { return peciTraffic(3); }, configure, {}}) &&
    RegisterDecodeCase({"dec_peci", "sparse", kSvidRate, 0x01, [] { return peciTraffic(100); }, configure, {}}) &&
    RegisterDecodeCase({"dec_apml", "dense", 10000000, 0x03, [] { return apmlTraffic(50); }, configure, kI2cSigrok}) &&
    RegisterDecodeCase({"dec_apml", "sparse", 10000000, 0x03, [] { return apmlTraffic(100000); }, configure,
                        kI2cSigrok}) &&
    RegisterDecodeCase({"dec_m_pesti", "dense", kMPestiRate, 0x01, [] { return mPestiTraffic(2); }, configure,
                        kUartSigrok}) &&
    RegisterDecodeCase({"dec_m_pesti", "sparse", kMPestiRate, 0x01, [] { return mPestiTraffic(5000); }, configure,
                        kUartSigrok});

} // namespace
