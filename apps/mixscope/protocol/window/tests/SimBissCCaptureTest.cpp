// End to end in one process: a protocol-analyser window on a simulated analyser switches to BiSS-C
// in its protocol settings dialog (the BiSS-C page shown and confirmed, the BiSS-C filter widget
// in the filter panel), then captures the BiSS-C cycles the analyser serves: a register write, a
// three-byte read, a broadcast and an addressed command and an access without data.
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/tests/BissCBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simbissc_test {
namespace {

using pasimtest::ShownRecord;
namespace P = BissCParamBlock;

class SimBissCCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimBissCCapture() : SimProtocolCapture(P::kProtocolId, &RegisterBissCModule, "BiSS-C") {}
};

TEST_F(SimBissCCapture, BissCChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    bissctest::BusWords bus = bissctest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cBissCSetDlg", "BissCFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[2].toUInt(), 0x12u);                               // the write's address
    EXPECT_EQ(expected[0].cells[3].toUInt(), 1u);                                  // Write
    EXPECT_EQ(expected[1].cells[4].toByteArray().mid(1, 3), QByteArray("\x11\x22\x33"));
    EXPECT_EQ(expected[2].cells[6].toString(), QStringLiteral("IDL = 12; Broadcast Command;"));
    EXPECT_EQ(expected[3].cells[6].toString(), QStringLiteral("IDL = 21; Addressed Command; IDA = 3C"));
    EXPECT_EQ(expected[4].cells[3].toUInt(), 3u);                                  // Non-implement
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
    window->grab().save(folder + QStringLiteral("/bissc_window.png"));
}

} // namespace
} // namespace pawindow_simbissc_test
