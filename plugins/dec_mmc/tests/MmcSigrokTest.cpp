// The MMC plug-in against sigrok-cli on the same generated captures: every command token
// (index, argument, CRC7) that sigrok's sdcard_sd decodes, and the data bytes of 1-, 4- and
// 8-bit SDR read blocks as sigrok's parallel decoder samples them on the clock.
#include "MmcHostFixture.h"

#include "testing/TimeFactor.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace mmctest;

namespace {

// Fixture for the comparisons with sigrok-cli. It adds the check for the tool and a temporary
// directory that holds the raw capture and is removed with the fixture.
class MmcSigrok : public MmcHostFixture
{
protected:
    void SetUp() override
    {
        // On a CI machine a missing tool is a failure, so the comparison cannot drop out
        // unnoticed; elsewhere the test is skipped. Both macros return from SetUp, and the test
        // body does not run after either.
        if (!SigrokCliAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "sigrok-cli is missing";
            GTEST_SKIP() << "sigrok-cli is not installed";
        }
        MmcHostFixture::SetUp();
    }

    // Writes the capture as the 16-channel binary input that the sigrok-cli calls name. The path
    // is the same each time and opening truncates it, so a run must have finished reading before
    // the next capture is written. QFile closes, and so flushes, when it goes out of scope, before
    // the caller starts sigrok-cli.
    QString writeRaw(const Capture &c)
    {
        const QString path = m_dir.path() + "/mmc.bin";
        QFile f(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.ToRaw(2));
        return path;
    }
    QTemporaryDir m_dir;
};

// One command token in a form both decoders can be brought to. A crc of -1 means that sigrok gave
// no CRC for it.
struct Token {
    int index;
    uint32_t argument;
    int crc;
};

} // namespace

TEST_F(MmcSigrok, CommandTokensAgree)
{
    struct Cmd {
        int index;
        uint32_t argument;
    };
    const Cmd cmds[] = {{0, 0}, {1, 0x40FF8080}, {3, 0x00010000}, {7, 0x00010000}, {15, 0x00020000}, {5, 0x00018000},
                        {8, 0}, {6, 0x03B70200}, {16, 512}, {17, 0x1000}, {18, 0x2000}, {23, 0x40000010},
                        {24, 0x3000}, {25, 0x4000}, {12, 0}, {13, 0x00010000}, {48, 0x00050002}, {35, 0x100},
                        {38, 0x80000001}, {55, 0x00010000}};
    MmcTraffic t(20);
    t.Idle(20);
    // No CMD2, CMD9 or CMD10: after them the decoder waits for their 136-bit answer, which sigrok's
    // decoder would read as commands.
    for (const Cmd &c : cmds) {
        // No responses are sent, so the capture holds host tokens only, with 16 idle clocks after
        // each.
        t.Command(c.index, c.argument);
        t.Idle(16);
    }
    const Capture capture = t.Finish();
    CommandMode();
    const std::vector<Record> r = Decode(capture, 1000000000);
    std::vector<Token> ours;
    // A command starts at a record with top nibble F and a low byte of 0x40 or more, the bit that
    // marks the host as sender. The next four records hold the argument, high byte first, and the
    // fifth the CRC7 above its end bit. For CMD17 the low byte is 0x51, and its low six bits give
    // 17. The bound i + 5 keeps the read inside the list.
    for (size_t i = 0; i + 5 < r.size(); ++i)
        if ((r[i].first >> 28) == 0xF && (r[i].first & 0xFF) >= 0x40) {
            uint32_t a = 0;
            for (int k = 1; k <= 4; ++k)
                a = a << 8 | (r[i + size_t(k)].first & 0xFF);
            ours.push_back({int(r[i].first & 0x3F), a, int(r[i + 5].first & 0xFF) >> 1});
        }
    ASSERT_EQ(ours.size(), std::size(cmds));

    const SigrokResult s =
        RunSigrokDecoder(SigrokRawInput(writeRaw(capture), 1000000000, 16), "sdcard_sd:cmd=1:clk=0",
                         "sdcard_sd=field-cmd:field-arg:field-crc");
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    std::vector<Token> theirs;
    const QRegularExpression cmdRe("^Command: .*\\((\\d+)\\)$"), argRe("^Argument: 0x([0-9a-fA-F]+)"),
        crcRe("^CRC: 0x([0-9a-fA-F]+)");
    // A command annotation opens a new token, and the argument and CRC that follow fill in the
    // latest one. Either of them ahead of the first command is dropped, since there is no token to
    // put it in.
    for (const SigrokAnnotation &a : s.annotations) {
        QRegularExpressionMatch m;
        if ((m = cmdRe.match(a.text)).hasMatch())
            theirs.push_back({m.captured(1).toInt(), 0, -1});
        else if (!theirs.empty() && (m = argRe.match(a.text)).hasMatch())
            theirs.back().argument = m.captured(1).toUInt(nullptr, 16);
        else if (!theirs.empty() && (m = crcRe.match(a.text)).hasMatch())
            theirs.back().crc = m.captured(1).toInt(nullptr, 16);
    }
    ASSERT_FALSE(theirs.empty()) << s.lines.join('\n').left(3000).toStdString();
    size_t compared = 0;
    for (const Token &th : theirs) {
        // sigrok's SD decoder reads every token as a command: the R2 answers come as index 63.
        if (th.index == 63)
            continue;
        // Pairs are found by index and argument, not by position, so a token that sigrok leaves
        // out does not shift the rest. The CRC is compared afterwards, so a mismatch there is
        // reported as such.
        auto it = std::find_if(ours.begin(), ours.end(), [&](const Token &o) {
            return o.index == th.index && o.argument == th.argument;
        });
        ASSERT_NE(it, ours.end()) << th.index << " " << std::hex << th.argument;
        if (th.crc >= 0) {
            EXPECT_EQ(it->crc, th.crc) << th.index;
        }
        ++compared;
    }
    // Up to two of the 20 commands may be absent from sigrok's output; this bound keeps the test
    // from passing on a handful of matches.
    EXPECT_GE(compared, std::size(cmds) - 2);
}

TEST_F(MmcSigrok, SdrBlockBytesAgreeWithTheParallelDecoder)
{
    struct Case {
        int width;
        uint16_t mode;
    };
    std::vector<uint8_t> data(512);
    // Since 7 is odd, 256 bytes in a row are all different (03, 0A, 11, ...), so a shift by a byte
    // or a swap of nibbles shows up.
    for (int i = 0; i < 512; ++i)
        data[size_t(i)] = uint8_t(i * 7 + 3);
    for (const Case &c : {Case{1, kModeW1}, Case{4, kModeW4}, Case{8, kModeW8}}) {
        MmcTraffic t(20);
        t.Idle(10);
        t.Command(17, 0);
        t.R1(17, 0x900);
        BlockShape s;
        s.width = c.width;
        const int64_t startBit = t.Block(data, s);
        t.Idle(30);
        const Capture capture = t.Finish();
        DataMode(c.mode);
        const std::vector<Record> r = Decode(capture, 1000000000);
        std::vector<uint8_t> ours;
        // Data records are told by the low half of their top byte being 0xE; the byte itself is in
        // bits 16 to 23.
        for (const Record &x : r)
            if ((x.first & 0x0F000000) == 0x0E000000)
                ours.push_back(uint8_t(x.first >> 16));
        ASSERT_EQ(ours.size(), 512u);

        // sigrok's parallel decoder, sampling DAT0..DAT(w-1) on every rising clock edge; the
        // words from the one after the start bit on are the block's data clocks.
        QString spec = "parallel:clk=0:clock_edge=rising";
        // DAT0 is channel 2 of the capture, so line i is read from channel 2 + i.
        for (int i = 0; i < c.width; ++i)
            spec += QString(":d%1=%2").arg(i).arg(2 + i);
        // Debian's decoder aborts in Python's finalisation after writing everything
        // ("bool_dealloc"), so its output is read whatever its exit code.
        QProcess p;
        p.start(QStandardPaths::findExecutable("sigrok-cli"),
                QStringList{"-I", "binary:numchannels=16:samplerate=1000000000", "-i", writeRaw(capture), "-P", spec,
                            "-A", "parallel=items", "--protocol-decoder-samplenum"});
        ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
        const QByteArray err = p.readAllStandardError();
        // Only an exit code that comes with the known abort message is let through; any other
        // failure stops the test with the tool's error text.
        ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
        std::vector<std::pair<uint64_t, int64_t>> words;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            SigrokAnnotation a;
            bool ok = false;
            if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
                const uint32_t v = a.text.toUInt(&ok, 16);
                if (ok)
                    words.emplace_back(v, a.start);
            }
        }
        ASSERT_FALSE(words.empty());
        std::vector<uint32_t> clocks;
        // Block returned the rising edge of the start bit, so the strict comparison drops that
        // clock and clocks[0] is the first data clock.
        for (const auto &w : words)
            if (w.second > startBit)
                clocks.push_back(uint32_t(w.first));
        std::vector<uint8_t> theirs;
        // A block takes 512, 1024 or 4096 data clocks at 8, 4 or 1 bits; the CRC clocks behind
        // them are left unread. The at() calls throw if sigrok gave too few words, which fails the
        // test instead of reading past the end.
        if (c.width == 8) {
            for (int j = 0; j < 512; ++j)
                theirs.push_back(uint8_t(clocks.at(size_t(j))));
        } else if (c.width == 4) {
            // The high nibble travels first: byte j is made of clocks 2j and 2j + 1.
            for (int j = 0; j < 512; ++j)
                theirs.push_back(uint8_t((clocks.at(size_t(2 * j)) & 0xF) << 4 | (clocks.at(size_t(2 * j + 1)) & 0xF)));
        } else {
            for (int j = 0; j < 512; ++j) {
                uint8_t v = 0;
                // On one line the bits come most significant first, eight clocks to a byte.
                for (int k = 0; k < 8; ++k)
                    v = uint8_t(v << 1 | (clocks.at(size_t(8 * j + k)) & 1));
                theirs.push_back(v);
            }
        }
        EXPECT_EQ(ours, theirs) << c.width;
    }
}

// An HS400 read block (8-bit DDR, the device's strobe on DS): our bytes, sampled on the clock,
// are the words sigrok's parallel decoder takes on both edges of DS.
TEST_F(MmcSigrok, Hs400BlockBytesAgreeWithTheParallelDecoderOnTheStrobe)
{
    std::vector<uint8_t> data(512);
    for (int i = 0; i < 512; ++i)
        data[size_t(i)] = uint8_t(i * 11 + 5);
    MmcTraffic t(40);
    t.Idle(10);
    t.Command(17, 0);
    t.R1(17, 0x900);
    BlockShape s;
    s.width = 8;
    s.ddr = true;
    // Block idles for two clocks before its start bit, so this is the start bit's clock. It has to
    // be taken before the call, because Block moves the clock on.
    const int64_t from = t.Clock() + 2;
    const int64_t startBit = t.Block(data, s);
    // Block has moved Clock() past its end bit, so the difference covers the whole block: start
    // bit, 256 data clocks, 16 CRC clocks and the end bit. With delay 0 the strobe edges fall on
    // the clock edges, 10 samples after each data change at this period of 40.
    t.Strobe(from, t.Clock() - from, 0);
    t.Idle(30);
    const Capture capture = t.Finish();
    DataMode(kModeW8, kOptDdr | kOptDs);
    host.Cfg().iChannelMap[10] = kDs;
    const std::vector<Record> r = Decode(capture, 1000000000);
    std::vector<uint8_t> ours;
    for (const Record &x : r)
        if ((x.first & 0x0F000000) == 0x0E000000)
            ours.push_back(uint8_t(x.first >> 16));
    // Checked against the sent data first, so the comparison at the end ties sigrok's bytes to the
    // sent ones as well.
    ASSERT_EQ(ours, data);

    QString spec = QString("parallel:clk=%1:clock_edge=either").arg(kDs);
    for (int i = 0; i < 8; ++i)
        spec += QString(":d%1=%2").arg(i).arg(2 + i);
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            QStringList{"-I", "binary:numchannels=16:samplerate=1000000000", "-i", writeRaw(capture), "-P", spec, "-A",
                        "parallel=items", "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::vector<uint8_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            // The words of the data clocks: from the clock after the start bit's on.
            if (ok && a.start >= startBit + t.Period() && theirs.size() < 512)
                theirs.push_back(uint8_t(v));
        }
    }
    EXPECT_EQ(ours, theirs);
}
