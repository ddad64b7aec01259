// The USB PD plug-in on 50 million samples (fewer with a shorter JX_BENCH_SAMPLES) at 50 MS/s:
// message traffic on both CC lines, a Source Capabilities, a Request and their GoodCRCs in turn,
// against sigrok-cli's usb_power_delivery on the same bytes; and vendor-defined and extended
// messages with the VDM description file and the Detail Report on.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_usb_pd/tests/PdSignal.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr uint64_t kRate = 50000000;

Capture traffic()
{
    const int64_t samples = std::min<int64_t>(kBenchSamples, 50000000);
    PdSignal s(kRate, 300000.0, 0.03);
    s.Quiet(100);
    uint32_t id = 0;
    auto packet = [&](int line, uint16_t header, std::vector<uint32_t> objects) {
        PdPacket p;
        p.line = line;
        p.header = uint16_t(header | ((id++ & 7) << 9));
        p.objects = std::move(objects);
        s.Packet(p);
        s.Quiet(150);
    };
    // A message exchange lasts well under 2 ms; stop with room for the last one.
    while (s.Now() < samples - int64_t(kRate / 200)) {
        packet(0, 0x3161, {0x0A019096, 0x0002D12C, 0x0003C0C8});
        packet(1, 0x0041, {});
        packet(1, 0x1042, {0x1304B12C});
        packet(0, 0x0161, {});
        s.Quiet(300);
    }
    return s.ToCapture(samples - 1 - s.Now());
}

Capture vendorTraffic()
{
    const int64_t samples = std::min<int64_t>(kBenchSamples, 50000000);
    PdSignal s(kRate, 300000.0, 0.03);
    s.Quiet(100);
    while (s.Now() < samples - int64_t(kRate / 200)) {
        PdPacket identity;
        identity.header = 0x416F;
        identity.objects = {0xFF008041, 0x08001234, 0x0000ABCD, 0x56780102};
        s.Packet(identity);
        s.Quiet(150);
        PdPacket named;
        named.header = 0x226F;
        named.objects = {0x80878010, 0x00000101};
        s.Packet(named);
        s.Quiet(150);
        PdPacket status;
        status.header = 0xB082;
        status.hasExtendedHeader = true;
        status.extendedHeader = 0x8007;
        status.bytes = {30, 0x0A, 0x21, 0x1A, 0x04, 0x22, 0x0A, 0, 0, 0};
        s.Packet(status);
        s.Quiet(300);
    }
    return s.ToCapture(samples - 1 - s.Now());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

void configureDetail(DecodeHost &host)
{
    host.DefaultSettings();
    QFile file(host.DataFolder() + "USBPD_VDM.txt");
    if (file.open(QIODevice::WriteOnly))
        file.write("##VDM 1\r\n#Header\r\nBits<31:16>,8087,Intel Vendor-defined message\r\n"
                   "Bits<4:0>,10,DISCOVER_BUTTONS\r\n#Header\r\n#VDO 1\r\nVDO<8>,1,Sleep button\r\n"
                   "VDO<0>,1,Power chassis button\r\n#VDO 1\r\n##VDM 1\r\n");
    host.Cfg().dwSettings[0] |= 0x60000000u; // VDM names and the Detail Report
}

const bool registered = RegisterDecodeCase({"dec_usb_pd", "messages", kRate, 0x03, traffic, configure,
                                            {"-P", "usb_power_delivery:cc1=0:cc2=1", "-A", "usb_power_delivery"}});
const bool registeredDetail =
    RegisterDecodeCase({"dec_usb_pd", "vdm-detail", kRate, 0x03, vendorTraffic, configureDetail,
                        {"-P", "usb_power_delivery:cc1=0:cc2=1", "-A", "usb_power_delivery"}});

} // namespace
