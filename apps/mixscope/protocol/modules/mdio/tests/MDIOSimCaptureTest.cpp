// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer; MDIO is chosen in the window's protocol settings dialog, the analyser's MDIO engine
// serves capture words, and the window's table shows the records the words encode, in order,
// between the start and stop markers.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/cMDIOSetDlg.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgRegistration.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QApplication>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace mdiosimtest {
namespace {

namespace RL = RuntimeLibraryLoader;

constexpr uint32_t kI2C = 2240, kMDIO = 2330;

struct Folders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

// The cells the table shows: ST, OP, PHY, register or device, data or address, error.
struct Shown
{
    uint64_t time;
    QStringList cells;
    bool operator==(const Shown &o) const { return time == o.time && cells == o.cells; }
};

std::ostream &operator<<(std::ostream &o, const Shown &s)
{
    return o << s.time << " " << s.cells.join('|').toStdString();
}

Shown shownOf(const PAReportRecord &r)
{
    Shown s{r.m_u64Time, {}};
    for (int i = 0; i < 6; ++i)
        s.cells << (i == 2 && r.m_cells[2].isValid() ? QString::asprintf("%02X", r.m_cells[2].toUInt())
                                                     : r.m_cells[i].toString());
    return s;
}

class MDIOSimCapture : public ::testing::Test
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
        ASSERT_TRUE(RegisterMDIOModule());
        RegisterPAProtocolDlg();
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2C);
        PAUnregisterProtocolModule(kMDIO);
        folders.TearDown();
    }

    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

TEST_F(MDIOSimCapture, ChosenInTheDialogTheWindowShowsTheFramesTheEngineServes)
{
    mdiotest::BusWords bus;
    bus.periods = 3;
    bus.Clause22(2, 1, 2, 0x0141).Clause45(0, 3, 1, 0x0007).Clause45(3, 3, 1, 0x2040);
    bus.Clause45(0, 0, 3, 0x0100).Clause22(1, 0x1F, 0x10, 0xBEEF);
    bus.TaErrorFrame(mdiotest::MdioFrame{});
    bus.Clause45(2, 2, 7, 0x0042);
    const std::vector<uint32_t> words = bus.words;

    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    {
        auto lock = dev->captureLock();
        dev->capture().setProtocolPattern([words](int64_t i) {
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
    window->BuildSettingsSet({{kI2C, "I2C"}, {kMDIO, "MDIO"}});

    // The user picks MDIO in the protocol settings dialog: its own page shows; OK.
    bool pageShown = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_NE(list, nullptr);
        int row = -1;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toUInt() == kMDIO)
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->item(row)->text(), QStringLiteral("MDIO"));
        list->setCurrentRow(row);
        pageShown = d.findChild<cMDIOSetDlg *>() != nullptr;
        QTest::mouseClick(d.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    window->onProtocolSetting();
    EXPECT_TRUE(pageShown);
    ASSERT_EQ(window->ProtocolId(), int(kMDIO));
    ASSERT_EQ(window->Session()->ProtocolId(), kMDIO);

    // What the module makes of the words decoded in one go, at the window's rate.
    std::vector<Shown> expected;
    {
        PAProtocolSession alone;
        ASSERT_EQ(alone.Create(kMDIO), 1);
        std::memcpy(alone.GetParamData() + 16, window->Session()->GetParamData() + 16, 8);
        QMutex lock;
        jXListRAM<PAReportRecord> list;
        alone.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
        alone.RunProtocolDecode(bus.Data(), bus.Length(), 3);
        alone.RunProtocolDecode(nullptr, 0, 0);
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            expected.push_back(shownOf(*list.GetAt(i)));
    }
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(expected[1].cells, (QStringList{"Clause 45", "Address", "03", "PMD/PMA(01)", "PMA/PMD control 2(0007)", ""}));
    EXPECT_EQ(expected[5].cells, (QStringList{"Clause 22", "Read", "", "", "", "TA"}));

    // A real device (no demo capture) on USB 3, one run without repetition.
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;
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
    ASSERT_TRUE(WaitUntil([&] { return decodedCount() >= expected.size(); }))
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
                shown.push_back(shownOf(r));
        }
    }
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    EXPECT_EQ(shown, expected);
    EXPECT_GE(model->rowCount(), int(expected.size()));
    // The table shows the module's columns.
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("REGADDR/DEVTYPE"));
}

} // namespace
} // namespace mdiosimtest
