// End to end in one process: a protocol-analyser window on a simulated analyser switches to SVID
// in its protocol settings dialog (the SVID page shown and confirmed, the SVID filter widget in
// the filter panel), then captures the SVID capture words the analyser serves: a SetVID-fast, a
// PROTOCOL_ID read, a SetPS, a SetRegADR, a STATUS1 read without acknowledge and a SetWP.
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/tests/SVIDBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simsvid_test {
namespace {

using pasimtest::ShownRecord;
namespace P = SVIDParamBlock;

class SimSVIDCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSVIDCapture() : SimProtocolCapture(P::kProtocolId, &RegisterSvidModule, "SVID") {}
};

TEST_F(SimSVIDCapture, SvidChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    svidtest::BusWords bus = svidtest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cSVIDSetDlg", "SVIDFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("0"));
    EXPECT_EQ(expected[0].cells[1].toInt(), 9);   // SetVID-fast(01h)
    EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("1.000V (97h)"));
    EXPECT_EQ(expected[1].cells[3].toString(), QStringLiteral("VR12.0,IMVP7 (01h)"));
    EXPECT_EQ(expected[4].cells[4].toInt(), 1);   // NAK(1)
    EXPECT_EQ(expected[5].cells[2].toString(), QStringLiteral("WP3; Slew Rate: Slow; Alert# (2Bh)"));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(expected.size(), shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/svid_window.png"));
}

} // namespace
} // namespace pawindow_simsvid_test
