// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer, switched to I2S in its protocol settings dialog; the analyser's I2S engine serves the
// capture words of a sample stream, the window captures them through the run time's read queue,
// the work file and the decode worker, and its table holds one record per sample word, in order,
// between the start and stop markers.
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "testing/EventLoopWait.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pawindow_simi2s_test {
namespace {

constexpr uint32_t kI2S = 2310;

class SimI2SCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimI2SCapture() : SimProtocolCapture(kI2S, &RegisterI2SModule, "I2S") {}
};

TEST_F(SimI2SCapture, TheDialogSelectsI2SAndTheTableShowsTheSampleWords)
{
    // Alternating Left and Right 16-bit words, then three of known values.
    i2stest::I2SStream stream;
    stream.Fill(24, 21);
    stream.Add(1, 0x1234).Add(0, 0x00AB).Add(1, 0x8000);
    const i2stest::BusWords bus = stream.Words();
    ASSERT_NO_FATAL_FAILURE(OpenWindowServing(bus.words));

    // The user picks I2S in the protocol settings dialog; its page is the module's own.
    const bool pageShown = ChooseModuleWithPage([this](QDialog &d) {
        ExpectListedUnderItsName(d);
        return d.findChild<QWidget *>("cI2SSetDlg") != nullptr && d.findChild<QWidget *>("m_CB_PCM") != nullptr;
    });
    EXPECT_TRUE(pageShown);
    ASSERT_EQ(window->Session()->ProtocolId(), kI2S);
    ASSERT_EQ(window->ProtocolId(), int(kI2S));

    // A real device (no demo capture) on USB 3, one run without repetition.
    ActAsRealDevice();
    const uint64_t period = 1000000000000ull / PAParamBlock::Get<uint64_t>(window->Session()->GetParamData(), 16);

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return DecodedCount() >= stream.samples.size(); }))
        << DecodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();

    QStringList markers;
    pasimtest::Records records;
    TableRows(records, markers);
    std::vector<std::pair<int, QString>> shown;
    std::vector<uint64_t> times;
    for (const pasimtest::ShownRecord &r : records) {
        shown.emplace_back(r.cells[0].toInt(), r.cells[1].toString());
        times.push_back(r.time);
    }
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), stream.samples.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].first, stream.samples[k].channel) << k;
        EXPECT_EQ(shown[k].second, QString::asprintf("%04x", stream.samples[k].value)) << k;
        if (k > 0) {
            // Each word's record is 16 bit clocks of 4 sample periods after the one before.
            EXPECT_EQ(times[k] - times[k - 1], 16 * 4 * period) << k;
        }
    }
    EXPECT_EQ(shown.back(), std::make_pair(1, QStringLiteral("8000")));
    // The status column shows the channel names.
    PADataModel *model = window->DataModel(0);
    const QModelIndex last = model->index(model->rowCount() - 2, 1);
    EXPECT_EQ(model->data(last, Qt::DisplayRole).toString(), QStringLiteral("Left"));
}

} // namespace
} // namespace pawindow_simi2s_test
