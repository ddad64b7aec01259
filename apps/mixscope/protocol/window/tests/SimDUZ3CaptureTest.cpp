// End to end in one process: a protocol-analyser window on a simulated analyser switches to DUZ3
// in its protocol settings dialog (the DUZ3 page shown and confirmed, the DUZ3 filter widget in
// the filter panel), then captures the DUZ3 capture words the analyser serves: a VID packet, an
// acknowledgement, a register write, a telemetry stream of two regulators and a global command.
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/tests/DUZ3BusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simduz3_test {
namespace {

using pasimtest::ShownRecord;
namespace P = DUZ3ParamBlock;

class SimDUZ3Capture : public pasimtest::SimProtocolCapture
{
protected:
    SimDUZ3Capture() : SimProtocolCapture(P::kProtocolId, &RegisterDuz3Module, "DUZ3") {}
};

TEST_F(SimDUZ3Capture, Duz3ChosenInTheProtocolDialogShowsThePacketsTheAnalyserServes)
{
    duz3test::BusWords bus = duz3test::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cDUZ3SetDlg", "DUZ3FilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(expected[0].cells[1].toInt(), 8);                                   // VID
    EXPECT_EQ(expected[0].cells[4].toString(), QStringLiteral("064"));
    EXPECT_EQ(expected[1].cells[7].toInt(), 21);                                  // COMP ACK (1)
    EXPECT_EQ(expected[2].cells[5].toString(), QStringLiteral("Reg. Offset (22)"));
    EXPECT_EQ(expected[6].cells[10].toString(), QStringLiteral("Completed Telemetry Stream"));
    EXPECT_EQ(expected[7].cells[10].toString(), QStringLiteral("Enable CRC Verification"));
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
    window->grab().save(folder + QStringLiteral("/duz3_window.png"));
}

} // namespace
} // namespace pawindow_simduz3_test
