// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer switches to MIPI I3C in its protocol settings dialog (the I3C page shown), then captures
// the I3C capture words the analyser serves; the window's table holds the records the words
// encode, in order, between the start and stop markers, and a click on a record shows its
// detail text.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CSetDlg.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace pawindow_simi3c_test {
namespace {

namespace RL = RuntimeLibraryLoader;

constexpr uint32_t kI2C = 2240, kI3C = 2460;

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

void i3cShownOf(const PAReportRecord &r, std::vector<Shown> &out)
{
    Shown s{r.m_u64Time, {}};
    for (const QVariant &c : r.m_cells)
        s.cells.append(c);
    out.push_back(s);
}

// What the I3C module makes of the words in one go, with the window's parameter block.
std::vector<Shown> i3cDecodedAlone(const i3ctest::BusWords &bus, const uint8_t *param)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(kI3C), 1);
    EXPECT_TRUE(session.SetParamBlock(param));
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    std::vector<uint8_t> bytes(bus.Data(), bus.Data() + bus.Length());
    session.RunProtocolDecode(bytes.data(), int64_t(bytes.size()), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<Shown> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        i3cShownOf(*list.GetAt(i), out);
    return out;
}

class SimI3CCapture : public ::testing::Test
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
        I3CChooseColumnList(false);
        ASSERT_TRUE(RegisterI2CModule());
        ASSERT_TRUE(RegisterI3CModule());
    }
    void TearDown() override
    {
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2C);
        PAUnregisterProtocolModule(kI3C);
        I3CChooseColumnList(false);
        folders.TearDown();
    }

    Folders folders;
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

// The text a table shows in a cell.
QString i3cCellText(QAbstractItemModel *m, int row, int column)
{
    return m->index(row, column).data(Qt::DisplayRole).toString();
}

TEST_F(SimI3CCapture, I3CChosenInTheProtocolDialogShowsTheFramesTheAnalyserServesAndTheirDetail)
{
    // A broadcast RSTDAA, a GETPID with its six-byte reply from 50h, a private write to 50h.
    i3ctest::BusWords bus;
    bus.periods = 3;
    bus.Start().Addr(0xFC).Wr(0x06).Stop();
    bus.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA1);
    for (uint8_t b : {1, 2, 3, 4, 5, 6})
        bus.Group(b, false);
    bus.Stop();
    bus.Start().Addr(0xA0).Wr({0x11, 0x22}).Stop();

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
    window->resize(1200, 700);
    window->show();
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
    window->BuildSettingsSet({{kI2C, "I2C"}, {kI3C, "I3C"}});

    // The user picks I3C, sees its page and confirms.
    bool pageShown = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_TRUE(list);
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toUInt() == kI3C)
                list->setCurrentRow(r);
        pageShown = d.findChild<I3CSetDlg *>() != nullptr;
        QTest::mouseClick(d.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    window->onProtocolSetting();
    ASSERT_TRUE(pageShown) << "the I3C module's settings page is not shown";
    ASSERT_EQ(window->ProtocolId(), int(kI3C));
    ASSERT_EQ(window->Session()->ProtocolId(), kI3C);

    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    uint8_t *param = window->Session()->GetParamData();
    param[284] = 0;
    const std::vector<Shown> expected = i3cDecodedAlone(bus, param);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(I3CRecordTypeName(expected[0].cells[1].toInt()), QStringLiteral("RSTDAA(06)"));
    EXPECT_EQ(I3CRecordTypeName(expected[1].cells[1].toInt()), QStringLiteral("GETPID(8D)"));
    EXPECT_EQ(expected[2].cells[6].toString(), QStringLiteral("01 02 03 04 05 06 "));
    EXPECT_EQ(expected[3].cells[6].toString(), QStringLiteral("11 22 "));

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
                i3cShownOf(r, shown);
        }
    }
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    // The table shows them by the module's names, between the two markers.
    QAbstractItemModel *table = window->Ui()->tableView->model();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(i3cCellText(table, 0, 1), QStringLiteral("*** Capture Started"));
    EXPECT_EQ(i3cCellText(table, 5, 1), QStringLiteral("*** Capture Stopped"));
    EXPECT_EQ(i3cCellText(table, 1, 1), QStringLiteral("Broadcast"));
    EXPECT_EQ(i3cCellText(table, 1, 2), QStringLiteral("RSTDAA(06)"));
    EXPECT_EQ(i3cCellText(table, 3, 4), QStringLiteral("50h"));
    EXPECT_EQ(i3cCellText(table, 4, 1), QStringLiteral("Private"));

    // A click on the RSTDAA record shows its detail text.
    window->on_tableView_clicked(table->index(1, 1));
    const QString detail = window->Ui()->detialEdit->toPlainText();
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Broadcast - RSTDAA"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Reset Dynamic Address Assignment"))) << detail.toStdString();
}

} // namespace
} // namespace pawindow_simi3c_test
