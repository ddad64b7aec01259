// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer switches to LIN in its protocol settings dialog (the LIN page confirmed with 19200
// bit/s), then captures the LIN capture words the analyser serves; the window's table holds the
// frame and error records the words encode, in order, between the start and stop markers.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace pawindow_simlin_test {
namespace {

namespace RL = RuntimeLibraryLoader;
namespace B = PAParamBlock;

constexpr uint32_t kI2C = 2240, kLIN = 2320;

struct Folders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

struct Shown
{
    uint64_t time;
    QList<QVariant> cells;
};

void linShownOf(const PAReportRecord &r, std::vector<Shown> &out)
{
    Shown s{r.m_u64Time, {}};
    for (const QVariant &c : r.m_cells)
        s.cells.append(c);
    out.push_back(s);
}

// What the LIN module makes of the words in one go, with the window's parameter block.
std::vector<Shown> linDecodedAlone(const lintest::BusWords &bus, const uint8_t *param)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(kLIN), 1);
    EXPECT_TRUE(session.SetParamBlock(param));
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    std::vector<uint8_t> bytes(bus.Data(), bus.Data() + bus.Length());
    session.RunProtocolDecode(bytes.data(), int64_t(bytes.size()), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Shown> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        linShownOf(*list.GetAt(i), out);
    return out;
}

class SimLINCapture : public ::testing::Test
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
        ASSERT_TRUE(RegisterLINModule());
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2C);
        PAUnregisterProtocolModule(kLIN);
        folders.TearDown();
    }

    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

TEST_F(SimLINCapture, LinChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    using lintest::LinChecksum;
    using lintest::LinPid;
    lintest::BusWords bus;
    bus.periods = 3;
    bus.Break().Byte(0x55).Byte(0x7C).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);
    bus.Break().Byte(0x55).Byte(0x7C, 2).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);
    bus.Frame(LinPid(0x11), {0x20, 0x21, 0x22}, LinChecksum(LinPid(0x11), {0x20, 0x21, 0x22}, true));
    bus.Break().Byte(0x55).Byte(0x85).Byte(0x01).Status(3);
    bus.Frame(LinPid(0x05), {1, 2, 3, 4, 5, 6, 7, 8}, 0x5A);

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
    window->BuildSettingsSet({{kI2C, "I2C"}, {kLIN, "LIN"}});

    // The user picks LIN, sets 19200 bit/s on its page and confirms.
    bool pageShown = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_TRUE(list);
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toUInt() == kLIN)
                list->setCurrentRow(r);
        QWidget *page = d.findChild<QWidget *>("cLINSetDlg");
        pageShown = page != nullptr;
        if (page)
            if (auto *rates = page->findChild<QComboBox *>("m_DataRateCombo"))
                rates->setCurrentText(QStringLiteral("19200"));
        QTest::mouseClick(d.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    window->onProtocolSetting();
    ASSERT_TRUE(pageShown) << "the LIN module's settings page is not shown";
    ASSERT_EQ(window->ProtocolId(), int(kLIN));
    ASSERT_EQ(window->Session()->ProtocolId(), kLIN);
    uint8_t *param = window->Session()->GetParamData();
    EXPECT_EQ(B::Get<int32_t>(param, LINParamBlock::kBitRate), 19200);
    EXPECT_EQ(B::Get<int64_t>(param, B::kSampleRate), 1000000);

    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    param[284] = 0;
    const std::vector<Shown> expected = linDecodedAlone(bus, param);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("3C (7C)"));
    EXPECT_EQ(expected[1].cells[4].toString(), QStringLiteral("[7c:Parity error]"));
    EXPECT_EQ(expected[3].cells[4].toString(), QStringLiteral("CheckSum error"));
    EXPECT_EQ(expected[4].cells[0].toString(), QStringLiteral("05 (85)"));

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return decodedCount() >= expected.size(); }, 60000))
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
                linShownOf(r, shown);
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
} // namespace pawindow_simlin_test
