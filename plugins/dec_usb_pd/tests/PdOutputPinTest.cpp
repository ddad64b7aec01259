// Today's output, pinned: generated CC-line traffic on both lines (control and data messages,
// vendor-defined and extended ones, the other ordered sets, Hard and Cable Resets, wrong CRCs,
// packets cut short, glitches, a few percent of jitter) under a table of sample rates, the strict
// ordered-set search, the symbol labels, the VDM descriptions with the Detail Report and radixes,
// each decoded by the plug-in as the host loads it. The records and the report's bytes are hashed
// and compared with the digests of the decoder as it was; a change of either is a change of
// behaviour. A row without digests prints them.
#include "plugins/dec_usb_pd/tests/PdSignal.h"
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace PdPin {

struct PinParams {
    uint64_t rate;
    double bitRate, jitter;
    uint32_t word0; // 29 VDM names, 30 Detail Report, 31 symbol labels
    bool strict;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"50 MHz tolerant", {50000000, 300000.0, 0.03, 0, false, kRadixHex}, 1, 0x601296b1582d87dcull, 0xc348a94920eabbe2ull},
    {"50 MHz strict decimal", {50000000, 300000.0, 0.03, 0, true, kRadixDec}, 2, 0x1f22f7ef91555649ull, 0x59ed90cc2bb3137bull},
    {"20 MHz fast line", {20000000, 310000.0, 0.08, 0, false, kRadixHex}, 3, 0x09b5ed1dacd4f0deull, 0x0695101bbcca1120ull},
    {"symbol labels", {50000000, 290000.0, 0.0, 0x80000000u, false, kRadixHex}, 4, 0x07255aa3a5781858ull, 0xeb9093ae6fded669ull},
    {"VDM detail report", {50000000, 300000.0, 0.03, 0x60000000u, false, kRadixHex}, 5, 0xb0fde649ba004cfeull, 0x810e581e5f4bd3c8ull},
};

constexpr uint8_t S1 = 24, S2 = 17, S3 = 6, R1 = 7, R2 = 25;

Capture traffic(const PinRow &row)
{
    PdSignal s(row.params.rate, row.params.bitRate, row.params.jitter, uint32_t(row.seed));
    PinRandom random{row.seed};
    s.Quiet(100);
    uint32_t id = 0;
    for (int k = 0; k < 40; ++k) {
        PdPacket p;
        p.line = int(random.Below(2));
        switch (random.Below(10)) {
        case 0: // a control message (GoodCRC, Accept, PS_RDY ...)
            p.header = uint16_t(0x0040 | (1 + random.Below(15)));
            break;
        case 1: // Source Capabilities
            p.header = 0x3161;
            p.objects = {0x0A019096, 0x0002D12C, 0x0003C0C8};
            break;
        case 2: // a Request
            p.header = 0x1042;
            p.objects = {0x1304B12C};
            break;
        case 3: // Discover Identity's answer
            p.header = 0x416F;
            p.objects = {0xFF008041, 0x08001234, 0x0000ABCD, 0x56780102};
            break;
        case 4: // a vendor's own VDM
            p.header = 0x226F;
            p.objects = {0x80878010, 0x00000101};
            break;
        case 5: // an extended Status
            p.header = 0xB082;
            p.hasExtendedHeader = true;
            p.extendedHeader = 0x8007;
            p.bytes = {30, 0x0A, 0x21, 0x1A, 0x04, 0x22, 0x0A, 0, 0, 0};
            break;
        case 6: { // the other ordered sets, the resets among them
            static const uint8_t sets[][4] = {{S1, S1, S3, S3}, {S1, S3, S1, S3}, {S1, R2, R2, S3},
                                              {S1, R2, S3, S2}, {R1, R1, S1, R2}, {R1, S1, R1, S3},
                                              {S1, S1, S1, S3}, {S2, S3, R1, R2}};
            const uint32_t which = random.Below(8);
            std::copy(sets[which], sets[which] + 4, p.kcodes);
            p.reset = which == 4 || which == 5;
            p.header = uint16_t(0x0041 | random.Below(2) << 5);
            break;
        }
        case 7: { // cut short after its header
            std::vector<int> bits;
            for (int i = 0; i < 64; ++i)
                bits.push_back(i & 1);
            for (uint8_t kc : {S1, S1, S1, S2})
                PdSignal::Push(bits, kc, 5);
            PdSignal::PushNibbles(bits, 0x1161, 4);
            // drawn last argument first: the order the pinned rows were recorded with
            const int nibbles = int(random.Below(4));
            PdSignal::PushNibbles(bits, random.Next(), nibbles);
            s.Bits(p.line, bits);
            s.Quiet(60);
            continue;
        }
        default: { // a data message of random objects
            const uint32_t count = 1 + random.Below(7);
            p.header = uint16_t(count << 12 | 0x0040 | (1 + random.Below(15)));
            for (uint32_t i = 0; i < count; ++i)
                p.objects.push_back(random.Next());
            break;
        }
        }
        p.header = uint16_t(p.header | ((id++ & 7) << 9));
        p.badCrc = random.Below(8) == 0;
        p.preambleBits = random.Below(6) == 0 ? 40 : 64;
        s.Packet(p);
        if (random.Below(5) == 0)
            s.Glitch(p.line, 5000, 1);
        s.Quiet(100 + random.Below(300));
    }
    return s.ToCapture();
}

class PdOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    PdOutputPinTest() : PluginHostFixture("dec_usb_pd", 50000000) {}
};

TEST_P(PdOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.word0 & 0x20000000u) {
        QFile file(host.DataFolder() + "USBPD_VDM.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("##VDM 1\r\n#Header\r\nBits<31:16>,8087,Intel Vendor-defined message\r\n"
                   "Bits<4:0>,10,DISCOVER_BUTTONS\r\n#Header\r\n#VDO 1\r\nVDO<8>,1,Sleep button\r\n"
                   "VDO<0>,1,Power chassis button\r\n#VDO 1\r\n##VDM 1\r\n");
    }
    cfg.dwSettings[0] |= row.params.word0;
    cfg.dwSettings[3] = row.params.strict ? 1 : 0;
    cfg.dwRadix = row.params.radix;
    m_capture = traffic(row);
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, PdOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace PdPin
