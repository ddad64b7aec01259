// The plug-in against Debian's sigrok-cli on the same captures: generated ones in every wiring,
// clock mode and word size (values and positions), and real recordings from devices (values).
#include "plugins/dec_spi/tests/SpiHostFixture.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/RequireOrSkip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

namespace {

struct Word {
    uint64_t value = 0;
    int64_t pos = 0;
    bool operator==(const Word &o) const { return value == o.value && pos == o.pos; }
};

std::ostream &operator<<(std::ostream &os, const Word &w)
{
    return os << std::hex << w.value << std::dec << "@" << w.pos;
}

// sigrok's words of one line (mosi-data or miso-data).
std::vector<Word> sigrokWords(const QStringList &input, const QString &decoder, const QString &line)
{
    const SigrokResult run = RunSigrokDecoder(input, decoder, "spi=" + line + "-data");
    EXPECT_TRUE(run.ok) << run.error.toStdString();
    std::vector<Word> words;
    for (const SigrokAnnotation &a : run.annotations) {
        bool ok = false;
        const uint64_t v = a.text.toULongLong(&ok, 16);
        if (ok)
            words.push_back({v, a.start});
    }
    return words;
}

// Our words: the first value (line 0) or the second (line 1) of each status-1 record.
std::vector<Word> ourWords(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos, int bits, int line)
{
    std::vector<Word> words;
    const bool wide = bits > 32;
    const size_t step = wide ? 5 : 3;
    for (size_t i = 0; i < codes.size();) {
        if (codes[i] == 1 && i + step <= codes.size()) {
            const size_t at = i + 1 + (wide ? 2 : 1) * size_t(line);
            const uint64_t v = wide ? (uint64_t(codes[at]) | uint64_t(codes[at + 1]) << 32) : codes[at];
            words.push_back({v, pos[i]});
            i += step;
        } else {
            ++i;
        }
    }
    return words;
}

std::vector<Word> valuesOnly(std::vector<Word> w)
{
    for (Word &x : w)
        x.pos = 0;
    return w;
}

// sigrok decodes a frame already active at the start; we wait for the chip select to change.
std::vector<Word> from(const std::vector<Word> &w, int64_t first)
{
    std::vector<Word> out;
    for (const Word &x : w)
        if (x.pos >= first)
            out.push_back(x);
    return out;
}

} // namespace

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
        const auto mosi = sigrokWords(input, decoder, "mosi");
        ASSERT_FALSE(mosi.empty());
        // Same values at the same first sampling edge.
        EXPECT_EQ(ourWords(host.Codes(), host.Positions(), bits, 0), mosi);
        if (mode == 0 || mode == 2) {
            EXPECT_EQ(ourWords(host.Codes(), host.Positions(), bits, 1), sigrokWords(input, decoder, "miso"));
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

TEST_F(SpiSigrokTest, RealCapturesDecodeToTheSameValues)
{
    const QString root = SigrokDumpsFolder("spi");
    JX_REQUIRE_OR_SKIP(QDir(root).exists(), "no recordings at " << root.toStdString());
    QDirIterator it(root, {"*.sr"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    size_t words = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(path.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        int clk, mosi, miso, cs, cpol, cpha, bits = 8;
        bool lsb = false, csHigh = false;
        if (name.startsWith("spi_")) {
            clk = session.Probe("CLK");
            mosi = session.Probe("MOSI");
            miso = session.Probe("MISO");
            cs = session.Probe("CS#");
            cpol = name.contains("cpol1") ? 1 : 0;
            cpha = name.contains("cpha1") ? 1 : 0;
            lsb = name.contains("lsbfirst");
            csHigh = name.contains("csactivehigh");
        } else if (name.startsWith("ad7920")) {
            clk = 0, miso = 1, cs = 2, mosi = -1, cpol = 1, cpha = 1, bits = 16;
        } else {
            clk = 0, mosi = 1, miso = 2, cs = 3, cpol = 1, cpha = 1;
        }
        // (the recordings' READMEs name the probes)
        ASSERT_GE(clk, 0);
        const bool falling = (cpol ^ cpha) != 0;
        // Our SDI carries sigrok's MOSI, SDO its MISO; a missing line is read from the chip select.
        Configure(0, falling, {cs, mosi >= 0 ? mosi : cs, miso >= 0 ? miso : cs, clk}, bits, !csHigh, !lsb);
        Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate ? session.sampleRate : 1);
        QString decoder = QString("spi:clk=%1:cs=%2:cpol=%3:cpha=%4:wordsize=%5:bitorder=%6:cs_polarity=%7")
                              .arg(session.probes[clk], session.probes[cs])
                              .arg(cpol).arg(cpha).arg(bits)
                              .arg(lsb ? "lsb-first" : "msb-first", csHigh ? "active-high" : "active-low");
        if (mosi >= 0)
            decoder += ":mosi=" + session.probes[mosi];
        if (miso >= 0)
            decoder += ":miso=" + session.probes[miso];
        const std::vector<Word> ours[2] = {ourWords(host.Codes(), host.Positions(), bits, 0),
                                           ourWords(host.Codes(), host.Positions(), bits, 1)};
        const int64_t first = ours[0].empty() ? INT64_MAX : ours[0].front().pos;
        for (int line = 0; line < 2; ++line) {
            if ((line == 0 ? mosi : miso) < 0)
                continue;
            const auto theirs = sigrokWords({"-i", path}, decoder, line == 0 ? "mosi" : "miso");
            EXPECT_EQ(valuesOnly(ours[line]), valuesOnly(from(theirs, first))) << (line ? "MISO" : "MOSI");
            words += ours[line].size();
        }
        ++files;
    }
    EXPECT_GE(files, 50);
    EXPECT_GT(words, 500u); // the recordings are really compared, not two empty lists
    std::cout << files << " recordings, " << words << " words compared\n";
}
