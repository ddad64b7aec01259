// The bytes the plug-in reads against Debian's sigrok-cli spi decoder on the same captures: each
// record claims the bytes it was read from (an address three, a length two) on the line it was
// read from, at the byte's first clock edge; together they claim every byte sigrok saw, once.
#include "plugins/dec_hid_spi/tests/HidSpiHostFixture.h"
#include "plugins/dec_spi/tests/SpiSigrokEvents.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

using SpiSigrok::Word;

TEST_F(HidSpiHostTest, BytesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    SpiBusGenerator bus = Bus();
    HidSpiTraffic hid(bus);
    const std::vector<uint8_t> report = hidtest::ReportDescriptor(hidtest::Device::Keyboard);
    const std::vector<uint8_t> body = HidSpiTraffic::Body(0x08, 0x00, report, {0x00});
    hid.ReadApproval(0x001000, HidSpiTraffic::Header(uint16_t(body.size())));
    hid.ReadApproval(0x001000, body);
    hid.SetPower(0x002000, 1);
    hid.OutputReport(0x002000, 0x03, 0x05, {0x01, 0x02, 0x03});
    hid.Frame({0x9F, 0x00, 0x00}, {0xFF, 0xC2, 0x20});
    ASSERT_GT(Run(bus.Build(), 10000000), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bus.Raw());
    f.close();
    const QString decoder = "spi:clk=1:mosi=2:miso=3:cs=0:cpol=0:cpha=0:wordsize=8:cs_polarity=active-low";
    const QStringList input = SigrokRawInput(path, 10000000);
    const std::vector<Word> mosi = SpiSigrok::SigrokWords(input, decoder, "mosi");
    const std::vector<Word> miso = SpiSigrok::SigrokWords(input, decoder, "miso");
    ASSERT_EQ(mosi.size(), miso.size());
    ASSERT_FALSE(mosi.empty());

    // The bytes each record claims, on its line, in frame order.
    std::vector<Word> claimed, expected;
    size_t next = 0; // sigrok's byte the next record starts at
    const std::vector<uint32_t> &codes = host.Codes();
    const std::vector<int64_t> &pos = host.Positions();
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t c = codes[i];
        if (c < 0x40000000u)
            continue;
        const uint32_t kind = (c >> 24) & 0x3F;
        // The device answers on MISO from the sixth byte of a read approval on.
        const bool onMiso = (c >> 30) == 1 && kind != 0x0F && kind != 0x0E && kind != 0x0D;
        const int bytes = kind == 0x0E ? 3 : kind == 0x0B ? 2 : 1;
        uint32_t value = kind == 0x0E ? c & 0xFFFFFF : kind == 0x0B ? c & 0xFFFF : c & 0xFF;
        ASSERT_LT(next, mosi.size());
        EXPECT_EQ(pos[i], mosi[next].pos) << "record " << i;
        for (int b = 0; b < bytes; ++b, ++next) {
            ASSERT_LT(next, mosi.size());
            // The address is most significant byte first, the length least significant first.
            const uint32_t byte = kind == 0x0E ? (value >> (8 * (2 - b))) & 0xFF : (value >> (8 * b)) & 0xFF;
            claimed.push_back({byte, mosi[next].pos});
            expected.push_back({(onMiso ? miso : mosi)[next].value, mosi[next].pos});
        }
    }
    EXPECT_EQ(next, mosi.size());
    EXPECT_EQ(claimed, expected);
}
