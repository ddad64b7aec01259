// End to end in one process: a protocol-analyser window on a simulated analyser switches to DALI
// in its protocol settings dialog (the DALI page shown and confirmed, the DALI filter widget in
// the filter panel), then captures the DALI words the analyser serves: a query and its answer, a
// group command, a broadcast query, a special command and a 24-bit frame.
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simdali_test {
namespace {

using pasimtest::ShownRecord;
namespace P = DALIParamBlock;

class SimDALICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimDALICapture() : SimProtocolCapture(P::kProtocolId, &RegisterDALIModule, "DALI") {}
};

TEST_F(SimDALICapture, DaliChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    dalitest::BusWords bus = dalitest::DemoCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cDALISetDlg", "DALIFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("160_QUERY ACTUAL LEVEL"));
    EXPECT_EQ(expected[1].cells[3].toString(), QStringLiteral("level = 254\n(0xFEh)"));
    EXPECT_EQ(expected[2].cells[1].toString(), QStringLiteral("Group (135)"));
    EXPECT_EQ(expected[3].cells[3].toString(), QStringLiteral("144_QUERY STATUS"));
    EXPECT_EQ(expected[4].cells[3].toString(), QStringLiteral("258_INITIALISE = 0(00h)"));
    EXPECT_EQ(expected[5].cells[3].toString(), QStringLiteral("DTR1 = 18, DTR0 = 52"));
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
    window->grab().save(folder + QStringLiteral("/dali_window.png"));
}

} // namespace
} // namespace pawindow_simdali_test
