// Monitor mode through the window on the stand-in run time: the window sets its monitor page up
// from the mode settings (the memory limit of 50 % halves the memory the worker reads), the
// page shows while the device captures, its Stop ends the wait, the device memory is read and
// decoded afterwards, and the window's table shows the records the words in the memory encode.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPAMonitor.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace pawindow_monitor_test {
namespace {

using namespace pacapture_test;
namespace MS = PAModeSettings;

std::vector<uint8_t> fwInfo(uint32_t amountUnits, bool complete)
{
    std::vector<uint8_t> fw(1024, 0);
    const uint32_t tag = 0x96946217u;
    for (int i = 0; i < 8; ++i)
        std::memcpy(fw.data() + 4 * i, &tag, 4);
    std::memcpy(fw.data() + 40, &amountUnits, 4);
    const uint16_t write = 77;
    std::memcpy(fw.data() + 44, &write, 2);
    fw[48] = complete ? 1 : 0;
    return fw;
}

// The cells of the records the I2C module makes of the words when it decodes them in one go.
std::vector<QList<QVariant>> decodedAlone(const i2ctest::BusWords &bus)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(2240), 1);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    std::vector<uint8_t> bytes(bus.Data(), bus.Data() + bus.Length());
    session.RunProtocolDecode(bytes.data(), int64_t(bytes.size()), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<QList<QVariant>> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        QList<QVariant> cells;
        for (const QVariant &c : list.GetAt(i)->m_cells)
            cells.append(c);
        out.push_back(cells);
    }
    return out;
}

class MonitorWindow : public StandInWorld
{
protected:
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
};

TEST_F(MonitorWindow, TheRecordsOfTheWordsInTheDeviceMemoryShowAfterTheStop)
{
    ASSERT_TRUE(RegisterI2CModule());
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const auto expected = decodedAlone(bus);
    ASSERT_GE(expected.size(), 3u);
    const std::vector<uint8_t> memory(reinterpret_cast<const uint8_t *>(bus.words.data()),
                                      reinterpret_cast<const uint8_t *>(bus.words.data() + bus.words.size()));
    // A device of 4 MiB, capturing and not yet complete.
    const int32_t mib[64] = {4};
    standIn.setBytes("paGetInfo", 8, mib, sizeof mib);
    standIn.setResult("paGetInfo", 8, 1);
    const auto running = fwInfo(0, false);
    standIn.setBytes("laReadFWInfo", 0, running.data(), int32_t(running.size()));
    standIn.queueBytes("laRead", 0, memory.data(), int32_t(memory.size()));

    auto window = std::make_unique<PASubWindow>(&host);
    ASSERT_TRUE(window->SetupProtocol(0, 2240));
    window->SetModel();
    window->show();
    window->SetDeviceSlot(0, 0);
    window->SetSerialNumber(0, QStringLiteral("STANDIN-1"));
    window->SetUsbGeneration(3);
    uint8_t *block = window->Session()->GetParamData();
    ASSERT_NE(block, nullptr);
    MS::SetInt(block, MS::kMTWaitMode, 0);
    MS::SetFlag(block, MS::kMTDeviceRamLimit, true);
    MS::SetInt(block, MS::kMTDeviceRamPercent, 50);
    window->SetOperatingMode(MS::kMonitor);

    window->onCaptureStart();
    cPAMonitor *page = window->MonitorPage();
    ASSERT_TRUE(WaitUntil([&] { return page->isVisible() && page->Status() == 2; }));
    EXPECT_EQ(page->MemoryMiB(), 2);   // 50 % of 4 MiB
    EXPECT_EQ(page->DeviceMemoryBytes(), 4 * 1048576);
    EXPECT_EQ(cPAMonitor::StatusText(page->Status()), "Capturing...");
    EXPECT_TRUE(WaitUntil([&] {
        const auto calls = standIn.calls();
        return std::find(calls.begin(), calls.end(), "laSetTrigPos(0,2,99,0)") != calls.end();
    }));

    // The device completes once the wait has ended; the memory holds the words.
    const auto done = fwInfo(uint32_t((memory.size() + 63) / 64), true);
    standIn.setBytes("laReadFWInfo", 0, done.data(), int32_t(done.size()));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("m_btnStop")), Qt::LeftButton);
    ASSERT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(page->isVisible());

    PADataModel *model = window->DataModel(0);
    ASSERT_TRUE(WaitUntil([&] {
        QMutexLocker lock(model->TableLock());
        uint64_t n = 0;
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i)
            n += model->Store()->GetAt(i)->m_u64Time != PAReportRecord::kNoTime;
        return n >= expected.size();
    }));
    window->UpdateDataModelUI();
    EXPECT_EQ(window->MarkerRows().front(), "Capture Started");
    EXPECT_EQ(window->MarkerRows().back(), "Capture Stopped");
    std::vector<QList<QVariant>> shown;
    {
        QMutexLocker lock(model->TableLock());
        for (uint64_t i = 0; i < model->Store()->GetCount(); ++i) {
            const PAReportRecord &r = *model->Store()->GetAt(i);
            if (r.m_u64Time == PAReportRecord::kNoTime)
                continue;
            QList<QVariant> cells;
            for (const QVariant &c : r.m_cells)
                cells.append(c);
            shown.push_back(cells);
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_GT(model->rowCount(), int(expected.size()));
    window.reset();
}

} // namespace
} // namespace pawindow_monitor_test
