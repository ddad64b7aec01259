// The SD/SDIO plug-in in SPI mode against sigrok-cli's spi and sdcard_spi decoders (mode 0,
// chip select active low) on the same generated card traffic: the commands and their arguments,
// the R1 answers, and the data bytes of a read block as sigrok's SPI decoder reads MISO.
#include "SdSpiTraffic.h"
#include "SdioHostFixture.h"

#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sdiotest;

namespace {

// Adds to the host fixture a check for sigrok-cli and a temporary directory for the capture handed
// to it.
class SdioSpiSigrok : public SdioHostFixture
{
protected:
    void SetUp() override
    {
        // Both macros return from SetUp at once, so the base fixture is not set up and the test
        // body does not run. On a CI machine a missing tool is a failure, because a skip there
        // would hide that the comparison never took place.
        if (!SigrokCliAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "sigrok-cli is missing";
            GTEST_SKIP() << "sigrok-cli is not installed";
        }
        SdioHostFixture::SetUp();
    }
    QString writeRaw(const Capture &c)
    {
        const QString path = m_dir.path() + "/spi.bin";
        QFile f(path);
        // A function that returns a value cannot use the ASSERT macros, so a failed open is
        // recorded here and the path is returned all the same.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.ToRaw(1));
        return path;
    }
    // Deletes the directory with the fixture, so the raw file lasts until sigrok has read it.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SdioSpiSigrok, CommandsAnswersAndDataAgree)
{
    std::vector<uint8_t> data(512);
    for (int i = 0; i < 512; ++i)
        data[size_t(i)] = uint8_t(i * 13 + 1);
    SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    struct Cmd {
        int index;
        uint32_t argument;
        std::vector<uint8_t> answer;
    };
    // The R1 is the first byte after the FF in each answer. CMD8 and CMD58 add four more bytes,
    // which are not part of the comparison.
    const Cmd cmds[] = {{0, 0, {0xFF, 0x01}}, {8, 0x1AA, {0xFF, 0x01, 0x00, 0x00, 0x01, 0xAA}},
                        {55, 0, {0xFF, 0x01}}, {41, 0x40000000, {0xFF, 0x00}},
                        {58, 0, {0xFF, 0x00, 0xC0, 0xFF, 0x80, 0x00}}, {16, 512, {0xFF, 0x00}}};
    for (const Cmd &c : cmds) {
        t.Command(c.index, c.argument);
        t.Answer(c.answer);
        t.Idle(1);
    }
    t.Command(17, 0x1000);
    t.Answer({0xFF, 0x00, 0xFF, 0xFE});
    t.Answer(WithCrc16(data));
    t.Idle(2);
    t.Select(false);
    const Capture capture = t.Finish();
    // Word 0 is not written here, so the CRC7 check stays off and the verdict expected further
    // down is 0x9.
    host.Cfg().wDecoderFlags = kModeSpi;
    host.Cfg().dwSettings[2] = kOptVersion4 | kOptChipSelect;
    host.Cfg().dwInputCount = 4;
    const int n = Run(capture, 1000000000);
    std::vector<std::pair<int, uint32_t>> ours;
    std::vector<uint8_t> ourData;
    const _PLUGINCFG &cfg = host.Cfg();
    for (int i = 0; i < n; ++i) {
        const uint32_t code = cfg.pCodes[i];
        // A command starts at the 0xE record whose byte counter, bits 16 to 23, is 0, and the next
        // four entries are its argument, high byte first. For CMD8 these are 00 00 01 AA, which
        // add up to 0x1AA. The bound on i keeps the look-ahead inside the codes.
        if ((code >> 28) == 0xE && ((code >> 16) & 0xFF) == 0 && i + 4 < n) {
            uint32_t a = 0;
            for (int k = 1; k <= 4; ++k)
                a = a << 8 | (cfg.pCodes[i + k] & 0xFF);
            ours.emplace_back(int(code & 0x3F), a);
        }
        if ((code >> 28) == 0x8)
            ourData.push_back(uint8_t(code));
    }
    // The extra one is the CMD17 sent after the table.
    ASSERT_EQ(ours.size(), std::size(cmds) + 1);
    EXPECT_EQ(ourData, data);

    const SigrokResult s = RunSigrokDecoder(SigrokRawInput(writeRaw(capture), 1000000000, 8),
                                            "spi:cs=0:clk=1:mosi=2:miso=3:cs_polarity=active-low:cpol=0:cpha=0,sdcard_spi",
                                            "sdcard_spi");
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    // A value of -1 in crc or r1 means that none was seen, which keeps a missing annotation apart
    // from a real 0.
    struct Seen {
        int index;
        uint32_t argument;
        int crc;
        int r1;
        bool operator==(const Seen &o) const
        {
            return index == o.index && argument == o.argument && crc == o.crc && r1 == o.r1;
        }
    };
    std::vector<Seen> theirs, mine;
    // The optional A lets ACMD41 and CMD41 give the same index, since the plug-in's number is also
    // taken without its application mark.
    const QRegularExpression cmdRe("^Command: A?CMD(\\d+)"), argRe("^Argument: 0x([0-9a-fA-F]+)"),
        crcRe("^CRC7: 0x([0-9a-fA-F]+)"), r1Re("^R1: 0x([0-9a-fA-F]+)");
    for (const SigrokAnnotation &a : s.annotations) {
        if (a.decoder != "sdcard_spi-1")
            continue;
        // The annotations come as separate lines, so a command line opens an entry and the
        // argument, CRC7 and R1 lines after it fill the latest one. Lines before the first command
        // are ignored.
        QRegularExpressionMatch m;
        if ((m = cmdRe.match(a.text)).hasMatch())
            theirs.push_back({m.captured(1).toInt(), 0, -1, -1});
        else if (!theirs.empty() && (m = argRe.match(a.text)).hasMatch())
            theirs.back().argument = m.captured(1).toUInt(nullptr, 16);
        else if (!theirs.empty() && (m = crcRe.match(a.text)).hasMatch())
            theirs.back().crc = m.captured(1).toInt(nullptr, 16);
        else if (!theirs.empty() && (m = r1Re.match(a.text)).hasMatch())
            theirs.back().r1 = m.captured(1).toInt(nullptr, 16);
    }
    // Ours: the command, its CRC byte (the CRC7 above the end bit) and the first response byte.
    for (int i = 0; i < n; ++i) {
        const uint32_t code = cfg.pCodes[i];
        if ((code >> 28) == 0xE && ((code >> 16) & 0xFF) == 0 && i + 5 < n) {
            uint32_t a = 0;
            for (int k = 1; k <= 4; ++k)
                a = a << 8 | (cfg.pCodes[i + k] & 0xFF);
            EXPECT_EQ(cfg.pCodes[i + 5] >> 28, 0x9u); // CRC7 not checked: "Detect CRC7" off
            // The shift drops the end bit: the CRC byte 0x95 of CMD0 becomes 0x4A, the bare CRC7
            // that sigrok prints.
            mine.push_back({int(code & 0x3F), a, int(cfg.pCodes[i + 5] & 0xFF) >> 1, -1});
        } else if ((code >> 28) == 0xD && ((code >> 16) & 0xFF) == 0 && !mine.empty()) {
            // Only byte 0 of a response gets here, so the later bytes of R3 and R7 cannot
            // overwrite the R1 value.
            mine.back().r1 = int(code & 0xFF);
        }
    }
    ASSERT_FALSE(theirs.empty()) << s.lines.join('\n').left(3000).toStdString();
    EXPECT_EQ(mine, theirs);
}
