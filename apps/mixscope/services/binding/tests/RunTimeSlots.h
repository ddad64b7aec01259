#pragma once
// The built run time bound by name for a test, as the program binds it, and the binding's
// process-wide state put back afterwards (the slots taken, the binding, its folder and search,
// the slot table), so that each test starts where the program does.

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace RunTimeSlots {

// Forgets a run time an earlier test left bound (a window's status tick may load one of its own)
// and every slot it left taken.
inline void Reset()
{
    RuntimeLibraryLoader::unload();
    std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
}

// Binds the run time from `folder` alone, without the system's search.
inline ::testing::AssertionResult Bind(const std::string &folder)
{
    RuntimeLibraryLoader::setLibraryFolder(QString::fromStdString(folder));
    RuntimeLibraryLoader::setSystemSearch(false);
    if (!RuntimeLibraryLoader::load())
        return ::testing::AssertionFailure() << "the run time in " << folder << " did not bind";
    return ::testing::AssertionSuccess();
}

// Connects instrument `listIndex` (-1: the family's demonstration model) into slot 0 by hand,
// the slot marked taken first as the program's device manager does.
inline ::testing::AssertionResult ConnectIntoSlotZero(int32_t &slot, int32_t listIndex, int32_t family)
{
    slot = 0;
    RuntimeLibraryLoader::DeviceSlotTable[0] = 1;
    const int result = RuntimeLibraryLoader::paConnectDev(slot, listIndex, family);
    if (result != 1)
        return ::testing::AssertionFailure() << "paConnectDev(0, " << listIndex << ", " << family << ") gave " << result;
    return ::testing::AssertionSuccess();
}

// Unbinds the run time and puts the folder, the system search and the slot table back as the
// program starts with them.
inline void Unbind()
{
    RuntimeLibraryLoader::unload();
    RuntimeLibraryLoader::setLibraryFolder(QString());
    RuntimeLibraryLoader::setSystemSearch(true);
    std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
}

// Gives back the slots taken (-1: none), then unbinds.
inline void Release(const std::vector<int32_t> &taken)
{
    for (int32_t slot : taken)
        if (slot >= 0)
            RuntimeLibraryLoader::releaseSlot(slot, false);
    Unbind();
}

inline void Release(int32_t slot)
{
    Release(std::vector<int32_t>{slot});
}

} // namespace RunTimeSlots
