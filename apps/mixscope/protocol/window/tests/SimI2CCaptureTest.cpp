// End to end in one process: I2C capture words served by a simulated protocol analyser behind
// the USB layer, captured in analyser mode by a protocol-analyser window through the run
// time's read queue, the work file and the decode worker; the window's table holds the records
// the words encode, in order, between the start and stop markers.
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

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

TEST_F(SimI2CCapture, TheTableShowsTheRecordsTheWordsEncodeInOrder)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Start().Bytes({0xD0, 0x75}).Restart().Bytes({0xD1, 0x68}).Stop();
    bus.Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const std::vector<Shown> expected = decodedAlone(bus);
    ASSERT_GE(expected.size(), 5u);

    // The program's protocol analyser (model 403); its I2C engine delivers the words, then an
    // idle bus.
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
    // A real device (no demo capture) on USB 3, one run without repetition.
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;

    window->onCaptureStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->IsCaptureRunning(); }, 60000));
    PADataModel *model = window->DataModel(0);
    auto decodedCount = [&] {
        QMutexLocker lock(model->TableLock());
        uint64_t n = 0;
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i)
            n += model->Store()->GetAt(i)->m_u64Time != PAReportRecord::kNoTime;
        return n;
    };
    // The records come while the capture runs; the last one may wait for the end of the data.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodedCount() + 1 >= expected.size(); }, 60000))
        << decodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();

    std::vector<Shown> shown;
    QStringList markers;
    {
        QMutexLocker lock(model->TableLock());
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i) {
            const PAReportRecord &r = *model->Store()->GetAt(i);
            if (r.m_u64Time == PAReportRecord::kNoTime)
                markers << r.m_cells[0].toString();
            else
                shownOf(r, shown);
        }
    }
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }
    EXPECT_GE(model->rowCount(), int(expected.size()));
}

} // namespace
} // namespace pawindow_simi2c_test
