// End to end in one process: a protocol-analyser window on a simulated analyser switches to MIPI
// SPMI in its protocol settings dialog (the SPMI page shown and confirmed, the SPMI filter widget
// in the filter panel), then captures the SPMI capture words the analyser serves: a register
// write and read, an extended register write, a register 0 write and a reset without
// acknowledge.
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/tests/SPMIBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simspmi_test {
namespace {

using pasimtest::ShownRecord;
namespace P = SPMIParamBlock;

class SimSPMICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSPMICapture() : SimProtocolCapture(P::kProtocolId, &RegisterSpmiModule, "SPMI") {}
};

TEST_F(SimSPMICapture, SpmiChosenInTheProtocolDialogShowsTheSequencesTheAnalyserServes)
{
    spmitest::BusWords bus = spmitest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cSPMISetDlg", "cSPMIFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("MPL0"));
    EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("RW"));
    EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("SA(3)"));
    EXPECT_EQ(expected[2].cells[0].toString(), QStringLiteral("SA(7)"));
    EXPECT_EQ(expected[2].cells[4].toString(), QStringLiteral("1(2)"));
    EXPECT_EQ(expected[3].cells[1].toString(), QStringLiteral("R0W"));
    EXPECT_EQ(expected[4].cells[6].toString(), QStringLiteral("NACK"));
    EXPECT_EQ(expected[4].flags, 0);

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
    window->grab().save(folder + QStringLiteral("/spmi_window.png"));
}

} // namespace
} // namespace pawindow_simspmi_test
