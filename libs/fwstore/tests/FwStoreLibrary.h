#pragma once
// libfwstore.so loaded the way the run-time loads it: dlopen (RTLD_LOCAL) and every export
// resolved by name.

#include "libs/fwstore/fwstore.h"

#include <string>
#include <vector>

// The names the library must export, and nothing else.
extern const std::vector<std::string> kFwStoreExportNames;

// build/lib/libfwstore.so of this build.
std::string fwStoreLibraryPath();

struct FwStoreLibrary
{
    FwStoreLibrary();
    ~FwStoreLibrary();
    FwStoreLibrary(const FwStoreLibrary &) = delete;
    FwStoreLibrary &operator=(const FwStoreLibrary &) = delete;

    // Null when any name failed; `error` says which.
    void *resolve(const char *name);
    bool loaded() const { return handle && error.empty(); }

    void *handle = nullptr;
    std::string error;

    FW_Init_t FW_Init = nullptr;
    FW_Close_t FW_Close = nullptr;
    FW_GetModeNum_t FW_GetModeNum = nullptr;
    FW_GetUniqueID_t FW_GetUniqueID = nullptr;
    FW_GetIndex_t FW_GetIndex = nullptr;
    FW_GetName_t FW_GetName = nullptr;
    FW_GetCode_t FW_GetCode = nullptr;
    FW_GetCodeSize_t FW_GetCodeSize = nullptr;
    FW_GetDemoData_t FW_GetDemoData = nullptr;
    FW_GetDemoSize_t FW_GetDemoSize = nullptr;
    FW_GetType_t FW_GetType = nullptr;
    FW_GetNomalFreq_t FW_GetNomalFreq = nullptr;
    FW_GetNomalFreqSize_t FW_GetNomalFreqSize = nullptr;
    FW_GetNomalChMode_t FW_GetNomalChMode = nullptr;
    FW_GetNomalChModeSize_t FW_GetNomalChModeSize = nullptr;
    FW_GetTrFreq_t FW_GetTrFreq = nullptr;
    FW_GetTrFreqSize_t FW_GetTrFreqSize = nullptr;
    FW_GetTrChMode_t FW_GetTrChMode = nullptr;
    FW_GetTrChModeSize_t FW_GetTrChModeSize = nullptr;
    FW_GetTrigList_t FW_GetTrigList = nullptr;
    FW_GetTrigListSize_t FW_GetTrigListSize = nullptr;
    FW_GetFWFileFullPath_t FW_GetFWFileFullPath = nullptr;
    void (*Init)(void) = nullptr;
    void (*Close)(void) = nullptr;

    // Conveniences over the exports.
    std::string name(int32_t index);
    std::vector<uint8_t> code(int32_t index);
    std::vector<uint8_t> demo(int32_t index);
    std::string packPath();
};
