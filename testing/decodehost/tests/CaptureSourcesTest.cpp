// The decode host's captures: level lists, raw binary and VCD (written by sigrok-cli, an
// independent writer), all served with the sample-access contract.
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
    ASSERT_TRUE(p.waitForFinished(60000));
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
