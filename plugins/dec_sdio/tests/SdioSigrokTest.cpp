// The SD/SDIO plug-in against sigrok-cli's sdcard_sd decoder on the same generated SD start-up:
// every command and response token (index, argument, CRC7) that sigrok decodes.
#include "SdioHostFixture.h"

#include "testing/TimeFactor.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sdiotest;

namespace {

// Writes the capture the plug-in decodes to a file as well, so that sigrok-cli works on the same
// samples.
class SdioSigrok : public SdioHostFixture
{
protected:
    void SetUp() override
    {
        // On CI a missing sigrok-cli is a failure, so the comparison cannot drop out unnoticed;
        // elsewhere the test is skipped. Both macros return from SetUp, and the test body does not
        // run.
        if (!SigrokCliAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "sigrok-cli is missing";
            GTEST_SKIP() << "sigrok-cli is not installed";
        }
        SdioHostFixture::SetUp();
    }

    // Writes the samples for an eight-channel binary input, where a channel's number is its bit.
    // The file closes when the function returns, so it is complete before sigrok-cli opens it. A
    // second call in the same test overwrites it.
    QString writeRaw(const Capture &c)
    {
        const QString path = m_dir.path() + "/sd.bin";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.ToRaw(1));
        return path;
    }
    // Lives as long as the test and deletes the raw file with itself, so the path must not be used
    // after the test.
    QTemporaryDir m_dir;
};

// A token without its direction. A command and its echo, such as CMD8 and its R7, can share index
// and argument; the CRC7 still tells them apart, because it covers the direction bit.
struct Token {
    int index;
    uint32_t argument;
    int crc;
    bool operator==(const Token &o) const { return index == o.index && argument == o.argument && crc == o.crc; }
};

} // namespace

TEST_F(SdioSigrok, CommandAndResponseTokensAgree)
{
    // An SD card's start-up: (command, argument, response value); R3 answers (all-ones check bits,
    // index 63 to sigrok) and the 136-bit R2 are left out of the comparison.
    struct Step {
        int index;
        uint32_t argument;
        int answer; // -1 none, else the response's index field
        uint32_t value;
    };
    const Step steps[] = {
        {0, 0, -1, 0},
        {8, 0x000001AA, 8, 0x000001AA},        // R7: voltage accepted, check pattern echoed
        {55, 0, 55, 0x00000120},
        {41, 0x40FF8000, -1, 0},
        {3, 0, 3, 0xB3680500},                 // R6: RCA 0xB368
        {7, 0xB3680000, 7, 0x00000700},
        {55, 0xB3680000, 55, 0x00000920},
        {6, 0x00000002, 6, 0x00000920},        // ACMD6: 4-bit bus
        {6, 0x80FFFFF1, 6, 0x00000900},        // CMD6 switch to SDR25
        {13, 0xB3680000, 13, 0x00000900},
        {16, 512, 16, 0x00000900},
        {17, 0x00001000, 17, 0x00000900},
        {24, 0x00002000, 24, 0x00000900},
        {52, 0x88042002, 52, 0x00001002},      // CMD52 write of 2 to CCCR 0x07
        {53, 0x14000008, 53, 0x00001000},
        {12, 0, 12, 0x00000B00},
    };
    MmcTraffic t(20);
    t.Idle(20);
    std::vector<Token> expected;
    // Drops the start and direction bits from the first byte and the end bit from the last, which
    // leaves the 6-bit index and the 7-bit CRC.
    auto tokenOf = [](const std::vector<uint8_t> &b) {
        return Token{b[0] & 0x3F, uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4], b[5] >> 1};
    };
    for (const Step &s : steps) {
        t.Command(s.index, s.argument);
        expected.push_back(tokenOf(MmcTraffic::CommandBytes(s.index, s.argument)));
        // Expected tokens are entered in the order they are sent. CMD41 is marked as unanswered,
        // so its R3 goes on the bus but not into the list.
        if (s.answer >= 0) {
            t.R1(s.answer, s.value);
            expected.push_back(tokenOf(MmcTraffic::ResponseBytes(s.answer, s.value)));
        } else if (s.index == 41) {
            t.R3(0x80FF8000);
        }
        t.Idle(16);
    }
    const Capture capture = t.Finish();
    CommandMode();
    const std::vector<Record> r = Decode(capture, 1000000000);
    std::vector<Token> ours;
    for (size_t i : TokenStarts(r)) {
        // A token takes six records: index, four argument bytes, CRC. This stops a cut-off token
        // from being read past the end.
        ASSERT_LT(i + 5, r.size());
        // 0x3F is the first byte of an R3, which the expected list leaves out.
        if ((r[i].first & 0xFF) == 0x3F)
            continue;
        uint32_t a = 0;
        for (size_t k = 1; k <= 4; ++k)
            a = a << 8 | (r[i + k].first & 0xFF);
        EXPECT_EQ(r[i + 5].first & 0x00800000u, 0u);
        ours.push_back({int(r[i].first & 0x3F), a, int(r[i + 5].first & 0xFF) >> 1});
    }
    EXPECT_EQ(ours, expected);

    // Only the command, argument and CRC fields are requested, on the same channels the plug-in
    // uses: CLK on 0 and CMD on 1.
    const SigrokResult s = RunSigrokDecoder(SigrokRawInput(writeRaw(capture), 1000000000, 8),
                                            "sdcard_sd:cmd=1:clk=0", "sdcard_sd=field-cmd:field-arg:field-crc");
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    std::vector<Token> theirs;
    const QRegularExpression cmdRe("^Command: .*\\((\\d+)\\)$"), argRe("^Argument: 0x([0-9a-fA-F]+)"),
        crcRe("^CRC: 0x([0-9a-fA-F]+)");
    for (const SigrokAnnotation &a : s.annotations) {
        QRegularExpressionMatch m;
        // A command line opens a token and the two lines after it fill it in. The CRC starts at
        // -1, which no real CRC7 equals, so a token sigrok leaves without a CRC shows up as a
        // difference.
        if ((m = cmdRe.match(a.text)).hasMatch())
            theirs.push_back({m.captured(1).toInt(), 0, -1});
        else if (!theirs.empty() && (m = argRe.match(a.text)).hasMatch())
            theirs.back().argument = m.captured(1).toUInt(nullptr, 16);
        else if (!theirs.empty() && (m = crcRe.match(a.text)).hasMatch())
            theirs.back().crc = m.captured(1).toInt(nullptr, 16);
    }
    // Removed after the loop and not while reading: if the R3 were never entered, its argument and
    // CRC lines would overwrite those of the token before it.
    theirs.erase(std::remove_if(theirs.begin(), theirs.end(), [](const Token &x) { return x.index == 63; }),
                 theirs.end());
    EXPECT_EQ(theirs, expected) << s.lines.join('\n').left(3000).toStdString();
}

TEST_F(SdioSigrok, FourBitBlockBytesAgreeWithTheParallelDecoder)
{
    // A 4-bit read block after ACMD6: our bytes against sigrok's parallel decoder sampling
    // DAT0-DAT3 on every rising clock edge (the words after the start bit's are the data clocks).
    std::vector<uint8_t> data(512);
    // Gives 3, 10, 17 and so on, modulo 256. Since 7 is odd, all 256 values come up before the
    // pattern repeats, and a lost or shifted byte is noticed.
    for (int i = 0; i < 512; ++i)
        data[size_t(i)] = uint8_t(i * 7 + 3);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0);
    t.R1(55, 0x120);
    // Argument 2 after CMD55 selects the 4-bit bus and has to precede the block, which is sent on
    // four lines.
    t.Command(6, 2);
    t.R1(6, 0x920);
    t.Command(17, 0);
    t.R1(17, 0x900);
    mmctest::BlockShape s;
    s.width = 4;
    const int64_t startBit = t.Block(data, s);
    t.Idle(30);
    const Capture capture = t.Finish();
    host.Cfg().wDecoderFlags = 0x2025;
    host.Cfg().dwSettings[0] = 0x40000000u;
    host.Cfg().dwSettings[2] = kOptVersion4;
    // CLK, CMD and DAT0 to DAT3.
    host.Cfg().dwInputCount = 6;
    std::vector<uint8_t> ours;
    // Data records have 0x0E in the top byte and the data byte in bits 23 to 16.
    for (const Record &x : Decode(capture, 1000000000))
        if ((x.first & 0xFF000000u) == 0x0E000000u)
            ours.push_back(uint8_t(x.first >> 16));
    // Compared with the generated bytes first, so a failure at the end points to the reading of
    // sigrok's words.
    ASSERT_EQ(ours, data);
    QProcess p;
    // Debian's decoder may abort in Python's finalisation after writing everything.
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            QStringList{"-I", "binary:numchannels=8:samplerate=1000000000", "-i", writeRaw(capture), "-P",
                        "parallel:clk=0:clock_edge=rising:d0=2:d1=3:d2=4:d3=5", "-A", "parallel=items",
                        "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    // A non-zero exit is accepted only with that abort's message in the error output.
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::vector<uint32_t> clocks;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            // Clocks up to and including the start bit's are dropped, or the nibble pairs would be
            // out of step.
            if (ok && a.start > startBit)
                clocks.push_back(v);
        }
    }
    // 512 bytes at two clocks each need 1024 words; the CRC and idle clocks after them may add
    // more.
    ASSERT_GE(clocks.size(), 1024u);
    std::vector<uint8_t> theirs;
    // The high nibble comes first: the second byte, 0x0A, is word 2 = 0 and word 3 = A.
    for (int j = 0; j < 512; ++j)
        theirs.push_back(uint8_t((clocks[size_t(2 * j)] & 0xF) << 4 | (clocks[size_t(2 * j + 1)] & 0xF)));
    EXPECT_EQ(ours, theirs);
}
