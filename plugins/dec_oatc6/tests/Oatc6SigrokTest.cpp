// The plug-in against Debian's sigrok-cli SPI decoder on the same generated TC6 link: every
// header we decode sits where sigrok's chip-select frame begins, and its fields and register
// words are the bytes sigrok reads on SDI and SDO.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace Tc6;

// sigrok's bytes of one line by the sample of their first clock edge.
std::map<int64_t, uint8_t> sigrokBytes(const QStringList &input, const QString &line)
{
    const SigrokResult run = RunSigrokDecoder(
        input, "spi:clk=0:cs=1:mosi=2:miso=3:cpol=0:cpha=0:wordsize=8:bitorder=msb-first:cs_polarity=active-low",
        "spi=" + line + "-data");
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::map<int64_t, uint8_t> bytes;
    for (const auto &[value, start] : SigrokHexValues(run))
        bytes[start] = uint8_t(value);
    return bytes;
}

// The big-endian word of the four sigrok bytes from `at` on (0 and a failure when missing).
uint32_t sigrokWord(const std::map<int64_t, uint8_t> &bytes, int64_t at)
{
    auto it = bytes.find(at);
    uint32_t w = 0;
    for (int k = 0; k < 4; ++k, ++it) {
        if (it == bytes.end()) {
            ADD_FAILURE() << "sigrok has no byte " << k << " of the word at " << at;
            return 0;
        }
        w = w << 8 | it->second;
    }
    return w;
}

TEST_F(Oatc6HostTest, HeadersAndWordsAreTheBytesSigrokReads)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    LinkGenerator g(4);
    g.ControlWrite(0, 0x0010, {0x11223344, 0x55667788}, false);
    g.ControlRead(1, 0x0200, {0xCAFEBABE}, false);
    g.ControlWrite(0, 4, {0x0000C005}, false);
    g.Data(FrameChunks(WithFcs(MakeFrame(100, 1)), 32, false));
    g.Data(FrameChunks(WithFcs(MakeFrame(70, 2)), 32, true));
    QTemporaryDir dir;
    const QString path = dir.filePath("link.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Bus().Raw());
    f.close();
    const QStringList input = SigrokRawInput(path, kRate);
    const auto mosi = sigrokBytes(input, "mosi");
    const auto miso = sigrokBytes(input, "miso");
    ASSERT_FALSE(mosi.empty());

    const std::vector<Record> r = DecodeAll(g.Build());
    size_t headers = 0, words = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        const uint32_t code = r[i].first;
        const int64_t at = r[i].second;
        if (code == 0x41000000 || code == 0x51000000 || code == 0x11000000) {
            // the header's fields rebuild the word sigrok reads on SDI from this clock edge
            uint32_t h = 0;
            const bool control = code != 0x11000000;
            const int shifts[] = {31, 30, 29, 28, 24, 8, 1, 0};
            for (size_t k = 0; k < (control ? 8u : 0u); ++k)
                h |= r[i + 1 + 2 * k].first << shifts[k];
            const uint32_t seen = sigrokWord(mosi, at);
            if (control)
                EXPECT_EQ(h, seen) << at;
            else
                EXPECT_EQ(seen >> 31, 1u) << at;
            ++headers;
        }
        if (code == 0x5A000000) {
            EXPECT_EQ(r[i + 1].first, sigrokWord(mosi, at));
            ++words;
        }
        if (code == 0x4A000000) {
            EXPECT_EQ(r[i + 1].first, sigrokWord(miso, at));
            ++words;
        }
    }
    // 3 control transactions, 4 + 3 chunks of 32 bytes; 2 + 1 + 1 register words
    EXPECT_EQ(headers, 3u + 4u + 3u);
    EXPECT_EQ(words, 4u);
}

} // namespace
