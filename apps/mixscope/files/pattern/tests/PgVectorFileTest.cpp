// The vector text file: the worked example exact, the loop block's words, the device limit's
// stop, and the mended cases (short pauses stay plain, an export cancelled before its first
// transition and an unwritable file write nothing and report nothing).
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/pattern/PgVectorFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

void Fill(CaptureLists &lists, const std::vector<std::pair<uint64_t, uint8_t>> &samples)
{
    lists.SetChannelBits(8);
    for (const auto &s : samples)
        lists.AppendEntry(s.first, &s.second);
    lists.PrepareForRead();
}

PatternExportSettings Settings(uint64_t start, uint64_t end, int loop = -1, int limit = 0)
{
    PatternExportSettings s;
    s.u64StartTime = start;
    s.u64EndTime = end;
    s.u64DataRate = 10000000; // 100 ns clocks
    s.iBitCount = 4;
    s.iLoopThreshold = loop;
    s.iLineBudget = limit;
    return s;
}

QByteArray Write(const CaptureLists &lists, const PatternExportSettings &s, PatternExportResult *result = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.PGV");
    if (!WritePgVectorFile(path, lists, s, nullptr, nullptr, result))
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

QByteArray Lines(const char *line, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += line;
    return out;
}

const char kHead[] = "INPUTS PG_Function DATA;\nASSIGN DATA 3..0\nRADIX AUTO;\nFREQUENCYMODE  ;\nFREQUENCY 10MHz;\n"
                     "PATTERN\n";

TEST(PgVectorFile, TheWorkedExample)
{
    CaptureLists lists;
    Fill(lists, {{0, 1}, {300000, 2}, {500000, 3}});
    PatternExportResult r;
    const QByteArray want = QByteArray(kHead) + "8FFh 1h\n2FFh 1h\n900h 1h\n" + Lines("000h 1h\n", 4) +
                            Lines("000h 1h\n", 3) + Lines("000h 2h\n", 2) + Lines("000h 3h\n", 5) + ";";
    EXPECT_EQ(Write(lists, Settings(0, 500000), &r), want);
    EXPECT_EQ(r.u64LastIndex, 2u);
    PatternExportSettings jump = Settings(0, 500000);
    jump.fJump = true;
    EXPECT_TRUE(Write(lists, jump).endsWith("813h 3h\n200h 3h\n100h 3h\n000h 3h\n000h 3h\n;"));
}

TEST(PgVectorFile, LoopBlocks)
{
    CaptureLists lists;
    const uint64_t P = 100000;
    Fill(lists, {{0, 1}, {P, 2}, {P + 6027 * P, 3}, {P + 6028 * P, 4}});
    const QByteArray text = Write(lists, Settings(0, P + 6028 * P, 1));
    // c = 752 - 2 = 0x2EE; the jump address is L + 24 with L = 8 lines so far.
    const QByteArray block = Lines("000h 2h\n", 5) + "202h 2h\n4EEh 2h\n" + Lines("000h 2h\n", 10) +
                             "820h 2h\n200h 2h\n300h 2h\n" + "000h 3h\n";
    EXPECT_TRUE(text.contains(Lines("000h 1h\n", 5) + block)) << text.toStdString();

    CaptureLists big;
    Fill(big, {{0, 1}, {P, 2}, {P + 520011 * P, 3}, {P + 520012 * P, 4}});
    const QByteArray nine = Write(big, Settings(0, P + 520012 * P, 1));
    // n = 9: c = 57777 - 2 = 0xE1AF, one line more than eight, then r = 7.
    EXPECT_TRUE(nine.contains("2E1h 2h\n4AFh 2h\n" + Lines("000h 2h\n", 11) + "820h 2h\n200h 2h\n300h 2h\n" +
                              Lines("000h 2h\n", 7) + "000h 3h\n"));

    // 11 clocks and a short pause (a block repeated less than twice) stay plain lines.
    for (uint64_t clocks : {11u, 12u, 26u}) {
        CaptureLists shortPause;
        Fill(shortPause, {{0, 1}, {P, 2}, {P + clocks * P, 3}});
        const QByteArray plain = Write(shortPause, Settings(0, P + clocks * P, 0));
        EXPECT_EQ(plain.count("000h 2h\n"), int(clocks)) << clocks;
        EXPECT_FALSE(plain.contains("20")) << clocks; // no loop word
    }
}

TEST(PgVectorFile, DeviceLimitStopsAtNinetyFivePercent)
{
    CaptureLists lists;
    Fill(lists, {{0, 1}, {10000000000ull, 2}, {20000000000ull, 3}});
    PatternExportResult r;
    const QByteArray text = Write(lists, Settings(0, 20000000000ull, -1, 64000), &r);
    EXPECT_EQ(text.count("\n") - 6, 60800 + 5); // pattern lines: up to the limit, then the five closing
    EXPECT_EQ(r.u64LastIndex, 1u);
    EXPECT_EQ(r.u64EndTime, 10000000000ull);
}

TEST(PgVectorFile, EdgesAndRefusals)
{
    CaptureLists lists;
    Fill(lists, {{0, 1}, {100000, 2}, {110000, 3}, {120000, 4}, {200000, 5}, {900000, 6}});
    // Three transitions inside one clock leave the last value; a transition after the end still
    // sets the closing word.
    const QByteArray text = Write(lists, Settings(0, 300000));
    EXPECT_TRUE(text.endsWith(Lines("000h 1h\n", 5) + "000h 4h\n000h 5h\n" + Lines("000h 6h\n", 5) + ";"));

    PatternExportResult r{1, 2, 3, 4};
    PatternExportSettings zero = Settings(0, 300000);
    zero.u64DataRate = 0;
    EXPECT_TRUE(Write(lists, zero, &r).isEmpty());
    EXPECT_TRUE(Write(lists, Settings(900001, ~0ull), &r).isEmpty());
    EXPECT_EQ(r.u64LastIndex + r.u64FirstIndex, 0u);
    QTemporaryDir dir;
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(WritePgVectorFile(dir.filePath("c.PGV"), lists, Settings(0, 300000), nullptr, &cancel, &r));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.PGV")));
    EXPECT_EQ(r.u64LastIndex, 0u);
    EXPECT_FALSE(WritePgVectorFile(dir.filePath("no/folder/c.PGV"), lists, Settings(0, 300000), nullptr, nullptr, &r));
}

} // namespace
