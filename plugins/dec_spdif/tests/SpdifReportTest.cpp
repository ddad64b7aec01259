// The S/PDIF report read back by the independent Python reader: the Frame column after the
// first block's renumbering, "ERR", the block's user-bit and channel-status lines after its last
// subframe, one channel's lines, a short block, and the 24-bit extremes.
#include "plugins/dec_spdif/tests/SpdifHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SpdifStream;

namespace {

class SpdifReportTest : public SpdifHostFixture
{
protected:
    // Settings must be in place before this call, because the decode it runs produces the report
    // that is read back.
    ReportTable DecodeReport(const Signal &signal)
    {
        Decode(Generate(signal).capture);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

std::vector<int32_t> ramp(int n)
{
    std::vector<int32_t> s;
    for (int i = 0; i < n; ++i)
        s.push_back(i);
    return s;
}

TEST_F(SpdifReportTest, AStereoBlockGetsItsLineAndNineBitLinesAfterIts384thSubframe)
{
    Signal signal;
    // 200 frames make 400 subframes. The first 192 frames fill one block of 384, and the other 8
    // start a second block that never completes, so only one set of nine lines is added.
    signal.subframes = Frames(ramp(200), ramp(200), 16, true, 0, 192, 0, 0xFF);
    signal.subframes[3].badParity = true;
    signal.lead = 4;
    Configure(0);
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 10);
    EXPECT_EQ(t.columns[0].toStdString(), "Frame");
    EXPECT_EQ(t.columns[9].toStdString(), "Information");
    ASSERT_EQ(t.rows.size(), 400u + 9u);
    EXPECT_EQ(t.rows[0].cells[0].toStdString(), "0");
    EXPECT_EQ(t.rows[0].cells[1].toStdString(), "B");
    EXPECT_EQ(t.rows[1].cells[0].toStdString(), ""); // W: no frame number
    EXPECT_EQ(t.rows[3].cells[8].toStdString(), "ERR");
    const char *names[9] = {"User bit M #1", "User bit M #2", "User bit M #3", "User bit W #1", "User bit W #2",
                            "User bit W #3", "Ch status #1",  "Ch status #2",  "Ch status #3"};
    // Three lines of 64 bits cover the 192 frames, for M user bits, W user bits and channel
    // status: rows 384 to 392.
    for (int i = 0; i < 9; ++i) {
        const ReportRow &row = t.rows[size_t(384 + i)];
        EXPECT_EQ(row.clock, t.rows[383].clock) << i;
        EXPECT_TRUE(row.cells[9].startsWith(names[i])) << row.cells[9].toStdString();
    }
    EXPECT_EQ(t.rows[390].cells[9].toStdString(), "Ch status #1 FF 00 00 00 00 00 00 00");
}

TEST_F(SpdifReportTest, OneChannelGetsItsLinesAfterThe192ndSubframeAndNoWLines)
{
    Signal signal;
    // 195 frames run three past the block, so the six lines are rows 192 to 197 and the last three
    // subframes follow them.
    signal.subframes = Frames(ramp(195), {}, 16, false, 0, 192, 1, 0);
    signal.lead = 4;
    Configure(0);
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 195u + 6u);
    // User value 1 sets the bit of frame 0 and it reads as 80, so the first bit sent is the top
    // bit of its byte.
    EXPECT_TRUE(t.rows[192].cells[9].startsWith("User bit M #1 80"));
    EXPECT_TRUE(t.rows[195].cells[9].startsWith("Ch status #1"));
}

TEST_F(SpdifReportTest, AMidBlockStartIsRenumberedButGetsNoBitLines)
{
    Signal signal;
    signal.subframes = Frames(ramp(60), ramp(60), 16, true, 170, 192, 0, 0);
    signal.lead = 4;
    Configure(0);
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 120u);
    // Frames 170 to 191 take 22 x 2 = 44 rows, which puts the first B at row 44; counting back
    // from it gives 192 - 22 = 170 here.
    EXPECT_EQ(t.rows[0].cells[0].toStdString(), "170");
    EXPECT_EQ(t.rows[42].cells[0].toStdString(), "191");
    EXPECT_EQ(t.rows[44].cells[0].toStdString(), "0");
}

TEST_F(SpdifReportTest, WithoutBTheReportHasNineColumnsAndNoBitLines)
{
    // A default Subframe has preamble M, so no B marks a block start.
    std::vector<Subframe> s(8);
    Signal signal;
    signal.subframes = s;
    signal.lead = 4;
    Configure(0);
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 9);
    EXPECT_EQ(t.rows.size(), 8u);
}

TEST_F(SpdifReportTest, AShortBlockNeverReadsPastTheDecodedSubframes)
{
    // 32 frames a block, mono, and the data ends with the second block: two blocks of lines of
    // 32 bits (four bytes) each, then nothing for the cut third one.
    Signal signal;
    signal.subframes = Frames(ramp(70), {}, 16, false, 0, 32, ~0ull, 0);
    signal.lead = 4;
    Configure(0);
    // The upper half holds the frames in a block and must match the 32 given to Frames.
    host.Cfg().dwSettings[0] = 32u << 16;
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 70u + 2u + 2u);
    // The first block's subframes are rows 0 to 31 and its two lines follow; the second block's
    // lines are rows 66 and 67.
    EXPECT_EQ(t.rows[32].cells[9].toStdString(), "User bit M #1 FF FF FF FF");
    EXPECT_EQ(t.rows[33].cells[9].toStdString(), "Ch status #1 00 00 00 00");
}

TEST_F(SpdifReportTest, TheSmallest24BitSampleIsAnExtremeOfItsChannel)
{
    Signal signal;
    signal.subframes = Frames({-8388608, 5}, {7, 8}, 24, true, 0, 192, 0, 0);
    signal.lead = 4;
    Configure(2);
    const ReportTable t = DecodeReport(signal);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 4u);
    // -8388608 is 0x800000: the low four bits go to aux, and the 20 bits left read 80000.
    EXPECT_EQ(t.rows[0].cells[3].toStdString(), "80000");
    // The extremes reach the drawing.
    ASSERT_NE(host.Bind().DrawItQ, nullptr);
}

TEST_F(SpdifReportTest, NoReportFlagWritesNone)
{
    Signal signal;
    signal.subframes = Frames(ramp(4), ramp(4), 16, true, 0, 192, 0, 0);
    signal.lead = 4;
    Configure(0);
    // Configure does not write dwFlags, so this bit survives it. Decode is called directly because
    // there is no table to read.
    host.Cfg().dwFlags |= kCfgNoReport;
    Decode(Generate(signal).capture);
    EXPECT_TRUE(host.Report().isEmpty());
}

} // namespace
