// The recorded SD-card sessions (sigrok-dumps/sdcard): the SD-mode start-ups of a working and a
// failing card (i.MX6, 40 MHz sampling) decoded in Command analysis against sigrok-cli's
// sdcard_sd on every token, and the SPI-mode block reads (4 MHz sampling) against spi and
// sdcard_spi on every command and R1; a table of rows, one per file.
#include "SdioHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/sigrok/SigrokSession.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using namespace sdiotest;

namespace {

class SdioRecorded : public SdioHostFixture
{
};

struct Token {
    int index;
    uint32_t argument;
    bool operator==(const Token &o) const { return index == o.index && argument == o.argument; }
};

struct Row {
    const char *file;        // below sigrok-dumps/sdcard
    bool spi;
    int minimumTokens;       // what sigrok-cli finds at least
};

std::vector<Token> sigrokTokens(const SigrokResult &s, const QString &decoder, const QRegularExpression &cmdRe)
{
    std::vector<Token> out;
    const QRegularExpression argRe("^Argument: 0x([0-9a-fA-F]+)");
    for (const SigrokAnnotation &a : s.annotations) {
        if (!a.decoder.startsWith(decoder))
            continue;
        QRegularExpressionMatch m;
        if ((m = cmdRe.match(a.text)).hasMatch())
            out.push_back({m.captured(1).toInt(), 0});
        else if (!out.empty() && (m = argRe.match(a.text)).hasMatch())
            out.back().argument = m.captured(1).toUInt(nullptr, 16);
    }
    return out;
}

} // namespace

TEST_F(SdioRecorded, RecordingsAgreeWithSigrok)
{
    const Row rows[] = {
        {"sd_mode/imx6_quad/working.sr", false, 20},
        {"sd_mode/imx6_quad/failing.sr", false, 10},
        {"spi_mode/xmore_512mb/xmore_512mb_read_3blocks_A.sr", true, 3},
    };
    const QString folder = qEnvironmentVariableIsSet("SDIO_DUMPS") ? qEnvironmentVariable("SDIO_DUMPS") : SigrokDumpsFolder("sdcard");
    JX_REQUIRE_OR_SKIP(QFileInfo::exists(folder), "no recorded SD captures in " + folder.toStdString());
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is missing");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = folder + "/" + row.file;
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        _PLUGINCFG &cfg = host.Cfg();
        std::vector<Token> ours, theirs;
        if (!row.spi) {
            const int clk = session.Probe("CLK"), cmd = session.Probe("CMD");
            ASSERT_TRUE(clk >= 0 && cmd >= 0) << session.probes.join(',').toStdString();
            CommandMode();
            cfg.iChannelMap[0] = clk;
            cfg.iChannelMap[1] = cmd;
            const std::vector<Record> r =
                Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
            for (size_t i : TokenStarts(r)) {
                if (i + 5 >= r.size() || (r[i].first & 0xFF) == 0x3F)
                    continue;
                // A token no sampling point read right is ours alone.
                if (r[i + 5].first & 0x00800000u)
                    continue;
                uint32_t a = 0;
                for (size_t k = 1; k <= 4; ++k)
                    a = a << 8 | (r[i + k].first & 0xFF);
                ours.push_back({int(r[i].first & 0x3F), a});
            }
            const SigrokResult s = RunSigrokDecoder({"-i", path}, QString("sdcard_sd:cmd=CMD:clk=CLK"),
                                                    "sdcard_sd=field-cmd:field-arg", 600000);
            ASSERT_TRUE(s.ok) << s.error.toStdString();
            theirs = sigrokTokens(s, "sdcard_sd", QRegularExpression("^Command: .*\\((\\d+)\\)$"));
            // sigrok reads the 136-bit answers as tokens of index 63 and their tails as more tokens;
            // every token of ours must be one of sigrok's, in order.
        } else {
            const int cs = session.Probe("CS#"), mosi = session.Probe("MOSI"), clk = session.Probe("CLK"),
                      miso = session.Probe("MISO");
            ASSERT_TRUE(cs >= 0 && mosi >= 0 && clk >= 0 && miso >= 0) << session.probes.join(',').toStdString();
            cfg.wDecoderFlags = kModeSpi;
            cfg.dwSettings[2] = kOptVersion4 | kOptChipSelect;
            cfg.dwSettings[0] = 0;
            cfg.dwInputCount = 4;
            cfg.iChannelMap[0] = cs;
            cfg.iChannelMap[1] = clk;
            cfg.iChannelMap[2] = mosi;
            cfg.iChannelMap[3] = miso;
            const int n = Run(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
            for (int i = 0; i + 4 < n; ++i) {
                const uint32_t code = cfg.pCodes[i];
                if ((code >> 28) == 0xE && ((code >> 16) & 0xFF) == 0) {
                    uint32_t a = 0;
                    for (int k = 1; k <= 4; ++k)
                        a = a << 8 | (cfg.pCodes[i + k] & 0xFF);
                    ours.push_back({int(code & 0x3F), a});
                }
            }
            const SigrokResult s = RunSigrokDecoder(
                {"-i", path},
                QStringLiteral("spi:cs=CS#:clk=CLK:mosi=MOSI:miso=MISO:cs_polarity=active-low,sdcard_spi"),
                "sdcard_spi", 600000);
            ASSERT_TRUE(s.ok) << s.error.toStdString();
            theirs = sigrokTokens(s, "sdcard_spi", QRegularExpression("^Command: A?CMD(\\d+)"));
        }
        std::printf("%s: ours %zu tokens, sigrok %zu\n", row.file, ours.size(), theirs.size());
        EXPECT_GE(int(theirs.size()), row.minimumTokens);
        ASSERT_FALSE(ours.empty());
        if (row.spi) {
            // sigrok leaves the last command of the session, whose answer the recording cuts.
            ASSERT_GE(ours.size(), theirs.size());
            EXPECT_LE(ours.size(), theirs.size() + 1);
            EXPECT_EQ(std::vector<Token>(ours.begin(), ours.begin() + long(theirs.size())), theirs);
        } else {
            // In order, each of ours among sigrok's next tokens; sigrok reads a few answers apart
            // (the 136-bit ones as several tokens), so up to 2 % may go unmatched.
            size_t j = 0, missing = 0;
            for (const Token &t : ours) {
                size_t k = j;
                while (k < theirs.size() && k < j + 24 && !(theirs[k] == t))
                    ++k;
                if (k < theirs.size() && theirs[k] == t)
                    j = k + 1;
                else
                    ++missing;
            }
            EXPECT_LE(missing * 50, ours.size()) << missing << " of " << ours.size();
            EXPECT_GE(ours.size() * 100, theirs.size() * 90);
        }
    }
}
