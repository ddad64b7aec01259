// The plug-in against Debian's sigrok-cli rgb_led_ws281x decoder on the same generated chains of
// 24-bit GRB LEDs, written from the public WS281x timing (T0H 400 ns, T1H 800 ns, 1.25 us a bit)
// with resets of 50 to 300 us: every LED's three bytes agree and each LED starts within one bit of
// sigrok's. sigrok reads the line idling low; the plug-in reads it so with "Reset Low" and the
// inverted line with "Reset High", to the same records.
#include "plugins/dec_ledctrl/tests/LedLine.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

struct ChainCase {
    uint64_t rate;
    uint32_t seed;
    int frames;
};

struct Rgb {
    uint32_t rgb;
    int64_t start;
};

LedLine chainOf(const ChainCase &c, bool inverted)
{
    LedLine line(c.rate, inverted);
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int> resetUs(50, 300);
    std::uniform_int_distribution<int> leds(1, 40);
    line.LowUs(300);
    for (int f = 0; f < c.frames; ++f) {
        const int count = leds(random);
        for (int k = 0; k < count * 3; ++k) {
            const uint8_t value = uint8_t(random() & 0xFF);
            line.Byte(value);
        }
        const int reset = resetUs(random);
        line.LowUs(reset);
    }
    return line;
}

} // namespace

class LedCtrlSigrokTest : public PluginHostFixture, public ::testing::WithParamInterface<ChainCase>
{
protected:
    LedCtrlSigrokTest() : PluginHostFixture("dec_ledctrl", 20000000) {}

    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        PluginHostFixture::SetUp();
    }

    std::vector<Rgb> ours(const LedLine &line, uint64_t rate)
    {
        // Colour order "G-R-B" (index 2): the bytes as received are G, R, B.
        std::vector<Rgb> out;
        const std::vector<Record> records = Decode(line.ToCapture(300), rate);
        uint32_t bytes[3] = {};
        int64_t start = 0;
        for (const Record &r : records) {
            if ((r.first >> 28) != 0xD)
                continue;
            const uint32_t index = (r.first >> 8) & 0xF;
            if (index == 0)
                start = r.second;
            bytes[index] = r.first & 0xFF;
            if (index == 2)
                out.push_back({bytes[1] << 16 | bytes[0] << 8 | bytes[2], start});
        }
        return out;
    }

    QTemporaryDir dir;
};

TEST_P(LedCtrlSigrokTest, LedsAgreeWithSigrok)
{
    const ChainCase c = GetParam();
    const LedLine plain = chainOf(c, false);
    const std::vector<uint8_t> raw = plain.RawBytes(300);
    const QString path = dir.filePath("chain.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
    f.close();
    const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(path, c.rate, 8), "rgb_led_ws281x:din=0", "rgb_led_ws281x=rgb");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<Rgb> theirs;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (!a.text.startsWith('#'))
            continue;
        bool ok = false;
        const uint32_t rgb = a.text.mid(1).toUInt(&ok, 16);
        ASSERT_TRUE(ok) << a.text.toStdString();
        theirs.push_back({rgb, a.start});
    }
    ASSERT_FALSE(theirs.empty());
    const double bit = double(plain.Sample(plain.BitNs()));
    for (const bool inverted : {false, true}) {
        host.Cfg().dwSettings[0] = 0x10000 | 2u << 20;
        host.Cfg().dwSettings[2] = inverted ? (0x4044442fu & ~0x60u) : 0x4044442fu;
        const std::vector<Rgb> mine = ours(chainOf(c, inverted), c.rate);
        ASSERT_EQ(mine.size(), theirs.size()) << inverted;
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].rgb, theirs[i].rgb) << inverted << " LED " << i;
            EXPECT_NEAR(double(mine[i].start), double(theirs[i].start), bit) << inverted << " LED " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, LedCtrlSigrokTest,
                         ::testing::Values(ChainCase{20000000, 1, 12}, ChainCase{50000000, 2, 8},
                                           ChainCase{8000000, 3, 10}));
