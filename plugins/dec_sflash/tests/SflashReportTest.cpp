// The report of the loaded plug-in read by the independent report reader: lines of up to eight
// data bytes, wrap windows, the reduced report, collapsed status reads, unknown commands, the RPMC
// lines and the command count.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"
#include "testing/report/ReportReader.h"

namespace {

QStringList rows(const ReportTable &t)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << r.cells.join("|");
    return out;
}

} // namespace

TEST_F(SflashHostTest, LinesOfEightBytesUnknownCommandsAndTheCount)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("report"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[1] &= ~(1u << 6); // no collapsing of status reads
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 13);
    const QStringList r = rows(t);
    const QString status = QStringLiteral("(05)Read Status Register|||00||||||||.|x1");
    EXPECT_EQ(r.mid(0, 5), QStringList({status, status, status, status, status}));
    EXPECT_EQ(r.mid(5, 3), (QStringList{"(03)Read|000100||41|42|43|44|45|46|47|48|ABCDEFGH|x1",
                                        "|000108||49|4A|4B|4C|4D|4E|4F|50|IJKLMNOP|",
                                        "|000110||51|52|53|54|||||QRST|"}));
    EXPECT_EQ(r[8], "(77)Unknown|||01||||||||.|Unknown Command");
    EXPECT_EQ(r[9], "(06)Write Enable||||||||||||x1");
    EXPECT_EQ(r[11], "(02)Page Program|000200||22|5C|||||||\"\\|x1");
    EXPECT_EQ(r.mid(12), (QStringList{"||||||||||||(02)Page Program: x1", "||||||||||||(03)Read: x1",
                                      "||||||||||||(05)Read Status Register: x6",
                                      "||||||||||||(06)Write Enable: x1", "||||||||||||(77)Unknown: x1"}));
    // Data read from the flash and sent to it in their own pairs.
    EXPECT_NE(t.rows[5].Code(3), t.rows[11].Code(3));
}

TEST_F(SflashHostTest, FiveEqualStatusReadsCollapseIntoOneLine)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("report"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[1] |= 1u << 6; // "Reduced Read Status(05h)"
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    const QStringList r = rows(t);
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r[0], "(05)Read Status Register|||00||||||||.|Repeat: CMD 5 Times, DAT 5 B");
    EXPECT_EQ(t.rows[0].clock, c.units[0].position);
    EXPECT_EQ(r[1], "(03)Read|000100||41|42|43|44|45|46|47|48|ABCDEFGH|x1");
}

TEST_F(SflashHostTest, ReducedReportKeepsAFrameOnOneLine)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("report"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[1] &= ~(1u << 6);
    host.Cfg().wDecoderFlags |= 1 << 15; // "Reduced Report"
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(rows(t)[5], "(03)Read|000100||51|52|53|54|||||QRST|x1");
}

TEST_F(SflashHostTest, ReadsWrapInsideTheirWindow)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("wrap"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().wDecoderFlags |= 1 << 10; // "Wrap Around", 8 B
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(rows(t).mid(0, 3), (QStringList{"(03)Read|001FFC||30|31|32|33|||||0123|x1",
                                              "|001FF8||34|35|36|37|38|39|3A|3B|456789:;|",
                                              "|001FF8||3C|3D|3E|3F|||||<=>?|"}));
}

TEST_F(SflashHostTest, SecureMailboxPacketsUnderTheirFrames)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("secure"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[2] = 0x1C303116; // a part with the secure mailbox
    host.Cfg().dwSettings[1] |= 1u << 5;   // "Security Field"
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList info;
    for (const ReportRow &r : t.rows)
        info << r.cells.value(12);
    EXPECT_TRUE(info.contains("[0]Count= 0A")) << info.join("\n").toStdString();
    EXPECT_TRUE(info.contains("[1][Input] KGEN(04)"));
    EXPECT_TRUE(info.contains("[6:7]Usage= 12 34"));
    EXPECT_TRUE(info.contains("[Output] KGEN(04)"));
    EXPECT_TRUE(info.contains("[1]ERR= Pass(00)"));
    // Without the switch the same frames are plain reads and writes.
    host.Cfg().dwSettings[1] &= ~(1u << 5);
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable plain = ReadReport(host.Report(), ReportCells::Trimmed);
    for (const ReportRow &r : plain.rows)
        EXPECT_FALSE(r.cells.value(12).startsWith("[")) << r.cells.value(12).toStdString();
}

// The secure part's Enter and Exit Secure Mailbox commands switch the decoding on and off over
// the settings switch: the same packet three times (before the enter command, after it, after the
// exit command) is interpreted only where the decoding is on.
TEST_F(SflashHostTest, PartCommandsSwitchTheMailboxDecoding)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("secure_switch"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[2] = 0x1C303116;
    struct Case {
        bool settingsSwitch;
        int packets; // packets interpreted
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case &k : cases) {
        if (k.settingsSwitch)
            host.Cfg().dwSettings[1] |= 1u << 5;
        else
            host.Cfg().dwSettings[1] &= ~(1u << 5);
        ASSERT_GT(Run(c.capture, kSflashRate), 0);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        QStringList info, commands;
        for (const ReportRow &r : t.rows) {
            info << r.cells.value(12);
            commands << r.cells.value(0);
        }
        EXPECT_EQ(info.count("[1][Input] KGEN(04)"), k.packets) << info.join("\n").toStdString();
        EXPECT_EQ(info.count("[Output] KGEN(04)"), k.packets);
        EXPECT_TRUE(commands.contains("(B1)Enter Secure Mailbox")) << commands.join("\n").toStdString();
        EXPECT_TRUE(commands.contains("(C1)Exit Secure Mailbox"));
    }
}

// A part of the second mailbox family: its packets are interpreted without a switch, under the
// frames of its own write and read commands.
TEST_F(SflashHostTest, SecondFamilyPacketsUnderTheirFrames)
{
    const SflashTrafficCase c = SflashTraffic(QStringLiteral("secure_b"));
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    host.Cfg().dwSettings[2] = 0xEF701800;
    host.Cfg().dwSettings[1] &= ~(1u << 5);
    ASSERT_GT(Run(c.capture, kSflashRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList info, commands;
    for (const ReportRow &r : t.rows) {
        info << r.cells.value(12);
        commands << r.cells.value(0);
    }
    for (const char *line : {"[1-0]Count= 14(0Eh)", "[2][Input]Command= LKD(14h)", "[3][2:0]OP= set the KeyConfig[KID](07h)",
                             "[9][KID]= 05h", "[13-12]CRC= 3Ch C3h", "[1-0]Count= 5(05h)", "[Output]Command= LKD(14h)",
                             "[2]ERR= Pass(00h)", "[4-3]CRC= 12h 34h"})
        EXPECT_TRUE(info.contains(line)) << line << "\n" << info.join("\n").toStdString();
    EXPECT_TRUE(commands.contains("(2E)Secure Packet Write")) << commands.join("\n").toStdString();
    EXPECT_TRUE(commands.contains("(2A)Secure Packet Read"));
}
