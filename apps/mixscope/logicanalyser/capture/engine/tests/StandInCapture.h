#pragma once
// A capture controller's world over the recording stand-in run time, bound by name: the
// program's clock and boxes scripted, a test window, and the stand-in's script and log.

#include "apps/mixscope/records/capture/LaCaptureConfig.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <gtest/gtest.h>

template <typename Base>
class StandInCapture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(standIn.loaded());
        clock.setAutoAdvance(true);
        RuntimeLibraryLoader::setLibraryFolder(QString::fromStdString(standIn.folder()));
        standIn.setResult("paInit", -1, 1);
        standIn.setResult("paInitExt", -1, 1);
        ASSERT_TRUE(RuntimeLibraryLoader::load());
        standIn.reset();
    }
    void TearDown() override
    {
        RuntimeLibraryLoader::unload();
        RuntimeLibraryLoader::setLibraryFolder(QString());
        Base::TearDown();
    }

    // A device-memory configuration: the logic and analog masks at 100 MHz.
    static LaCaptureConfig DeviceRamConfig(uint32_t laSel, uint32_t dsoSel)
    {
        LaCaptureConfig config;
        config.iLaWorkMode = LA_WORK_DEVICE_RAM;
        config.iLASel = laSel;
        config.iDsoSel = dsoSel;
        config.i64SampleRate = 100000000;
        config.i64DsoSampleRate = 50000000;
        return config;
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    AcqlinkxStandIn standIn;
    TestCaptureWindow window;
};
