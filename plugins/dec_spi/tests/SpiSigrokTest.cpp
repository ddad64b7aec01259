// The plug-in against Debian's sigrok-cli on the same captures: generated ones in every wiring,
// clock mode and word size (values and positions). The real recordings are rows of the table in
// SpiRecordedTest.cpp.
#include "plugins/dec_spi/tests/SpiHostFixture.h"
#include "plugins/dec_spi/tests/SpiSigrokEvents.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace SpiSigrok;

class SpiSigrokTest : public SpiHostTest
{
protected:
    void SetUp() override
    {
        SpiHostTest::SetUp();
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    }

    void Compare(const SpiBusGenerator &g, int mode, int cpol, int cpha, int bits, bool msbFirst, bool csActiveLow)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bus.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.Raw());
        f.close();
        // Sampling edge: rising for clock modes 0 and 3.
        const bool falling = (cpol ^ cpha) != 0;
        switch (mode) {
        case 0: Configure(0, falling, {0, 2, 3, 1}, bits, csActiveLow, msbFirst); break;
        case 1: Configure(1, falling, {0, 2, 1}, bits, csActiveLow, msbFirst); break;
        case 2: Configure(2, falling, {2, 3, 1}, bits, csActiveLow, msbFirst); break;
        default: Configure(3, falling, {2, 1}, bits, csActiveLow, msbFirst); break;
        }
        Decode(g.Build(), 10000000);
        QString decoder = QString("spi:clk=1:mosi=2:cpol=%1:cpha=%2:wordsize=%3:bitorder=%4")
                              .arg(cpol).arg(cpha).arg(bits).arg(msbFirst ? "msb-first" : "lsb-first");
        if (mode == 0 || mode == 2)
            decoder += ":miso=3";
        if (mode < 2)
            decoder += QString(":cs=0:cs_polarity=%1").arg(csActiveLow ? "active-low" : "active-high");
        const QStringList input = SigrokRawInput(path, 10000000);
        const auto mosi = SigrokWords(input, decoder, "mosi");
        ASSERT_FALSE(mosi.empty());
        // Same values at the same first sampling edge.
        EXPECT_EQ(OurWords(host.Codes(), host.Positions(), bits, 0), mosi);
        if (mode == 0 || mode == 2) {
            EXPECT_EQ(OurWords(host.Codes(), host.Positions(), bits, 1), SigrokWords(input, decoder, "miso"));
        }
    }
};

TEST_F(SpiSigrokTest, EveryWiringClockModeAndWordSizeAgrees)
{
    const int sizes[] = {4, 8, 12, 16, 32, 40};
    for (int mode = 0; mode < 4; ++mode)
        for (int clockMode = 0; clockMode < 4; ++clockMode)
            for (int bits : sizes) {
                const int cpol = clockMode >> 1, cpha = clockMode & 1;
                const bool msb = (bits + clockMode) % 3 != 0;
                const bool csLow = mode != 1 || clockMode != 2;
                SCOPED_TRACE(testing::Message() << "mode " << mode << " clock mode " << clockMode << " bits " << bits);
                SpiBusGenerator::Lines lines{mode < 2 ? 0 : -1, 1, 2, (mode == 0 || mode == 2) ? 3 : -1};
                SpiBusGenerator g(lines, cpol, cpha, 6, csLow);
                uint64_t seed = 0x9E3779B97F4A7C15ull * uint64_t(bits + 7 * mode + 31 * clockMode);
                auto next = [&] {
                    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
                    return bits >= 64 ? seed : seed & ((uint64_t(1) << bits) - 1);
                };
                for (int frame = 0; frame < 3; ++frame) {
                    if (mode < 2)
                        g.Select();
                    for (int w = 0; w < 4; ++w)
                        g.Word(next(), next(), bits, msb);
                    if (mode < 2)
                        g.Deselect();
                    g.Idle(40);
                }
                Compare(g, mode, cpol, cpha, bits, msb, csLow);
                if (HasFatalFailure() || HasFailure())
                    return;
            }
}
