// End to end in one process: I2C capture words served by a simulated protocol analyser behind
// the USB layer, captured in analyser mode by a protocol-analyser window through the run
// time's read queue, the work file and the decode worker; the window's table holds the records
// the words encode, in order, between the start and stop markers; with the waveform included
// the window's waveform area holds the channel levels the words carry, and "Convert to LA" is
// offered.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "core/settings/EnvProperties.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/data/CaptureLists.h"
#include "testing/EventLoopWait.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTextBrowser>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simi2c_test {
namespace {

using pasimtest::ShownRecord;
using Shown = ShownRecord;

constexpr uint32_t kI2C = pasimtest::kI2CProtocol;

// What the I2C module makes of the words when it decodes them in one go.
std::vector<Shown> decodedAlone(const i2ctest::BusWords &bus)
{
    return pasimtest::DecodedAlone(kI2C, nullptr, bus.words);
}

class SimI2CCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimI2CCapture() : SimProtocolCapture(kI2C, &RegisterI2CModule, "I2C") {}

    // The analyser serving words and a window on it, connected as a real device (no demo
    // capture) on USB 3.
    void StartWindow(const std::vector<uint32_t> &words, bool silent = false)
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindowOn(words, silent));
        ActAsRealDevice();
    }
};

TEST_F(SimI2CCapture, TheTableShowsTheRecordsTheWordsEncodeInOrder)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Start().Bytes({0xD0, 0x75}).Restart().Bytes({0xD1, 0x68}).Stop();
    bus.Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const std::vector<Shown> expected = decodedAlone(bus);
    ASSERT_GE(expected.size(), 5u);

    ASSERT_NO_FATAL_FAILURE(StartWindow(bus.words));

    // The records come while the capture runs; the last one may wait for the end of the data.
    ASSERT_NO_FATAL_FAILURE(CapturesAsExpected(expected, expected.size() - 1));
    EXPECT_GE(window->DataModel(0)->rowCount(), int(expected.size()));
}

// The analyser is pulled out in the middle of a capture and plugged back: the window takes it
// again with a module made afresh, its tables, filter pane and detail now built on that module
// before anything is painted: the last capture's rows show with their detail, a filter set in
// the pane reaches the new module, and the next capture decodes into the tables.
TEST_F(SimI2CCapture, AnAnalyserPluggedBackAfterALossDuringACaptureCapturesAgain)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const std::vector<Shown> expected = decodedAlone(bus);
    ASSERT_GE(expected.size(), 3u);
    ASSERT_TRUE(SetEnvSettingValue(10, 1));   // reconnect automatically
    ASSERT_NO_FATAL_FAILURE(StartWindow(bus.words));
    window->StartStatusTimer();

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return DecodedCount() >= 2; })) << DecodedCount();
    bench.registry.unplug("sim:01");
    ASSERT_TRUE(WaitUntil([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) == PASubWindow::kNoDevice;
    }));
    EXPECT_FALSE(window->IsCaptureRunning()) << "the lost analyser's capture is stopped";

    PlugAnalyserServing(bus.words);
    ASSERT_TRUE(WaitUntil([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) < PASubWindow::kNoDevice;
    }));
    // The first capture's rows, painted, their detail shown, and the filter pane's fields
    // refreshed from the module: all on the module made for the analyser that came back.
    window->UpdateDataModelUI();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->grab().isNull());
    QAbstractItemModel *table = window->Ui()->tableView->model();
    const int data = window->Session()->DetailColumn(false);
    int row = 0;
    while (row < table->rowCount() && table->index(row, data).data().toString().isEmpty())
        ++row;
    ASSERT_LT(row, table->rowCount()) << "a decoded frame of the first capture";
    window->on_tableView_clicked(table->index(row, data));
    EXPECT_TRUE(window->Ui()->detialEdit->toPlainText().contains(QStringLiteral("[Raw Data]")))
        << window->Ui()->detialEdit->toPlainText().toStdString();
    emit window->sig_FilterUpdate2UI();
    // A filter set in the pane goes to the new module's filter.
    ASSERT_NE(window->FilterWidget(0), nullptr);
    auto *address = window->FilterWidget(0)->findChild<QLineEdit *>(QStringLiteral("m_edAddrValue"));
    ASSERT_NE(address, nullptr);
    QTest::keyClicks(address, QStringLiteral("21"));
    window->on_m_FilterApply_clicked();
    uint8_t block[I2CFilterBlock::kSize] = {};
    ASSERT_EQ(window->Session()->GetFilterBlock(block, int(sizeof block), 0), int(sizeof block));
    EXPECT_EQ(block[cProtocolFilter::kOnOffset], 1);
    EXPECT_EQ(block[I2CFilterBlock::kAddr7On], 1);
    EXPECT_EQ(PAParamBlock::Get<uint32_t>(block, I2CFilterBlock::kAddr7), 0x21u);

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return DecodedCount() + 1 >= expected.size(); }))
        << DecodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();
    std::vector<Shown> shown;
    QStringList markers;
    TableRows(shown, markers);
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsExpected(shown, markers, expected));

    window->StopStatusTimer();
}

// An analyser whose engine passes nothing on: the user's Stop ends the capture, as it would
// with data, and the table holds the start and stop marks and no record of the bus.
TEST_F(SimI2CCapture, AStopEndsACaptureThatNothingReached)
{
    ASSERT_NO_FATAL_FAILURE(StartWindow({}, true));
    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    window->onCaptureStopCheck();
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(window->HasCaptureWorker());
    std::vector<Shown> shown;
    QStringList markers;
    TableRows(shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    // What the module makes of no words at all.
    const std::vector<Shown> expected = decodedAlone(i2ctest::BusWords());
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
}

// A sample of the waveform area: its time (ps) and the first sample byte (the levels).
struct WaveEntry
{
    uint64_t time;
    uint8_t levels;
    bool operator==(const WaveEntry &o) const { return time == o.time && levels == o.levels; }
};

std::ostream &operator<<(std::ostream &os, const WaveEntry &e)
{
    return os << "{" << e.time << " ps, " << int(e.levels) << "}";
}

struct WaveCase
{
    const char *name;
    int mode;   // the toolbar's include-waveform choice: 0 hidden, 1 all
};

class SimI2CWaveform : public SimI2CCapture, public ::testing::WithParamInterface<WaveCase>
{
};

TEST_P(SimI2CWaveform, TheCaptureLeavesTheWordsLevelsInTheWaveformArea)
{
    const WaveCase &wc = GetParam();
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99});
    // Bits 17-23 of a word carry the levels of the lines beside the protocol fields: word k
    // gets a level pattern that changes every other word.
    std::vector<uint32_t> words = bus.words;
    for (size_t k = 0; k < words.size(); ++k)
        words[k] |= uint32_t((k / 2) % 4 + 1) << 17;
    // The samples the words describe: a first one at 0, one at every change of the levels,
    // times in sample periods since the first word, and a closing one at the end of the words
    // (none when the last change is the last word).
    std::vector<std::pair<uint64_t, uint8_t>> changes;
    uint64_t periods = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0)
            periods += (words[k] >> 24) & 0x1F;
        const uint8_t v = uint8_t((words[k] >> 17) & 0x7F);
        if (changes.empty() || changes.back().second != v)
            changes.emplace_back(k == 0 ? 0 : periods, v);
    }
    if (periods > changes.back().first)
        changes.emplace_back(periods, changes.back().second);

    ASSERT_NO_FATAL_FAILURE(StartWindow(words));
    window->ToolBar()->SetWaveformMode(wc.mode, true, true);
    WaveformArea *area = window->Waveform();
    ASSERT_NE(area, nullptr);
    auto *convert = window->ToolBar()->findChild<QAbstractButton *>(QStringLiteral("bnCvtToLA"));
    ASSERT_NE(convert, nullptr);

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    // While the decode worker writes the lists the area draws its frozen picture.
    EXPECT_TRUE(area->IsDataBusy());
    EXPECT_FALSE(convert->isEnabled());
    // The legend and the first two frames; the last one may wait for the end of the data.
    ASSERT_TRUE(WaitUntil([&] { return DecodedCount() >= 3; })) << DecodedCount();
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->IsDataBusy()) << "the area reads its lists again";

    const CaptureLists *lists = area->GetCaptureLists();
    ASSERT_NE(lists, nullptr);
    if (wc.mode == 0) {
        EXPECT_EQ(lists->EntryCount(), 0u) << "no samples without the waveform";
        EXPECT_FALSE(convert->isEnabled());
        return;
    }
    const uint64_t rate = PAParamBlock::Get<uint64_t>(window->Session()->GetParamData(), PAParamBlock::kSampleRate);
    const uint64_t period = 1000000000000ull / uint64_t(jx::triggers::RoundSampleRate(int64_t(rate)));
    std::vector<WaveEntry> want, got;
    for (const auto &c : changes)
        want.push_back({c.first * period, c.second});
    for (uint64_t i = 0; i < lists->EntryCount(); ++i)
        got.push_back({lists->TimeStamp(i), lists->Sample(i)[0]});
    EXPECT_EQ(got, want);
    EXPECT_EQ(lists->m_u16SampleBytes, 4);
    // The overview of the capture is built for the view: one group for so few samples.
    EXPECT_EQ(area->GetCaptureSummary()->BlockCount(), 1u);
    EXPECT_TRUE(convert->isEnabled()) << "\"Convert to LA\" is offered once samples are there";
}

INSTANTIATE_TEST_SUITE_P(SimI2CCapture, SimI2CWaveform,
                         ::testing::Values(WaveCase{"WaveformShown", 1}, WaveCase{"WaveformHidden", 0}),
                         [](const ::testing::TestParamInfo<WaveCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pawindow_simi2c_test
