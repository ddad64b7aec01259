// The serialized IRQ labels, report and identity as a host sees them, the report read by
// testing/report's Python reader: asserted frames by High Active, the Normal format with and
// without Show Repeat Frame, the Advance format.
#include "plugins/dec_serirq/tests/SerirqHostFixture.h"

#include "testing/report/ReportReader.h"

namespace {

// Palette fill colours of the default Assert (2) and Dessert (3) frame colours.
constexpr uint32_t kAssertFill = 0x99FFFF, kDessertFill = 0xCCFFCC;

// Cycles of five frames; IRQ4 (frame 5) asserted in the cycles named.
SerirqSignal cycles(const std::vector<bool> &irq4Low)
{
    SerirqSignal g;
    g.Idle(3);
    for (bool low : irq4Low) {
        g.Cycle({false, true, false, false, low}, false);
        g.Idle(3);
    }
    return g;
}

} // namespace

class SerirqReportTest : public SerirqHostTest
{
protected:
    ReportTable Report(const SerirqSignal &g, ReportCells cells = ReportCells::AsWritten)
    {
        Run(g.ToCapture(), 100000000);
        return ReadReport(host.Report(), cells);
    }
    DecodeLabel LabelOf(const QString &prefix)
    {
        for (const DecodeLabel &l : host.GroupedLabels())
            if (l.text.startsWith(prefix))
                return l;
        return {};
    }
};

TEST_F(SerirqReportTest, AssertedFramesFollowHighActive)
{
    const Capture capture = cycles({true}).ToCapture();
    Run(capture, 100000000);
    const DecodeLabel irq4 = LabelOf("IRQ4"), irq1 = LabelOf("IRQ1");
    EXPECT_EQ(irq4.text, "IRQ4-A");
    EXPECT_EQ(irq4.fillColor, kAssertFill);
    EXPECT_EQ(irq1.text, "IRQ1-A");
    EXPECT_EQ(LabelOf("IRQ0").text, "IRQ0");
    EXPECT_EQ(LabelOf("IRQ0").fillColor, kDessertFill);
    EXPECT_EQ(LabelOf("Start").style, 24u);
    EXPECT_TRUE(LabelOf("Stop").has);
    // High Active: all three samples high is the asserted frame.
    host.Cfg().dwSettings[0] |= 1u << 10;
    Run(capture, 100000000);
    EXPECT_EQ(LabelOf("IRQ4").text, "IRQ4");
    EXPECT_EQ(LabelOf("IRQ4").fillColor, kDessertFill);
    EXPECT_EQ(LabelOf("IRQ0").text, "IRQ0-A");
    // A single code has neither text nor colours.
    EXPECT_EQ(host.Label(5).text, "");
    EXPECT_EQ(host.Label(5).style, 0u);
}

TEST_F(SerirqReportTest, NormalFormatLeavesOutCyclesThatChangedNothing)
{
    const SerirqSignal g = cycles({false, false, false, true, true});
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"No.", "Mode", "0", "1", "SMI", "3", "4"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells, (QStringList{"1", "---", " ", "A", " ", " ", " "}));
    EXPECT_EQ(table.rows[1].cells, (QStringList{"4", "Quiet mode", " ", "A", " ", " ", "A"}));
    // Frame columns: pair 2 asserted, pair 3 not; No. and Mode pairs 5 and 4.
    EXPECT_EQ(table.rows[1].Code(3), table.rows[1].Code(6));
    EXPECT_NE(table.rows[1].Code(2), table.rows[1].Code(3));

    host.Cfg().dwSettings[0] |= 1u << 9; // Show Repeat Frame
    const ReportTable all = Report(g);
    ASSERT_EQ(all.rows.size(), 5u);
    EXPECT_EQ(all.rows[2].cells.value(0), "3");
    EXPECT_EQ(all.rows[2].cells.value(1), "Quiet mode");
}

TEST_F(SerirqReportTest, AdvanceFormatHasALinePerFrame)
{
    host.Cfg().dwSettings[0] |= 1u << 8;
    const SerirqSignal g = cycles({true, false});
    const ReportTable table = Report(g, ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"IRQ/Data Frame", "Signal Sampled", "# of clocks past Start"}));
    ASSERT_EQ(table.rows.size(), 10u);
    EXPECT_EQ(table.rows[4].cells, (QStringList{"5", "IRQ4", "14"}));
    EXPECT_EQ(table.rows[2].cells, (QStringList{"3", "SMI#", "8"}));
    EXPECT_EQ(table.rows[4].Code(0), table.rows[1].Code(0)); // both asserted
    EXPECT_NE(table.rows[9].Code(0), table.rows[4].Code(0));
    const _JXPLUGIN info = host.Info();
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 4), (std::vector<int32_t>{150, 150, 200, 0}));
    EXPECT_EQ(host.ReportColumns(), "Clock,IRQ/Data Frame,Signal Sampled,# of clocks past Start");
}

TEST_F(SerirqReportTest, IdentityChannelNamesAndColumns)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_STREQ(info.szName, "Serialized IRQ");
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 7), (std::vector<int32_t>{30, 30, 30, 30, 50, 30, 0}));
    host.Cfg().iChannelMap[1] = 3;
    EXPECT_EQ(host.ChannelName(1), " CH 3 IRQ");
    EXPECT_EQ(host.ChannelName(0), " CH 0 CLK");
    EXPECT_EQ(host.ChannelName(2), "");
    const QString columns = host.ReportColumns();
    EXPECT_TRUE(columns.startsWith("Clock,No.,Mode,0,1,SMI,3,")) << columns.toStdString();
    EXPECT_TRUE(columns.endsWith(",IOCHCK,INTA,INTB,INTC,INTD,U22,U23,U24,U25,U26,U27,U28,U29,U30,U31,31,32"))
        << columns.toStdString();
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x3210u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1);
    DECODE_QUICKSET quick{};
    quick.dwChannels = 0x96940000;
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    // After a Normal decode the widths are the Normal ones.
    Run(cycles({true}).ToCapture(), 100000000);
    const _JXPLUGIN after = host.Info();
    widths = reinterpret_cast<const int32_t *>(uintptr_t(after.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 6), (std::vector<int32_t>{70, 120, 30, 30, 50, 30}));
}
