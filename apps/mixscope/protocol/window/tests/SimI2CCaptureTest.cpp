// End to end in one process: I2C capture words served by a simulated protocol analyser behind
// the USB layer, captured in analyser mode by a protocol-analyser window through the run
// time's read queue, the work file and the decode worker; the window's table holds the records
// the words encode, in order, between the start and stop markers; with the waveform included
// the window's waveform area holds the channel levels the words carry, and "Convert to LA" is
// offered.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/cI2CFilter.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "core/settings/EnvProperties.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "common/triggers/RoundSampleRate.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTextBrowser>
#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace pawindow_simi2c_test {
namespace {

namespace RL = RuntimeLibraryLoader;

constexpr uint32_t kI2C = 2240;

struct Folders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

// A record as the table shows it: its time and cells.
struct Shown
{
    uint64_t time;
    QList<QVariant> cells;
};

void shownOf(const PAReportRecord &r, std::vector<Shown> &out)
{
    Shown s{r.m_u64Time, {}};
    for (const QVariant &c : r.m_cells)
        s.cells.append(c);
    out.push_back(s);
}

// The decoded records and the marker rows of table 0, in order.
void tableOf(PASubWindow &window, std::vector<Shown> &shown, QStringList &markers)
{
    PADataModel *model = window.DataModel(0);
    QMutexLocker lock(model->TableLock());
    for (uint64_t i = 0; i < model->Store()->GetCount(); ++i) {
        const PAReportRecord &r = *model->Store()->GetAt(i);
        if (r.m_u64Time == PAReportRecord::kNoTime)
            markers << r.m_cells[0].toString();
        else
            shownOf(r, shown);
    }
}

// What the I2C module makes of the words when it decodes them in one go.
std::vector<Shown> decodedAlone(const i2ctest::BusWords &bus)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(kI2C), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    std::vector<uint8_t> bytes(bus.Data(), bus.Data() + bus.Length());
    session.RunProtocolDecode(bytes.data(), int64_t(bytes.size()), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Shown> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        shownOf(*list.GetAt(i), out);
    return out;
}

class SimI2CCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.SetUp();
        folders.useDocumentFolder();
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        ASSERT_TRUE(RegisterI2CModule());
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2C);
        folders.TearDown();
    }

    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

// The program's protocol analyser (model 403) whose I2C engine delivers the words from each run
// on, then an idle bus; silent, it passes nothing on to the PC at all.
std::shared_ptr<sim::SimAnalyser> PlugI2CAnalyser(SimBench &bench, const std::vector<uint32_t> &words,
                                                  bool silent = false)
{
    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    auto lock = dev->captureLock();
    dev->capture().setProtocolPattern([words](int64_t i) {
        return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u;
    });
    dev->capture().setProtocolSilent(silent);
    return dev;
}

// That analyser and a window on it, connected as a real device (no demo capture) on USB 3.
void SimI2CCaptureStartWindow(SimBench &bench, std::unique_ptr<PASubWindow> &window,
                              TestSubWindowHost &host, const std::vector<uint32_t> &words, bool silent = false)
{
    PlugI2CAnalyser(bench, words, silent);
    ASSERT_TRUE(RL::load());
    window = std::make_unique<PASubWindow>(&host);
    ASSERT_TRUE(window->SetupProtocol(0, int(kI2C)));
    window->SetModel();
    window->resize(900, 700);
    window->show();
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;
}

TEST_F(SimI2CCapture, TheTableShowsTheRecordsTheWordsEncodeInOrder)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Start().Bytes({0xD0, 0x75}).Restart().Bytes({0xD1, 0x68}).Stop();
    bus.Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const std::vector<Shown> expected = decodedAlone(bus);
    ASSERT_GE(expected.size(), 5u);

    ASSERT_NO_FATAL_FAILURE(SimI2CCaptureStartWindow(bench, window, host, bus.words));

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    PADataModel *model = window->DataModel(0);
    auto decodedCount = [&] {
        QMutexLocker lock(model->TableLock());
        uint64_t n = 0;
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i)
            n += model->Store()->GetAt(i)->m_u64Time != PAReportRecord::kNoTime;
        return n;
    };
    // The records come while the capture runs; the last one may wait for the end of the data.
    ASSERT_TRUE(WaitUntil([&] { return decodedCount() + 1 >= expected.size(); }))
        << decodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();

    std::vector<Shown> shown;
    QStringList markers;
    tableOf(*window, shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }
    EXPECT_GE(model->rowCount(), int(expected.size()));
}

uint64_t decodedRecords(PASubWindow &window)
{
    std::vector<Shown> shown;
    QStringList markers;
    tableOf(window, shown, markers);
    return shown.size();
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
    ASSERT_NO_FATAL_FAILURE(SimI2CCaptureStartWindow(bench, window, host, bus.words));
    window->StartStatusTimer();

    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return decodedRecords(*window) >= 2; })) << decodedRecords(*window);
    bench.registry.unplug("sim:01");
    ASSERT_TRUE(WaitUntil([&] {
        window->OnStatusTimer();
        return window->DeviceSlot(0) == PASubWindow::kNoDevice;
    }));
    EXPECT_FALSE(window->IsCaptureRunning()) << "the lost analyser's capture is stopped";

    PlugI2CAnalyser(bench, bus.words);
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
    ASSERT_TRUE(WaitUntil([&] { return decodedRecords(*window) + 1 >= expected.size(); }))
        << decodedRecords(*window) << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();
    std::vector<Shown> shown;
    QStringList markers;
    tableOf(*window, shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    window->StopStatusTimer();
}

// An analyser whose engine passes nothing on: the user's Stop ends the capture, as it would
// with data, and the table holds the start and stop marks and no record of the bus.
TEST_F(SimI2CCapture, AStopEndsACaptureThatNothingReached)
{
    ASSERT_NO_FATAL_FAILURE(SimI2CCaptureStartWindow(bench, window, host, {}, true));
    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    window->onCaptureStopCheck();
    EXPECT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(window->HasCaptureWorker());
    std::vector<Shown> shown;
    QStringList markers;
    tableOf(*window, shown, markers);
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

    ASSERT_NO_FATAL_FAILURE(SimI2CCaptureStartWindow(bench, window, host, words));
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
    PADataModel *model = window->DataModel(0);
    auto records = [&] {
        QMutexLocker lock(model->TableLock());
        uint64_t n = 0;
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i)
            n += model->Store()->GetAt(i)->m_u64Time != PAReportRecord::kNoTime;
        return n;
    };
    // The legend and the first two frames; the last one may wait for the end of the data.
    ASSERT_TRUE(WaitUntil([&] { return records() >= 3; })) << records();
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
