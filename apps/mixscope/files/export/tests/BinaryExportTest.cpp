// Matlab text, plain binary and timestamp binary: byte forms, the 64-bit repeat count, the
// refused zero rate, a large capture read back by Python's struct, and the size estimates.
#include "apps/mixscope/data/tests/SyntheticCapture.h"
#include "apps/mixscope/files/export/BinaryExport.h"
#include "apps/mixscope/files/export/ExportEstimates.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"

#include <QFileInfo>

namespace jx::files {
namespace {

using namespace jx::files::testing;

// Checks the Matlab, plain binary and timestamp binary exporters byte for byte on small captures,
// then on a million elements against sums computed here. The first two repeat an element once per
// whole sample period until the next element begins, so the last element is not written. With
// their final argument true they write each element but the last once and accept a zero rate.
// Timestamp records need no rate and include the last element. The tests write into the fixture's
// temporary folder and pass Control() so that progress and stop go to its members.
class BinaryExport : public ExportTest
{
};

TEST_F(BinaryExport, MatlabAssignmentsRepeatEachElementPerSamplePeriod)
{
    SmallCapture cap; // periods: 2, 3, 1, 3 (the last element has no length)
    ExportLabel dec;
    dec.name = "Dec";
    dec.iType = LabelDecode;
    cap.src.labels.push_back(dec);
    ASSERT_TRUE(SaveMatlabFile(cap.src, Path("m"), Control(), kAllOnes, kAllOnes, 100000000, false));
    // The nine values are 90,000 ps at 10,000 ps each. Bus A takes channel 3 as its lowest bit, so
    // 0x0020 (channel 5) reads 4, once for its own period and three times for 0x0120. A decode
    // label without a source gets empty brackets.
    EXPECT_EQ(ReadAll(Path("m")), QByteArray("CH0=[1, 1, 1, 1, 1, 0, 0, 0, 0, ];\r\n"
                                              "CH1=[0, 0, 1, 1, 1, 0, 0, 0, 0, ];\r\n"
                                              "Bus A=[0, 0, 0, 0, 0, 4, 4, 4, 4, ];\r\n"
                                              "Dec=[];\r\n"));
    EXPECT_EQ(m_progress, 10000);
    ASSERT_TRUE(SaveMatlabFile(cap.src, Path("s"), Control(), kAllOnes, kAllOnes, 0, true));
    EXPECT_EQ(ReadAll(Path("s")).left(19), QByteArray("CH0=[1, 1, 0, 0, ];"));
}

TEST_F(BinaryExport, BinaryRecordsFollowTheChannelBits)
{
    EXPECT_EQ(BinaryRecordBytes(8), 1);
    EXPECT_EQ(BinaryRecordBytes(16), 2);
    EXPECT_EQ(BinaryRecordBytes(32), 4);
    EXPECT_EQ(BinaryRecordBytes(64), 8);
    EXPECT_EQ(BinaryRecordBytes(128), 16);
    // The record is one byte per 8 channel bits up to 16 bytes; 256 channels do not widen it
    // further.
    EXPECT_EQ(BinaryRecordBytes(256), 16);

    SmallCapture cap;
    ASSERT_TRUE(SaveBinFile(cap.src, Path("b"), Control(), kAllOnes, kAllOnes, 100000000, false));
    // Samples are stored low byte first: 0x0001 twice, 0x0003 three times, 0x0020 once and 0x0120
    // three times, 18 bytes in all.
    EXPECT_EQ(ReadAll(Path("b")).toHex(), QByteArray("0100"
                                                      "0100"
                                                      "0300030003002000"
                                                      "200120012001"));
    ASSERT_TRUE(SaveBinFile(cap.src, Path("st"), Control(), kAllOnes, kAllOnes, 0, true));
    EXPECT_EQ(ReadAll(Path("st")).toHex(), QByteArray("0100030020002001"));

    // An element shorter than one sample period is absent.
    CaptureLists glitch;
    // At 10,000 ps per period the gaps of 10,000, 5,000 and 15,000 ps round down to 1, 0 and 1
    // records, so value 2 vanishes and value 3 appears once.
    FillCapture(glitch, {{0, 1}, {10000, 2}, {15000, 3}, {30000, 0}});
    ExportSource src;
    src.lists = &glitch;
    ASSERT_TRUE(SaveBinFile(src, Path("g"), Control(), kAllOnes, kAllOnes, 100000000, false));
    EXPECT_EQ(ReadAll(Path("g")).toHex(), QByteArray("01000300"));

    // One element: an empty file.
    CaptureLists one;
    FillCapture(one, {{0, 1}});
    src.lists = &one;
    ASSERT_TRUE(SaveBinFile(src, Path("one"), Control(), kAllOnes, kAllOnes, 100000000, false));
    EXPECT_EQ(QFileInfo(Path("one")).size(), 0);
}

TEST_F(BinaryExport, LongConstantStretchKeepsItsLength)
{
    // Four million sample periods: written in full, not cut to a 32-bit count.
    CaptureLists lists;
    lists.SetChannelBits(8);
    const uint8_t a = 0x5A, b = 0xA5;
    lists.AppendEntry(0, &a);
    lists.AppendEntry(4000000ull * 1000, &b);
    // This element only ends the one before it, which thereby gets a length of two periods.
    lists.AppendEntry(4000002ull * 1000, &a);
    ExportSource src;
    src.lists = &lists;
    ASSERT_TRUE(SaveBinFile(src, Path("long"), Control(), kAllOnes, kAllOnes, 1000000000, false));
    EXPECT_EQ(QFileInfo(Path("long")).size(), 4000002);
    // 4,000,000,000 is above 2,147,483,647, so a signed 32-bit count could not hold it.
    EXPECT_EQ(ExportRepeatCount(lists, 0, 1, false), 4000000000ull); // 2^31 and more at 1 ps
    EXPECT_EQ(ReadExports({"bin", Path("long"), "1"}), QString("bin 4000002 %1\n").arg(4000000ull * 0x5A + 2 * 0xA5));
}

TEST_F(BinaryExport, TimestampRecordsOfEveryDataWidth)
{
    SmallCapture cap;
    cap.src.trigValid = true;
    cap.src.trigTS = 20000;
    ASSERT_TRUE(SaveTrBinFile(cap.src, Path("t16"), Control(), kAllOnes, kAllOnes, 16));
    const QByteArray t16 = ReadAll(Path("t16"));
    ASSERT_EQ(t16.size(), 5 * 10);
    // Times are relative to the trigger, as signed 64-bit numbers with the low byte first: 0 -
    // 20,000 = -20,000 is e0b1 followed by ff bytes, and the second element falls on 0. Two data
    // bytes follow each time.
    EXPECT_EQ(t16.left(20).toHex(), QByteArray("e0b1ffffffffffff0100" "00000000000000000300"));
    ASSERT_TRUE(SaveTrBinFile(cap.src, Path("t128"), Control(), kAllOnes, kAllOnes, 128));
    const QByteArray t128 = ReadAll(Path("t128"));
    ASSERT_EQ(t128.size(), 5 * 24);
    // The third element is at 50,000 - 20,000 = 30,000 ps (0x7530). Its two sample bytes are
    // filled up with 14 zero bytes to reach 128 bits.
    EXPECT_EQ(t128.mid(24 * 2, 24).toHex(), QByteArray("3075000000000000" "2000" "0000000000000000000000000000"));
    EXPECT_FALSE(SaveTrBinFile(cap.src, Path("t12"), Control(), kAllOnes, kAllOnes, 12));

    // 8-byte samples with 16 data bits: the first two sample bytes only.
    CaptureLists wide;
    wide.SetChannelBits(64);
    const uint8_t s[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    wide.AppendEntry(7, s);
    ExportSource src;
    src.lists = &wide;
    ASSERT_TRUE(SaveTrBinFile(src, Path("w"), Control(), kAllOnes, kAllOnes, 16));
    EXPECT_EQ(ReadAll(Path("w")).toHex(), QByteArray("07000000000000000102"));
}

TEST_F(BinaryExport, ZeroSampleRateRefusesTheExport)
{
    SmallCapture cap;
    EXPECT_FALSE(SaveMatlabFile(cap.src, Path("m"), Control(), kAllOnes, kAllOnes, 0, false));
    EXPECT_FALSE(SaveBinFile(cap.src, Path("b"), Control(), kAllOnes, kAllOnes, 0, false));
    // The refusal must come before the file is created, so not even an empty file may be left.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(BinaryExport, LargeCaptureReadsBackWithPythonStruct)
{
    const SyntheticCapture big(1000000);
    CaptureLists lists;
    big.Fill(lists);
    ExportSource src;
    src.lists = &lists;
    src.labels = {Channel("CH0", 0), Bus("Bus A", {4, 5, 6, 7, 8, 9, 10, 11}, 1)};
    const uint64_t T = 5000; // 200 MHz
    ASSERT_TRUE(SaveBinFile(src, Path("b"), Control(), kAllOnes, kAllOnes, 200000000, false));
    ASSERT_TRUE(SaveTrBinFile(src, Path("t"), Control(), kAllOnes, kAllOnes, 32));
    ASSERT_TRUE(SaveMatlabFile(src, Path("m"), Control(), kAllOnes, kAllOnes, 200000000, false));

    uint64_t records = 0, sum = 0, sumT = 0, sumV = 0, m0 = 0, mBus = 0;
    for (uint64_t k = 0; k < big.ts.size(); ++k) {
        const uint64_t v = big.samples[2 * k] | uint64_t(big.samples[2 * k + 1]) << 8;
        sumT += big.ts[k], sumV += v;
        // The last element has no successor and so no repeat count; it enters only the timestamp
        // sums above.
        if (k + 1 < big.ts.size()) {
            // Whole periods only, rounded down as the exporter does; each sum is then weighted by
            // the repeat count.
            const uint64_t r = (big.ts[k + 1] - big.ts[k]) / T;
            records += r, sum += r * v, m0 += r * (v & 1), mBus += r * ((v >> 4) & 0xFF);
        }
    }
    EXPECT_EQ(ReadExports({"bin", Path("b"), "2"}), QString("bin %1 %2\n").arg(records).arg(sum));
    // Records carry four data bytes for two-byte samples, so the value sum matches only if the
    // upper two are zero. No trigger is set, so the times are unshifted.
    EXPECT_EQ(ReadExports({"trbin", Path("t"), "4"}), QString("trbin %1 %2 %3\n").arg(big.ts.size()).arg(sumT).arg(sumV));
    EXPECT_EQ(ReadExports({"matlab", Path("m")}),
              QString("var CH0 %1 %2\nvar Bus A %1 %3\n").arg(records).arg(m0).arg(mBus));
}

TEST_F(BinaryExport, SizeEstimates)
{
    SmallCapture cap; // labels of 1, 1 and 3 channels: L = 13 + 2 + 2 + 2
    const uint64_t L = 19;
    EXPECT_EQ(GetEstimateTransFileSize(cap.src, kAllOnes, kAllOnes, 100000000), L * 5);
    // The range 30,000 to 55,000 covers elements 1 to 3, hence three lines.
    EXPECT_EQ(GetEstimateStateFileSize(cap.src, 30000, 55000, 0), L * 3);
    EXPECT_EQ(GetEstimateSampleFileSize(cap.src, kAllOnes, kAllOnes, 100000000), L * 9);
    // A zero rate is estimated at 200 MHz: 90,000 / 5,000 = 18 samples.
    EXPECT_EQ(GetEstimateSampleFileSize(cap.src, kAllOnes, kAllOnes, 0), L * 18); // 200 MHz
    // Nine samples of three labels at three characters each (a digit, a comma and a space), plus
    // the name lengths 3, 3 and 5. The next estimate counts four elements instead of nine samples.
    EXPECT_EQ(GetEstimateMatlabFileSize(cap.src, kAllOnes, kAllOnes, 100000000, false), 9 * 3 * 3 + 3 + 3 + 5);
    EXPECT_EQ(GetEstimateMatlabFileSize(cap.src, kAllOnes, kAllOnes, 100000000, true), 4 * 3 * 3 + 3 + 3 + 5);
    EXPECT_EQ(GetEstimateBinFileSize(cap.src, kAllOnes, kAllOnes, 100000000, false), 2u * 9);
    EXPECT_EQ(GetEstimateBinFileSize(cap.src, kAllOnes, kAllOnes, 100000000, true), 2u * 4);
    EXPECT_EQ(GetEstimateVCDFileSize(cap.src, 0, 90000, 100000000, false), 0u);
}

} // namespace
} // namespace jx::files
