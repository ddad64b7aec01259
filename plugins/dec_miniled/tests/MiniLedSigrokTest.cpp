// The plug-in against Debian's sigrok-cli on the same generated buses: in command mode the DCLK
// rising edges of each LE pulse as sigrok's counter decoder counts them (LE resetting it), in
// data mode at GCLK x1 the words as sigrok's spi decoder reads them (DCLK the clock, Data MOSI,
// LE the chip select, mode 0, eight bits most significant first). LE stays low while data is
// shifted in and pulses high to latch it, so it is wired to sigrok as an active-low select: each
// latch ends a transfer there, and a word would be lost on either side if the two disagreed on
// where it begins.
#include "plugins/dec_miniled/tests/MiniLedLine.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

class MiniLedSigrokTest : public PluginHostFixture
{
protected:
    MiniLedSigrokTest() : PluginHostFixture("dec_miniled", 10000000) {}

    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        PluginHostFixture::SetUp();
    }

    QStringList input(const MiniLedLine &line)
    {
        const std::vector<uint8_t> raw = line.RawBytes();
        const QString path = dir.filePath(QString("bus%1.bin").arg(files++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
        return SigrokRawInput(path, 10000000, 8);
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(MiniLedSigrokTest, CommandCountsAgreeWithSigroksCounter)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> clocks(1, 60);
    MiniLedLine line(20);
    line.Idle(100);
    std::vector<uint32_t> sent;
    for (int k = 0; k < 40; ++k) {
        const int n = clocks(random);
        sent.push_back(uint32_t(n));
        line.Command(n).Idle(60);
    }
    host.Cfg().dwSettings[0] = 0x10000000 | 1u << 18;
    std::vector<uint32_t> mine;
    for (const Record &r : Decode(line.ToCapture(), 10000000))
        if ((r.first >> 28) == 0xB)
            mine.push_back(r.first & 0xFF);
    const SigrokResult sr = RunSigrokDecoder(input(line), "counter:data=0:reset=1:data_edge=rising:reset_edge=rising", "");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<uint32_t> theirs;
    uint32_t last = 0;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (a.text == "Word reset") {
            if (last != 0)
                theirs.push_back(last);
            last = 0;
            continue;
        }
        bool ok = false;
        const uint32_t n = a.text.toUInt(&ok);
        if (ok)
            last = n;
    }
    if (last != 0)
        theirs.push_back(last);
    EXPECT_EQ(mine, sent);
    EXPECT_EQ(mine, theirs);
}

TEST_F(MiniLedSigrokTest, DataWordsAtOneBitAPeriodAgreeWithSigroksSpi)
{
    std::mt19937 random(6);
    std::vector<uint32_t> words;
    for (int k = 0; k < 200; ++k) {
        const uint32_t w = random() & 0xFF;
        words.push_back(w);
    }
    // Ten groups of twenty words, each latched by an LE pulse while DCLK idles low.
    MiniLedLine line(40);
    line.Idle(100);
    for (size_t g = 0; g < words.size(); g += 20) {
        const std::vector<uint32_t> group(words.begin() + long(g), words.begin() + long(g + 20));
        line.Words(group, 8, 1).Idle(40);
        line.Latch(line.Now(), 40);
        line.Idle(120);
    }
    host.Cfg().dwSettings[0] = 0x10000000 | 1u << 19; // MSB first, shown as assembled
    std::vector<uint32_t> mine;
    for (const Record &r : Decode(line.ToCapture(), 10000000))
        if ((r.first >> 28) == 0xD)
            mine.push_back(r.first & 0xFFFF);
    const SigrokResult sr = RunSigrokDecoder(
        input(line), "spi:clk=0:mosi=2:cs=1:cs_polarity=active-low:cpol=0:cpha=0:bitorder=msb-first:wordsize=8",
        "spi=mosi-data");
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    std::vector<uint32_t> theirs;
    for (const auto &v : SigrokHexValues(sr))
        theirs.push_back(uint32_t(v.first));
    EXPECT_EQ(mine, words);
    EXPECT_EQ(mine, theirs);
}
