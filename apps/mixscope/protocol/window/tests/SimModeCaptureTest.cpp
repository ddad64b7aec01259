// Logger mode end to end in one process: I2C capture words served by a simulated protocol
// analyser behind the USB layer stream into a logger part while the window's logger page shows;
// the page's Stop ends the capture with the part finished, its name in a marker row, the
// completion box and, on Yes, the file shown in the file manager. The part is read back by the
// independent Python reader: header, then the stream the words make.
#include "apps/mixscope/protocol/modes/cPALogger.h"
#include "apps/mixscope/protocol/modes/cPAMonitor.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "testing/ScriptedDesktop.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace pawindow_modes_test {
namespace {

namespace MS = PAModeSettings;

constexpr uint32_t kI2C = 2240;

struct DiskCase
{
    const char *name;
    uint64_t availableMiB;
    const char *stopMarker;
};

template <class Case>
class SimModeCapture : public pasimtest::SimProtocolCapture, public ::testing::WithParamInterface<Case>
{
protected:
    SimModeCapture() : SimProtocolCapture(kI2C, &RegisterI2CModule, "I2C") {}
    void TearDown() override
    {
        window.reset();
        PASetDiskSpaceQuery(nullptr);
        SimProtocolCapture::TearDown();
    }

    ScriptedDesktop desktopSeam;
};

using SimLoggerCapture = SimModeCapture<DiskCase>;

TEST_P(SimLoggerCapture, ThePageStopsTheCaptureAndTheFinishedPartIsOfferedInTheFileManager)
{
    const DiskCase &c = GetParam();
    PASetDiskSpaceQuery([&c](const QString &) {
        DiskSpace s;
        s.valid = true;
        s.totalBytes = uint64_t(500) << 30;
        s.freeBytes = s.availableBytes = c.availableMiB << 20;
        return s;
    });
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    ASSERT_NO_FATAL_FAILURE(OpenWindowOn(bus.words));
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    uint8_t *block = window->Session()->GetParamData();
    MS::SetFlag(block, MS::kLogProcessAfterStop, false);
    MS::SetInt(block, MS::kLogSplitSize, 0);
    window->SetOperatingMode(MS::kLogger);
    ASSERT_EQ(MS::OperatingMode(block), MS::kLogger);

    window->onCaptureStart();
    cPALogger *page = window->LoggerPage();
    ASSERT_TRUE(WaitUntil([&] { return page->isVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return page->FileSize() > page->HeaderAreaSize() + 4096; }));
    EXPECT_EQ(page->ShortName(), page->ProtocolName().section(QLatin1Char('.'), 0, 0));

    dialogs.answerNext(QMessageBox::Yes);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("m_btnStop")), Qt::LeftButton);
    ASSERT_FALSE(window->IsCaptureRunning());
    EXPECT_FALSE(page->isVisible());

    // The name the completion showed: the page has formed a fresh one for the project name since.
    ASSERT_EQ(desktopSeam.shownInFolder().size(), 1);
    const QString name = desktopSeam.shownInFolder().front();
    ASSERT_TRUE(QFile::exists(name)) << name.toStdString() << " among "
                                     << QDir(QFileInfo(name).path()).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_TRUE(QDir(QFileInfo(name).path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_EQ(window->MarkerRows(), (QStringList{"Capture Started", "File: " + name, c.stopMarker}));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().back().title, "Log completed");
    EXPECT_EQ(dialogs.shown().back().text, "File name:\n" + name + "\n Show the file in folder ?");
    EXPECT_TRUE(window->GetFileName().endsWith(QStringLiteral(".MSW")));

    const jxtest::PythonRun run =
        jxtest::RunPythonScript("apps/mixscope/protocol/modes/tests/read_logger_part.py", {"auto", name});
    ASSERT_TRUE(run.ok()) << run;
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(f["p0_mark"], 5894);
    EXPECT_EQ(f["p0_protocol"], int64_t(kI2C));
    EXPECT_EQ(f["p0_file_size"], f["p0_length"]);
    // The stream starts with the words the analyser was given.
    QFile part(name);
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QByteArray all = part.readAll();
    const QByteArray data = all.mid(int(f["p0_prefix"]) + 160);
    ASSERT_GE(data.size(), int(bus.words.size() * 4));
    EXPECT_EQ(std::memcmp(data.constData(), bus.words.data(), bus.words.size() * 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Disk, SimLoggerCapture,
                         ::testing::Values(DiskCase{"Room", 200000, "Capture Stopped"},
                                           DiskCase{"Under100MiB", 100, "Disk space less then 100MB"}),
                         [](const ::testing::TestParamInfo<DiskCase> &i) { return std::string(i.param.name); });


// Monitor mode: the analyser captures into its own memory while the monitor page shows the fill;
// once the memory is full the page closes, the memory is read out and the window lists the
// records of the words the memory held, the first of them the bus's first frame.
struct MonitorCase
{
    const char *name;
    int waitMode;   // 0 wait for stop, 1 wait for trigger
};

using SimMonitorCapture = SimModeCapture<MonitorCase>;

TEST_P(SimMonitorCapture, TheMemoryIsReadOutAfterItFilledAndItsRecordsAreListed)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    const std::vector<uint32_t> frame = bus.words;
    // The three frames again and again, each run followed by gap words.
    PlugAnalyserServingPattern([frame](int64_t i) {
        const int64_t period = int64_t(frame.size()) + 64;
        const int64_t k = i % period;
        return k < int64_t(frame.size()) ? frame[size_t(k)] : 0x80000000u;
    });
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    uint8_t *block = window->Session()->GetParamData();
    // A small share of the device memory keeps the read-out short.
    MS::SetFlag(block, MS::kMTDeviceRamLimit, true);
    MS::SetInt(block, MS::kMTDeviceRamPercent, 1);
    MS::SetInt(block, MS::kMTWaitMode, GetParam().waitMode);
    window->SetOperatingMode(MS::kMonitor);

    window->onCaptureStart();
    cPAMonitor *page = window->MonitorPage();
    ASSERT_TRUE(WaitUntil([&] { return page->isVisible(); }));
    if (GetParam().waitMode == 0) {
        // Waiting for the user's stop: the bar reaches 100 once the memory is full.
        ASSERT_TRUE(WaitUntil([&] { return page->Progress() == 100; })) << page->Progress();
        EXPECT_EQ(page->Status(), 2);   // "Capturing..."
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("m_btnStop")), Qt::LeftButton);
    }
    ASSERT_TRUE(WaitUntil([&] { return !page->isVisible(); })) << page->Status();
    ASSERT_TRUE(WaitUntil([&] { return !window->IsCaptureRunning(); }));
    // The memory is read in 4 MiB blocks until the share used is in: at most one block more.
    const int64_t memory = int64_t(page->MemoryMiB()) << 20;
    const int64_t read = page->Transferred();
    EXPECT_GE(read, memory * 99 / 100);
    EXPECT_LT(read, memory + 4194304);
    // Every period of the words read gave its three frames, in order.
    const int64_t periods = read / 4 / int64_t(frame.size() + 64);
    PARecordStore *store = window->DataModel(0)->Store();
    std::vector<QString> addresses;
    for (uint64_t i = 0; i < store->GetCount(); ++i)
        if (const PAReportRecord *r = store->GetAt(i); r && !r->m_cells[1].toString().isEmpty())
            addresses.push_back(r->m_cells[1].toString());
    ASSERT_GE(addresses.size(), size_t(3 * periods));
    EXPECT_LE(addresses.size(), size_t(3 * periods + 3));
    for (size_t i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(addresses[i], QString::fromLatin1(i % 3 == 0 ? "50" : "21")) << i;
}

INSTANTIATE_TEST_SUITE_P(Wait, SimMonitorCapture,
                         ::testing::Values(MonitorCase{"ForStop", 0}, MonitorCase{"ForATriggerTheBlockDoesNotSet", 1}),
                         [](const ::testing::TestParamInfo<MonitorCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pawindow_modes_test
