// End to end in one process: a protocol-analyser window on a simulated analyser switches to MII
// in its protocol settings dialog (the MII page shown and confirmed, PCAP export offered, the MII
// filter widget in the filter panel), then captures the MII capture words the analyser serves:
// frames of both directions, a CRC error, a short frame and a carrier-extend gap.
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/tests/MIIBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace pawindow_simmii_test {
namespace {

using pasimtest::ShownRecord;
namespace P = MIIParamBlock;

class SimMIICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimMIICapture() : SimProtocolCapture(P::kProtocolId, &RegisterMiiModule, "MII") {}
};

const pasimtest::SimCaptureRow kMIIRow =
    pasimtest::SimCaptureRow("cMIISetDlg", "MIIFilterWidget", "mii_window.png")
        .Served([] {
            miitest::BusWords bus;
            bus.mode = miitest::kMii;
            bus.Frame(miitest::SizedFrame(64, 0x0800), false);
            bus.Frame(miitest::SizedFrame(100, 0x86DD, 0x80), true);
            bus.errorCode = 1;
            bus.Frame(miitest::SizedFrame(64, 0x0806), false);
            bus.Frame(miitest::SizedFrame(60, 0x0800), true);
            bus.stream.Idle(200);
            return bus.stream.Words();
        })
        .Chosen([](PASubWindow &window) {
            EXPECT_TRUE(PAProtocolSession::HasPcapSupport(window.Session()));
            window.Session()->GetParamData()[284] = 0;
        })
        .Decoded(4, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[8].toString(), QStringLiteral("IPv4"));
            EXPECT_EQ(expected[1].cells[1].toString(), QStringLiteral("80-11-22-33-44-55"));
            EXPECT_TRUE(expected[2].cells[5].toString().endsWith(QStringLiteral("(CRC Error)")));
            EXPECT_EQ(expected[3].flags, 6);
        })
        .Shown([](PASubWindow &window, const pasimtest::Records &shown) {
            // The records saved as PCAP and PCAPNG, read back by tshark and capinfos: one packet
            // per frame record, with the addresses and EtherType the table shows.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString pcap = dir.filePath(QStringLiteral("mii.pcap")),
                          pcapng = dir.filePath(QStringLiteral("mii.pcapng"));
            ASSERT_TRUE(window.WritePcapFile(pcap));
            ASSERT_TRUE(window.WritePcapngFile(pcapng));
            QStringList want;
            for (const ShownRecord &r : shown)
                want << (r.cells[1].toString() + QLatin1Char('\t') + r.cells[2].toString() + QStringLiteral("\t0x")
                         + r.cells[3].toString())
                            .toLower()
                            .replace(QLatin1Char('-'), QLatin1Char(':'));
            for (const QString &file : {pcap, pcapng}) {
                QProcess tshark;
                tshark.start(QStringLiteral("tshark"),
                             {"-r", file, "-T", "fields", "-e", "eth.dst", "-e", "eth.src", "-e", "eth.type"});
                ASSERT_TRUE(tshark.waitForFinished(jx::test::HangBound()));
                ASSERT_EQ(tshark.exitCode(), 0) << tshark.readAllStandardError().toStdString();
                const QStringList got =
                    QString::fromLatin1(tshark.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                EXPECT_EQ(got, want) << file.toStdString();
                QProcess capinfos;
                capinfos.start(QStringLiteral("capinfos"), {"-c", "-M", file});
                ASSERT_TRUE(capinfos.waitForFinished(jx::test::HangBound()));
                EXPECT_TRUE(QString::fromLatin1(capinfos.readAllStandardOutput())
                                .contains(QRegularExpression(
                                    QStringLiteral("Number of packets:\\s+%1\\b").arg(shown.size()))))
                    << file.toStdString();
            }
        });

TEST_F(SimMIICapture, MiiChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kMIIRow);
}

} // namespace
} // namespace pawindow_simmii_test
