// The decoder against Debian's sigrok-cli (spi, CS low, the chosen edges) on transactions built
// from the public register maps of two chips: register reads with auto-increment, writes to the
// full-scale register and X/Y/Z samples. Command, address and data bytes agree at the same
// first sampling edges.
#include "plugins/dec_accmeter/tests/AccHostFixture.h"
#include "plugins/dec_accmeter/tests/AccSigrokWords.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace AccSigrok;

class AccSigrokTest : public AccHostFixture
{
};

TEST_F(AccSigrokTest, TwoChipsTrafficAgreesWithSigrokSpi)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Chip {
        uint32_t model;
        uint8_t scaleRegister, whoAmI;
    };
    // LIS3DH (CTRL_REG4 0x23 holds the full scale) and AIS326DQ (CTRL_REG2 0x21).
    for (const Chip chip : {Chip{5, 0x23, 0x0F}, Chip{0, 0x21, 0x0F}}) {
        SCOPED_TRACE(chip.model);
        uint32_t seed = 0xACCE1u + chip.model;
        auto next = [&] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return uint8_t(seed);
        };
        std::vector<AccTransaction> txns;
        txns.push_back({uint8_t(0x80 | chip.whoAmI), {0}, {0x33}});
        for (int round = 0; round < 6; ++round) {
            const uint8_t scale = next();
            txns.push_back({chip.scaleRegister, {scale}, {0xFF}});
            AccTransaction read{0xC0 | 0x28, {}, {}};
            for (int k = 0; k < 6; ++k) {
                read.sdi.push_back(0);
                const uint8_t b = next();
                read.sdo.push_back(b);
            }
            txns.push_back(read);
        }
        for (const int mode : {0, 3}) {
            SCOPED_TRACE(mode);
            const SpiBusGenerator g = AccBus(txns, mode == 3, mode == 3);
            QTemporaryDir dir;
            const QString path = dir.filePath("bus.bin");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(g.Raw());
            f.close();
            Configure(chip.model, 0, false);
            ASSERT_GT(Run(g.Build(), 10000000), 0);
            const Bytes ours = OurBytes(host.Codes(), host.Positions());
            const QString decoder = QString("spi:cs=0:clk=1:mosi=2:miso=3:cpol=%1:cpha=%1:wordsize=8:cs_polarity=active-low")
                                        .arg(mode == 3 ? 1 : 0);
            const QStringList input = SigrokRawInput(path, 10000000);
            const auto mosi = SpiSigrok::SigrokWords(input, decoder, "mosi");
            const auto miso = SpiSigrok::SigrokWords(input, decoder, "miso");
            ASSERT_EQ(mosi.size(), 2 + 6 * 9u);
            EXPECT_EQ(ours.sdi, mosi);
            EXPECT_EQ(ours.sdo, DataWords(miso, ours));
        }
    }
}
