// The SoundWire report through testing/report's reader: one block of lines per frame, the
// command status and its parity verdict, Ping frames hidden on request, the packet table.
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SoundWireBus;

namespace {

constexpr uint64_t kRate = 100000000;

ControlWord writeWord()
{
    ControlWord cw;
    cw.opcode = 3;
    cw.devAddr = 4;
    cw.regAddr = 0x0044;
    cw.regData = 0x5A;
    return cw;
}

ControlWord pingWord()
{
    ControlWord cw;
    cw.status[0] = 1;
    cw.status[5] = 2;
    cw.breq = 1;
    cw.phy = 1;
    return cw;
}

} // namespace

class SoundWireReportTest : public PluginHostFixture
{
protected:
    SoundWireReportTest() : PluginHostFixture("dec_soundwire", kRate) {}
    ReportTable Report(const std::vector<ControlWord> &words, uint32_t control = 0x01002820)
    {
        host.Cfg().dwSettings[0] = control;
        Writer w(10, 3);
        w.SyncFrame(48, 2);
        for (const ControlWord &cw : words)
            w.Frame(48, 2, cw);
        m_writer = w;
        m_count = Run(w.Finish(), kRate);
        EXPECT_GT(m_count, 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    static QString Text(const ReportTable &t)
    {
        QStringList rows;
        for (const ReportRow &r : t.rows)
            rows << QString::number(r.clock) + "|" + r.cells.join('|');
        return rows.join('\n');
    }
    Writer m_writer{10, 3};
    int m_count = 0;
};

TEST_F(SoundWireReportTest, WriteAndPingBlocks)
{
    const ReportTable t = Report({writeWord(), pingWord()});
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "OPCode,Sync,Control Word Information,Slave State,Reg. Data,Payload Data,Information");
    const int64_t w0 = m_writer.BitEdge(1, 0, 0), p0 = m_writer.BitEdge(2, 0, 0);
    const QString a = QString::number(w0) + "|", b = QString::number(p0) + "|";
    QStringList want = {
        a + "Write(3h)|1 (Fh)|||||",
        a + "||Ping Req: 0||||",
        a + "||Static Sync: OK||||",
        a + "||Device_4 (4h)||||",
        a + "||SCP_Ctrl(0044h)||||",
        a + "||||5Ah||",
        a + "||||ForceReset: 0||",
        a + "||||Clock Stop Now: 1||",
        a + "||Command_OK( PAR: 1, NAK: 0, ACK: 1)||||",
        b + "Ping(0h)|2 (Eh)|||||",
        b + "||Ping Req: 0||||",
        b + "||Reserved: 0h||||",
        b + "||Stream Synchronization Point: 0||||",
        b + "||Monitor Request (BREQ: 1h, BREL: 0h)||||",
        b + "||PHY Sync: High||||",
        b + "||Static Sync: OK||||",
        b + "||Command_OK( PAR: 1, NAK: 0, ACK: 1)||||",
    };
    const char *states[12] = {"Attach_OK(01b)",   "None Device(00b)", "None Device(00b)", "None Device(00b)",
                              "None Device(00b)", "Alert(10b)",       "None Device(00b)", "None Device(00b)",
                              "None Device(00b)", "None Device(00b)", "None Device(00b)", "None Device(00b)"};
    for (int d = 0; d < 12; ++d)
        want << b + QString("|||Slv_Stat_%1: %2|||").arg(d, 2, 10, QChar('0')).arg(states[d]);
    EXPECT_EQ(Text(t), want.join('\n'));
    // The frame's parity came out as the decoder counted it: PAR 1 was sent for both frames.
    EXPECT_EQ(m_writer.Frames()[1].par, 1);
}

// HidePing leaves Ping frames out of the report; the other frames keep their lines.
TEST_F(SoundWireReportTest, HidePingWritesNoPingLines)
{
    const ReportTable t = Report({pingWord(), writeWord(), pingWord()}, 0x01002820 | 0x4);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 9u) << qPrintable(Text(t));
    for (const ReportRow &r : t.rows)
        EXPECT_EQ(r.clock, m_writer.BitEdge(2, 0, 0));
    EXPECT_EQ(t.rows[0].cells[0], "Write(3h)");
    // The Ping frames' records are still filed: the labels are those of the unhidden decode.
    const int hidden = m_count;
    Report({pingWord(), writeWord(), pingWord()});
    EXPECT_EQ(hidden, m_count);
}

// A received PAR of 1 is judged against the parity the frame's bits give: 1 against 1 is no
// error, 1 against 0 is one.
TEST_F(SoundWireReportTest, ReceivedParOneAgainstBothComputedParities)
{
    for (int computed : {1, 0}) {
        SCOPED_TRACE(computed);
        ControlWord cw = writeWord();
        bool found = false;
        for (uint32_t data = 0; data < 256 && !found; ++data) {
            cw.regData = data;
            Writer w(10, 3);
            w.SyncFrame(48, 2);
            w.Frame(48, 2, cw);
            found = w.Frames()[1].parity == computed;
        }
        ASSERT_TRUE(found);
        cw.par = 1;
        const ReportTable t = Report({cw});
        ASSERT_TRUE(t.ok);
        ASSERT_GE(t.rows.size(), 9u);
        EXPECT_TRUE(t.rows[8].cells[2].startsWith("Command_OK( PAR: 1")) << qPrintable(t.rows[8].cells[2]);
        EXPECT_EQ(t.rows[8].cells[6], computed == 1 ? "" : "Parity Error");
    }
}

// Received PAR against the computed parity: equal gives no verdict, different "Parity Error";
// a NAK is a failed command, neither bit an ignored one, both an aborted one.
TEST_F(SoundWireReportTest, CommandStatusAndParity)
{
    struct Case {
        int parFlip;
        uint32_t nak, ack;
        const char *status;
        bool parityError;
    } cases[] = {
        {0, 0, 1, "Command_OK", false},
        {1, 0, 1, "Command_OK", true},
        {0, 1, 0, "Command_Failed", false},
        {0, 0, 0, "Command_Ignored", false},
        {0, 1, 1, "Command_Aborted", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The parity the frame's levels give does not depend on its own PAR bit.
        ControlWord probe = writeWord();
        probe.nak = c.nak;
        probe.ack = c.ack;
        {
            Writer w(10, 3);
            w.SyncFrame(48, 2);
            w.Frame(48, 2, probe);
            probe.par = w.Frames()[1].parity ^ c.parFlip;
        }
        const ReportTable t = Report({probe});
        ASSERT_TRUE(t.ok);
        ASSERT_GE(t.rows.size(), 9u);
        const ReportRow &row = t.rows[8];
        EXPECT_TRUE(row.cells[2].startsWith(QString(c.status) + "( PAR: " + QString::number(probe.par)))
            << qPrintable(row.cells[2]);
        EXPECT_EQ(row.cells[6], c.parityError ? "Parity Error" : "");
    }
}

// The packet table: each row's bits, most significant (first sent) first, and the frame size
// on the next frame's first line.
TEST_F(SoundWireReportTest, PacketTableRows)
{
    host.Cfg().dwSettings[0] = 0x01002820 | 0x40;
    Writer w(10, 3);
    w.SyncFrame(48, 4);
    host.Cfg().dwSettings[4] = uint32_t(4) << 27 | uint32_t(48) << 18 | 2u << 13 | 48u << 4;
    w.Frame(48, 4, writeWord(), [](int r, int c) { return (r + c) % 3 == 0; });
    w.Frame(48, 4, writeWord());
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    std::vector<QString> rows;
    for (const ReportRow &r : t.rows)
        if (r.cells[6].size() > 4 && r.cells[6][3] == ':' && r.clock == w.BitEdge(1, 0, 0))
            rows.push_back(r.cells[6]);
    ASSERT_EQ(rows.size(), 48u);
    for (int r = 0; r < 48; ++r) {
        QString want = QString("%1: ").arg(r, 3, 10, QChar('0'));
        for (int c = 0; c < 4; ++c) {
            // Column 0 carries the control word: take the bit the writer sent there.
            const int bit = c == 0 ? ControlBit(writeWord(), r, w.Frames()[1].dynamicValue, w.Frames()[1].par)
                                   : (r + c) % 3 == 0;
            want += QString::number(bit) + " ";
        }
        EXPECT_EQ(rows[size_t(r)], want.trimmed()) << r;
    }
    bool sizeLine = false;
    for (const ReportRow &r : t.rows)
        if (r.clock == w.BitEdge(2, 0, 0) && r.cells[0] == "Write(3h)")
            sizeLine = r.cells[6] == "Frame size: 48 * 4";
    EXPECT_TRUE(sizeLine) << qPrintable(Text(t));
}
