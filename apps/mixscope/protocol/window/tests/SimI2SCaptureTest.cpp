// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer, switched to I2S in its protocol settings dialog; the analyser's I2S engine serves the
// capture words of a sample stream, the window captures them through the run time's read queue,
// the work file and the decode worker, and its table holds one record per sample word, in order,
// between the start and stop markers.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/settings/RQT_PAProtocolDlg.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QApplication>
#include <QListWidget>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pawindow_simi2s_test {
namespace {

namespace RL = RuntimeLibraryLoader;

constexpr uint32_t kI2C = 2240, kI2S = 2310;

struct Folders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

class SimI2SCapture : public ::testing::Test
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
        ASSERT_TRUE(RegisterI2SModule());
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2S);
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

TEST_F(SimI2SCapture, TheDialogSelectsI2SAndTheTableShowsTheSampleWords)
{
    // Alternating Left and Right 16-bit words, then three of known values.
    i2stest::I2SStream stream;
    stream.Fill(24, 21);
    stream.Add(1, 0x1234).Add(0, 0x00AB).Add(1, 0x8000);
    const i2stest::BusWords bus = stream.Words();

    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    {
        auto lock = dev->captureLock();
        dev->capture().setProtocolPattern([words = bus.words](int64_t i) {
            return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u;
        });
    }
    ASSERT_TRUE(RL::load());
    window = std::make_unique<PASubWindow>(&host);
    ASSERT_TRUE(window->SetupProtocol(0, int(kI2C)));
    window->SetModel();
    window->resize(900, 700);
    window->show();
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
    window->BuildSettingsSet({{kI2C, "I2C"}, {kI2S, "I2S"}});

    // The user picks I2S in the protocol settings dialog; its page is the module's own.
    bool pageShown = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_TRUE(list);
        int row = -1;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toUInt() == kI2S)
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->item(row)->text(), QStringLiteral("I2S"));
        list->setCurrentRow(row);
        pageShown = d.findChild<QWidget *>("cI2SSetDlg") != nullptr && d.findChild<QWidget *>("m_CB_PCM") != nullptr;
        QTest::mouseClick(d.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    window->onProtocolSetting();
    EXPECT_TRUE(pageShown);
    ASSERT_EQ(window->Session()->ProtocolId(), kI2S);
    ASSERT_EQ(window->ProtocolId(), int(kI2S));

    // A real device (no demo capture) on USB 3, one run without repetition.
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;
    const uint64_t period = 1000000000000ull / PAParamBlock::Get<uint64_t>(window->Session()->GetParamData(), 16);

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
    ASSERT_TRUE(WaitUntil([&] { return decodedCount() >= stream.samples.size(); }))
        << decodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();

    QStringList markers;
    std::vector<std::pair<int, QString>> shown;
    std::vector<uint64_t> times;
    {
        QMutexLocker lock(model->TableLock());
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i) {
            const PAReportRecord &r = *model->Store()->GetAt(i);
            if (r.m_u64Time == PAReportRecord::kNoTime) {
                markers << r.m_cells[0].toString();
            } else {
                shown.emplace_back(r.m_cells[0].toInt(), r.m_cells[1].toString());
                times.push_back(r.m_u64Time);
            }
        }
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
    const QModelIndex last = model->index(model->rowCount() - 2, 1);
    EXPECT_EQ(model->data(last, Qt::DisplayRole).toString(), QStringLiteral("Left"));
}

} // namespace
} // namespace pawindow_simi2s_test
