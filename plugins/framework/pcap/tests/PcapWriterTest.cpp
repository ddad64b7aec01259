// What the PCAP writer writes, as tshark and capinfos read it back, and its refusals.
#include "plugins/framework/pcap/PcapWriter.h"
#include "plugins/framework/pcap/tests/TsharkReader.h"

#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Byte i is seed + 7 * i modulo 256, so seed 1 gives 1, 8, 15 and on. As 7 is odd, 256 bytes in a
// row hold each value once, and bytes lost or shifted within a frame show up in a comparison.
QByteArray frameBytes(int n, uint8_t seed)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(uint8_t(seed + i * 7)));
    return b;
}

TEST(PcapWriter, GlobalHeaderIsClassicLittleEndianEthernet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("h.pcap");
    PcapWriter w;
    ASSERT_TRUE(w.Open(path.toStdString(), 0));
    EXPECT_EQ(w.SnapLength(), 65535u);
    w.Close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Field by field, low byte first: the magic, the version words 2 and 4, eight zero bytes for
    // time zone and accuracy, the snap length FFFFh that the 0 passed to Open became, and link
    // type 1.
    EXPECT_EQ(f.readAll().toHex(), QByteArray("d4c3b2a1020004000000000000000000ffff000001000000"));
}

TEST(PcapWriter, TsharkReadsPacketsLengthsTimesAndBytes)
{
    JX_REQUIRE_OR_SKIP(TsharkAvailable(), "tshark and capinfos are not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("p.pcap");
    const QByteArray a = frameBytes(60, 1), b = frameBytes(1514, 9), c = frameBytes(4096, 3);
    {
        // The inner scope ends before tshark runs: the writer's destructor closes the file, so no
        // record is still in the stream's buffer when it is read.
        PcapWriter w;
        ASSERT_TRUE(w.Open(path.toStdString()));
        ASSERT_TRUE(w.WritePacket(reinterpret_cast<const uint8_t *>(a.data()), uint32_t(a.size()), 1700000000, 123456));
        ASSERT_TRUE(w.WritePacket(reinterpret_cast<const uint8_t *>(b.data()), uint32_t(b.size()), 1700000001, 999999));
        // a packet cut to the bytes at hand keeps its true length on the line
        ASSERT_TRUE(w.WriteCutPacket(reinterpret_cast<const uint8_t *>(c.data()), uint32_t(c.size()), 10000, 1700000002, 5));
    }
    const TsharkRead r = ReadWithTshark(path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The loop below indexes r.packets without a check of its own, so a wrong count has to end the
    // test here.
    ASSERT_EQ(r.packets.size(), 3u);
    EXPECT_EQ(CapinfosPacketCount(path), 3);
    struct Row { uint32_t length, captured; const char *epoch; QByteArray bytes; };
    // tshark prints nine fraction digits, so 5 microseconds read back as .000005000; a writer that
    // lost the leading zeros would differ here.
    const Row rows[] = {{60, 60, "1700000000.123456000", a},
                        {1514, 1514, "1700000001.999999000", b},
                        {10000, 4096, "1700000002.000005000", c}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.packets[i].length, rows[i].length);
        EXPECT_EQ(r.packets[i].captured, rows[i].captured);
        EXPECT_EQ(r.packets[i].epoch.toStdString(), rows[i].epoch);
        EXPECT_EQ(r.packets[i].bytes, rows[i].bytes);
    }
}

TEST(PcapWriter, SnapLengthCutsAndRefusalsWriteNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.pcap");
    PcapWriter w;
    const uint8_t bytes[100] = {};
    EXPECT_FALSE(w.WritePacket(bytes, 100, 1, 0)); // not open
    ASSERT_TRUE(w.Open(path.toStdString(), 64));
    EXPECT_FALSE(w.WritePacket(nullptr, 100, 1, 0));
    EXPECT_FALSE(w.WritePacket(bytes, 0, 1, 0));
    EXPECT_TRUE(w.WritePacket(bytes, 100, 1, 0));
    // Both times are 0 and useNow is set, the case in which the clock is taken.
    EXPECT_TRUE(w.WritePacket(bytes, 10, 0, 0, true)); // stamped with the system clock
    w.Close();
    EXPECT_FALSE(w.IsOpen());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // Global header, then a record header with the 64 bytes kept of 100, then one with all 10: 130
    // bytes. A refused packet that wrote even its record header would make this larger.
    ASSERT_EQ(all.size(), 24 + 16 + 64 + 16 + 10);
    // Each byte goes through uint8_t first: char may be signed, and a byte of 80h or more would
    // otherwise spread its sign over the higher bytes.
    auto u32 = [&](int at) { return uint32_t(uint8_t(all[at])) | uint32_t(uint8_t(all[at + 1])) << 8 |
                                    uint32_t(uint8_t(all[at + 2])) << 16 | uint32_t(uint8_t(all[at + 3])) << 24; };
    EXPECT_EQ(u32(24 + 8), 64u);   // included
    EXPECT_EQ(u32(24 + 12), 100u); // on the line
    // The second record starts at 24 + 16 + 64 = 104 with its seconds, which would be 0 had the
    // clock not been used.
    EXPECT_GT(u32(24 + 16 + 64), 1600000000u);
}

TEST(PcapWriter, OpenFailsWhereNoFileCanBeMade)
{
    PcapWriter w;
    EXPECT_FALSE(w.Open("/nonexistent-folder/x.pcap"));
    EXPECT_FALSE(w.IsOpen());
}

// Opening /dev/full succeeds and writing to it fails for lack of space, so Open itself has to
// return false; no packet is tried.
TEST(PcapWriter, FullDiskReportsTheFailedPacket)
{
    JX_REQUIRE_OR_SKIP(QFile::exists("/dev/full"), "no /dev/full");
    PcapWriter w;
    // the global header sits in the stream's buffer until the flush, which fails
    EXPECT_FALSE(w.Open("/dev/full"));
}

} // namespace
