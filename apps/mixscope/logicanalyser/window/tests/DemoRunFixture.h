#pragma once
// The run time's demo analyser for the window's tests, and one demo capture run to its end.

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "common/stream/jXDataStream.h"
#include "testing/EventLoopWait.h"
#include "testing/acqlink/AcqlinkLibrary.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The run time with its demo analyser connected in slot 0, for the life of the object.
class DemoRuntime
{
public:
    DemoRuntime() : m_lib(AcqlinkLibrary::Store::Real)
    {
        if (!m_lib.loaded())
            return;
        RuntimeLibraryLoader::unload();
        std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
        RuntimeLibraryLoader::setLibraryFolder(QString::fromStdString(m_lib.folder()));
        RuntimeLibraryLoader::setSystemSearch(false);
        if (!RuntimeLibraryLoader::load())
            return;
        RuntimeLibraryLoader::DeviceSlotTable[0] = 1;
        m_ready = RuntimeLibraryLoader::paConnectDev(kSlot, -1, 4) == 1;
    }
    ~DemoRuntime()
    {
        RuntimeLibraryLoader::releaseSlot(kSlot, false);
        RuntimeLibraryLoader::unload();
        RuntimeLibraryLoader::setLibraryFolder(QString());
        RuntimeLibraryLoader::setSystemSearch(true);
        std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
    }
    bool ready() const { return m_ready; }
    std::string why() const { return m_lib.unbound(); }
    static constexpr int32_t kSlot = 0;

private:
    AcqlinkLibrary m_lib;
    bool m_ready = false;
};

// The channels a demo capture records: all 16 logic channels (the demo's serial buses sit on
// channels 5 to 11), or the window's own first setup (logic channels 0-3 and analog channels 0
// and 1, whose mixed-signal frames hold only those).
enum class DemoChannels { AllLogic, WindowDefault };

// Runs one demo capture in the window to its end.
inline void RunDemoCapture(LaSubWindow &window, DemoChannels channels = DemoChannels::AllLogic)
{
    window.SetDeviceSlot(0, DemoRuntime::kSlot);
    ASSERT_TRUE(window.SetupDevice());
    if (channels == DemoChannels::AllLogic) {
        LaCaptureConfig config;
        window.Capture()->FillCaptureConfig(&config);
        config.iLASel = 0xFFFF;
        config.iDsoSel = 0;
        window.Capture()->ApplyCaptureConfig(config);
    }
    window.onStartCapture();
    if (window.IsCaptureRunning()) {
        window.Capture()->CheckDsoReady();
        for (int poll = 0; poll < 20 && window.Capture()->IsPolling(); ++poll)
            window.Capture()->on_CheckDataReady();
        ASSERT_TRUE(WaitUntil([&] { return !window.IsCaptureRunning(); }));
    }
}

// The window's project section written to memory and read into another window, which takes
// the given file name first (a load finishes only for a named window).
inline bool CopySection(LaSubWindow &from, LaSubWindow &into, const QString &fileName)
{
    QByteArray section;
    {
        jXDataStream out(&section, QIODevice::WriteOnly);
        if (!from.SaveToStream(&out, false, false, -1, -1, nullptr) || !out.finish())
            return false;
    }
    into.SetFileName(fileName, 1);
    jXDataStream in(&section, QIODevice::ReadOnly);
    return into.LoadFromStream(&in, false);
}
