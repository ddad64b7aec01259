// The decode host's captures: level lists, raw binary and VCD (written by sigrok-cli, an
// independent writer), all served with the sample-access contract.
#include "testing/TimeFactor.h"
#include "testing/decodehost/Capture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

TEST(CaptureSources, SampleAccessContract)
{
    const Capture c = Capture::FromLevels({{10, 0, true}, {20, 3, true}, {20, 0, false}}, 30);
    uint8_t word[16];
    EXPECT_EQ(c.Sample(0, word), 10);
    EXPECT_EQ(word[0], 0);
    EXPECT_EQ(c.Sample(15, word), 20);
    EXPECT_EQ(word[0], 1);
    EXPECT_EQ(c.Sample(20, word), 30); // the last stored change is the capture end
    EXPECT_EQ(word[0], 8);
    EXPECT_EQ(c.Sample(30, word), -1);
    EXPECT_EQ(word[0], 8);
    std::memset(word, 0xAA, sizeof word);
    EXPECT_EQ(c.Sample(31, word), -1); // outside: only the first 8 bytes are zeroed
    EXPECT_EQ(word[7], 0);
    EXPECT_EQ(word[8], 0xAA);
    EXPECT_EQ(c.ChangeCount(), 4u);
}

TEST(CaptureSources, RawAndVcdAgree)
{
    // Two channels, a few hundred samples of changes.
    QByteArray raw;
    for (int i = 0; i < 400; ++i)
        raw.append(char(((i / 7) & 1) | (((i / 13) & 1) << 1)));
    QTemporaryDir dir;
    const QString bin = dir.filePath("in.bin"), vcd = dir.filePath("out.vcd");
    QFile f(bin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(raw);
    f.close();
    QProcess p;
    p.start("sigrok-cli", {"-I", "binary:numchannels=2:samplerate=1000000", "-i", bin, "-O", "vcd", "-o", vcd});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const Capture fromRaw = Capture::FromRaw(raw, 1);
    uint64_t rate = 0;
    QString error;
    const Capture fromVcd = Capture::FromVcd(vcd, &rate, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(rate, 1000000u);
    EXPECT_EQ(fromRaw.End(), 399);
    for (int64_t i = 0; i < fromVcd.End(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ(fromVcd.Level(i, ch), fromRaw.Level(i, ch)) << "sample " << i << " channel " << ch;
}

// The time scale's step, as many digits as a file writes, gives the sample rate; a step of 0, of
// more than a second or beyond 64 bits has none, and the file is refused.
TEST(CaptureSources, VcdTimeScales)
{
    struct Case {
        const char *scale;
        uint64_t rate; // 0: refused
    };
    const Case cases[] = {{"1 us", 1000000},          {"10ns", 100000000},      {"100 ps", 10000000000ull},
                          {"1 s", 1},                 {"0 ns", 0},              {"10 s", 0},
                          {"2000 ms", 0},             {"4294967297 ps", 232},   {"18446744073709551617 ps", 0},
                          {"100000000000000000000000 ns", 0}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath("t.vcd");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("$timescale ") + c.scale + " $end\n$var wire 1 ! a $end\n$enddefinitions $end\n#0\n1!\n#5\n0!\n#9\n");
        f.close();
        uint64_t rate = 0;
        QString error;
        const Capture capture = Capture::FromVcd(path, &rate, &error);
        if (c.rate == 0) {
            EXPECT_FALSE(error.isEmpty()) << c.scale;
            EXPECT_TRUE(capture.Empty()) << c.scale;
        } else {
            EXPECT_TRUE(error.isEmpty()) << c.scale << ": " << error.toStdString();
            EXPECT_EQ(rate, c.rate) << c.scale;
            EXPECT_EQ(capture.End(), 9) << c.scale;
        }
    }
}

// ToRaw writes what FromRaw reads: every sample as the first bytes of its word.
TEST(CaptureSources, RawBytesRoundTrip)
{
    const Capture c = Capture::FromLevels({{3, 0, true}, {5, 9, true}, {5, 2, true}, {7, 0, false}, {9, 15, true}}, 11);
    const QByteArray one = c.ToRaw(1);
    ASSERT_EQ(one.size(), 12);
    EXPECT_EQ(one, QByteArray::fromHex("000000010105050404040404"));
    const QByteArray two = c.ToRaw(2);
    ASSERT_EQ(two.size(), 24);
    const Capture back = Capture::FromRaw(two, 2);
    ASSERT_EQ(back.End(), c.End());
    for (int64_t i = 0; i <= c.End(); ++i)
        for (int ch = 0; ch < 16; ++ch)
            ASSERT_EQ(back.Level(i, ch), c.Level(i, ch)) << "sample " << i << " channel " << ch;
    EXPECT_EQ(Capture::FromRaw(one, 1).ChangeCount(), 5u);   // 0, 3, 5, 7 and the end
    EXPECT_TRUE(c.ToRaw(0).isEmpty());
    EXPECT_TRUE(c.ToRaw(17).isEmpty());
    EXPECT_TRUE(Capture().ToRaw(1).isEmpty());
}

// A capture keeps as many bytes of each word as its channels need, as the analyser's lists do,
// and widens when a higher channel comes: every sample reads as it was written.
TEST(CaptureSources, KeepsTheBytesItsChannelsNeed)
{
    Capture eight = Capture::FromLevels({{3, 0, true}, {5, 7, true}}, 9);
    EXPECT_EQ(eight.WordBytes(), 1);
    Capture wide = Capture::FromLevels({{3, 0, true}, {5, 9, true}, {7, 127, true}, {8, 9, false}}, 11);
    EXPECT_EQ(wide.WordBytes(), 16);
    uint8_t word[16];
    std::memset(word, 0xAA, sizeof word);
    EXPECT_EQ(wide.Sample(4, word), 5);
    EXPECT_EQ(word[0], 1);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(word[i], 0) << i;
    EXPECT_EQ(wide.Sample(7, word), 8);
    EXPECT_EQ(word[1], 2);
    EXPECT_EQ(word[15], 0x80);
    EXPECT_EQ(wide.Sample(11, word), -1);
    EXPECT_EQ(word[1], 0);
    EXPECT_EQ(word[15], 0x80);
    EXPECT_EQ(wide.ChangeCount(), 6u);
}
