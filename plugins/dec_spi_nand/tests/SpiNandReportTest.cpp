// The command report read back by the independent report reader: poll merging, repeated feature
// bytes, the page-size warning, page and physical addresses, and the statistics.
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <cstdio>

using G = SpiNandBusGenerator;

namespace {

constexpr uint64_t kRate = 100000000;

class SpiNandReportTest : public PluginHostFixture
{
protected:
    SpiNandReportTest() : PluginHostFixture("dec_spi_nand", kRate) {}

    ReportTable report(const G &g)
    {
        Run(g.Build(), kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

void getFeature(G &g, uint8_t address, uint8_t status)
{
    g.Select();
    g.HostBytes({0x0F, address});
    g.DeviceByte(status);
    g.Deselect(60);
}

} // namespace

TEST_F(SpiNandReportTest, ColumnTitlesFitTheBuffer)
{
    EXPECT_EQ(host.ReportColumns().split(',').size(), 14);
    char small[20] = {};
    ASSERT_TRUE(host.Bind().GetReportColumnStr(&host.Cfg(), small, 20));
    EXPECT_STREQ(small, "clock,Op Code");
}

// Twelve identical polls then another command: one line, 11 repeats, the time from the first
// poll's opcode to the next command's opcode.
TEST_F(SpiNandReportTest, TwelvePollsMergeIntoOneLine)
{
    host.Cfg().dwSettings[0] = 0x01; // W25N01GV
    G g;
    g.Select();
    g.HostBytes({0xFF});
    g.Deselect(60);
    for (int i = 0; i < 12; ++i)
        getFeature(g, 0xC0, 0x01);
    g.Select();
    g.HostBytes({0x06});
    g.Deselect();
    const ReportTable t = report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 13);
    // Reset, the merged polls, Write Enable, then the statistics by opcode (06h, 0Fh, FFh); the
    // merged polls count as one command.
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0].cells[0], "Reset(FF)");
    EXPECT_EQ(t.rows[1].cells[0], "Read Status Register(0F)");
    EXPECT_EQ(t.rows[1].cells[1], "C0(SR-3)");
    EXPECT_EQ(t.rows[1].cells[3], "01");
    // From the first poll's opcode (its first rise) to the next command's: 10 ns a sample.
    const int64_t ns = (g.Rises()[8 + 12 * 24] - g.Rises()[8]) * 10;
    char expected[96];
    std::snprintf(expected, sizeof expected, "Duration: %lld.%03lld us (Repeat: 11 Times)",
                  static_cast<long long>(ns / 1000), static_cast<long long>(ns % 1000));
    EXPECT_EQ(t.rows[1].cells[12].toStdString(), expected);
    EXPECT_EQ(t.rows[2].cells[0], "Write Enable(06)");
    EXPECT_EQ(t.rows[3].cells[12], "Write Enable(06): x1");
    EXPECT_EQ(t.rows[4].cells[12], "Read Status Register(0F): x1");
    EXPECT_EQ(t.rows[5].cells[12], "Reset(FF): x1");
}

// With nothing after the polls the last one is merged too.
TEST_F(SpiNandReportTest, PollsAtTheEndMergeWithTheLast)
{
    host.Cfg().dwSettings[0] = 0x01;
    G g;
    for (int i = 0; i < 3; ++i)
        getFeature(g, 0xC0, 0x01);
    const ReportTable t = report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u); // the merged line and one statistics line
    EXPECT_TRUE(t.rows[0].cells[12].endsWith("(Repeat: 2 Times)")) << t.rows[0].cells[12].toStdString();
    EXPECT_FALSE(t.rows[0].cells[12].startsWith("Duration: 0 ps"));
}

// One Get Feature held while the same status byte comes five times: the first two are shown, the
// other three merge into one memo with the count 4, unless every repeat is to be shown.
TEST_F(SpiNandReportTest, HeldGetFeatureMergesItsRepeats)
{
    for (int all = 0; all < 2; ++all) {
        host.Cfg().dwSettings[0] = 0x00 | uint32_t(all) << 18; // Micron
        G g;
        g.Select();
        g.HostBytes({0x0F, 0xC0});
        for (int i = 0; i < 5; ++i)
            g.DeviceByte(0x81);
        g.Deselect();
        g.Select();
        g.HostBytes({0x06});
        g.Deselect();
        const ReportTable t = report(g);
        ASSERT_TRUE(t.ok);
        if (!all) {
            ASSERT_GE(t.rows.size(), 2u);
            EXPECT_EQ(t.rows[0].cells[3], "81");
            EXPECT_EQ(t.rows[0].cells[4], "81");
            EXPECT_EQ(t.rows[0].cells[5], "");
            EXPECT_TRUE(t.rows[0].cells[12].endsWith("(Repeat: 4 Times)")) << t.rows[0].cells[12].toStdString();
        } else {
            EXPECT_EQ(t.rows[0].cells[7], "81");
            EXPECT_EQ(t.rows[0].cells[12], "");
        }
    }
}

// A Program Load past the page size of a 2112-byte part: the warning names 2048 and 64.
TEST_F(SpiNandReportTest, ProgramLoadPastThePageWarns)
{
    host.Cfg().dwSettings[0] = 0x01 | 1u << 15; // W25N01GV in buffer-read mode
    G g;
    g.Select();
    g.HostBytes({0x02, 0x00, 0x00});
    for (int i = 0; i < 2120; ++i)
        g.HostByte(uint8_t(i));
    g.Deselect();
    const ReportTable t = report(g);
    ASSERT_TRUE(t.ok);
    int warnings = 0;
    for (const ReportRow &r : t.rows)
        if (r.cells[12] == "Page size (2048+64 byte) exceeded, address warped back to page begin")
            ++warnings;
    EXPECT_GE(warnings, 1);
}

// A continuous read after a Page Data Read of page 5: the address 2800h (48 bits) and the page.
TEST_F(SpiNandReportTest, ContinuousReadShowsThePageOffset)
{
    host.Cfg().dwSettings[0] = 0x01; // W25N01GV, continuous read
    G g;
    g.Select();
    g.HostBytes({0x13, 0x00, 0x00, 0x05});
    g.Deselect();
    g.Select();
    g.HostBytes({0x03, 0, 0, 0});
    g.DeviceByte(0x41);
    g.Deselect();
    const ReportTable t = report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Page Data Read(13)");
    EXPECT_EQ(t.rows[1].cells[0], "Read(03)");
    EXPECT_EQ(t.rows[1].cells[1], "000000002800");
    EXPECT_EQ(t.rows[1].cells[12], "Page Addr: 000005");
    EXPECT_EQ(t.rows[1].cells[3], "41");
    EXPECT_EQ(t.rows[1].cells[11], "A");
}

TEST_F(SpiNandReportTest, IdleLabel)
{
    G g;
    g.Idle(100);
    Run(g.Build(), kRate);
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].text, "Idle");
}
