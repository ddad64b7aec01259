// 10BASE-T1S records saved through the window's PCAP and PCAPNG export and read back by tshark:
// the addresses, the EtherType and the IPv4 fields it reads (and the frame check sequence, where
// it shows one) are those the cells show.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/export/PaPacketFiles.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/TimeFactor.h"

#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace t1spcaptest {

using t1stest::Frame;

// Returns one string per packet, with tab-separated columns in the order of the -e options: 0 and
// 1 are the Ethernet destination and source, 2 the type, 3 and 4 the IP source and destination, 5
// the protocol, 6 the frame check sequence. A field the packet lacks leaves its column empty. On
// failure the only entry is the error text, which the caller's line count check then prints.
QStringList tsharkFields(const QString &file)
{
    QProcess tshark;
    tshark.start(QStringLiteral("tshark"), {"-r", file, "-T", "fields", "-E",
                                            "occurrence=f", "-e", "eth.dst", "-e", "eth.src", "-e", "eth.type",
                                            "-e", "ip.src", "-e", "ip.dst", "-e", "ip.proto", "-e", "eth.fcs"});
    // waitForFinished also returns false when tshark could not be started, so a missing program
    // ends up here too.
    if (!tshark.waitForFinished(jx::test::HangBound()) || tshark.exitCode() != 0)
        return {QStringLiteral("tshark failed: ") + QString::fromLocal8Bit(tshark.readAllStandardError())};
    return QString::fromLatin1(tshark.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(XBaseT1SPcap, ExportedRecordsReadBackByTshark)
{
    ASSERT_TRUE(PARegisterProtocolModule(XBaseT1SParamBlock::kProtocolId, XBaseT1SModuleOps()));
    PAProtocolSession session;
    ASSERT_EQ(session.Create(XBaseT1SParamBlock::kProtocolId), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);

    t1stest::BusWords w;
    const uint8_t a[4] = {192, 168, 1, 10}, b[4] = {10, 0, 0, 254};
    Frame udp;
    udp.type = 0x0800;
    udp.body = t1stest::Ipv4(17, a, b, 0, 30);
    // Differs from the UDP frame in protocol, swapped IP addresses and last source address byte,
    // so that mixed-up records or directions show.
    Frame tcp = udp;
    tcp.body = t1stest::Ipv4(6, b, a, 8, 40);
    tcp.src[5] = 0x22;
    Frame plain;
    plain.dest[0] = 0xFF;
    // Not an IPv4 type, so the IP cells have nothing to show and the record must read "---".
    plain.type = 0x88B5;
    plain.body.assign(50, 0x33);
    w.Add(udp).Add(tcp).Add(plain);
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    ASSERT_EQ(list.GetCount(), 3u);

    QTemporaryDir dir;
    for (PacketFileFormat format : {PacketFileFormat::Pcap, PacketFileFormat::Pcapng}) {
        SCOPED_TRACE(format == PacketFileFormat::Pcap ? "pcap" : "pcapng");
        const QString file = dir.filePath(format == PacketFileFormat::Pcap ? "t1s.pcap" : "t1s.pcapng");
        uint64_t next = 0;
        // Supplies one frame per call and returns false when the list is used up. Records that
        // give no valid frame are skipped inside the loop, so they do not end the file early.
        ASSERT_TRUE(WritePacketFile(file, format, [&](PcapFrame &frame) {
            while (next < list.GetCount()) {
                bool valid = false;
                const PAReportRecord &r = *list.GetAt(next++);
                frame.bytes = BuildEthernetFrame(r, 11, &valid);
                // Integer division drops the remainder: a record time of 2500000 becomes 2.
                frame.timeUs = r.m_u64Time / 1000000;
                if (valid && !frame.bytes.isEmpty())
                    return true;
            }
            return false;
        }));
        const QStringList lines = tsharkFields(file);
        ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const PAReportRecord &r = *list.GetAt(uint64_t(k));
            const QStringList t = lines[k].split(QLatin1Char('\t'));
            ASSERT_GE(t.size(), 6);
            // Brings tshark's address notation to that of the cells: ff:00 becomes FF-00.
            const auto shown = [](QString s) { return s.toUpper().replace(QLatin1Char(':'), QLatin1Char('-')); };
            EXPECT_EQ(r.m_cells[0].toString(), shown(t[0]));
            EXPECT_EQ(r.m_cells[1].toString(), shown(t[1]));
            // The 0x prefix is cut off and the rest padded to four digits, so 0x0800 is compared
            // as 0800.
            EXPECT_EQ(r.m_cells[2].toString(), shown(t[2].mid(2)).rightJustified(4, QLatin1Char('0')));
            if (k < 2) {
                // The cells hold the destination before the source, the reverse of the tshark
                // columns, hence the crossed indexes.
                EXPECT_EQ(r.m_cells[4].toString(), t[3]);
                EXPECT_EQ(r.m_cells[3].toString(), t[4]);
                EXPECT_EQ(r.m_cells[5].toString(), k == 0 ? QStringLiteral("UDP") : QStringLiteral("TCP"));
                EXPECT_EQ(t[5], k == 0 ? QStringLiteral("17") : QStringLiteral("6"));
            } else {
                EXPECT_EQ(r.m_cells[3].toString(), QStringLiteral("---"));
            }
            // The check sequence is compared only when tshark reports one, and only with the first
            // eight characters of the cell.
            if (t.size() > 6 && !t[6].isEmpty()) {
                EXPECT_EQ(r.m_cells[8].toString().left(8), t[6].mid(2).toUpper().rightJustified(8, QLatin1Char('0')));
            }
        }
    }
    PAUnregisterProtocolModule(XBaseT1SParamBlock::kProtocolId);
}

} // namespace t1spcaptest
