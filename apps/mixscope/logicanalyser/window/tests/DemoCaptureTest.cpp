// The demo road: no instrument, the run time's demo analyser, its start, the demo warning, the
// pack's demo block read once and handed to the conversion, and the capture's end.
#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/shell/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

TEST(DemoCapture, TheDemoAnalyserRunsToTheEndOfItsCapture)
{
    if (!realStoreBuilt())
        GTEST_SKIP() << "the firmware store and its default pack are not built";
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ScriptedModalDialogs dialogs;
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::unload();
    std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    RL::setSystemSearch(false);
    ASSERT_TRUE(RL::load());
    const int32_t slot = 0;
    RL::DeviceSlotTable[0] = 1;
    ASSERT_EQ(RL::paConnectDev(slot, -1, 4), 1);
    {
        TestSubWindowHost host;
        LaSubWindow window(&host);
        window.SetDeviceSlot(0, slot);
        ASSERT_TRUE(window.SetupDevice());
        window.onStartCapture();
        QStringList titles;
        for (const ShownMessageBox &box : dialogs.shown())
            titles << box.title;
        EXPECT_TRUE(titles.contains("Demo Mode")) << titles.join('|').toStdString();
        if (window.IsCaptureRunning()) {
            window.Capture()->CheckDsoReady();
            for (int poll = 0; poll < 20 && window.Capture()->IsPolling(); ++poll)
                window.Capture()->on_CheckDataReady();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.IsCaptureRunning(); }, 60000));
        }
        EXPECT_EQ(window.ProgressBar()->format(), "Capture Finished!!");
        const CaptureLists *lists = window.Waveform()->GetCaptureLists();
        ASSERT_NE(lists, nullptr);
        // The demo block reaches the conversion (its words are read once, as device memory).
        EXPECT_GE(lists->EntryCount(), 1u);
        window.resize(1200, 700);
        window.show();
        QCoreApplication::processEvents();
        window.grab().toImage().save(QDir::current().absoluteFilePath("lawindow_demo.png"));
    }
    RL::releaseSlot(slot, false);
    RL::unload();
    RL::setLibraryFolder(QString());
    RL::setSystemSearch(true);
    std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
}
