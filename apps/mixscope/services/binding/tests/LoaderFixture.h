#pragma once
// The binding's process-wide state, put back after every test; a scripted modal-dialog seam so
// that no box blocks.

#include "apps/mixscope/services/binding/tests/RunTimeSlots.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

class LoaderFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        RunTimeSlots::Unbind();
        RuntimeLibraryLoader::setDemoModeQuery(nullptr);
        RuntimeLibraryLoader::CurrentModelFamily = 4;
        RuntimeLibraryLoader::realDeviceCount = 0;
        RuntimeLibraryLoader::demoModelCount = 0;
    }

    int takenSlots() const
    {
        int n = 0;
        for (uint8_t taken : RuntimeLibraryLoader::DeviceSlotTable)
            n += taken;
        return n;
    }

    ScriptedModalDialogs dialogs;
};
