/*
 * Loads the built library with dlopen and binds each export to the member of the same name. A
 * failed load or lookup leaves null pointers and a text in error, so callers check loaded() before
 * they call anything. The helpers then wrap the C calls that fill a caller's buffer and return
 * strings and vectors cut to the length the library reports.
 */
#include "FwStoreLibrary.h"

#include <dlfcn.h>

const std::vector<std::string> kFwStoreExportNames = {
    "FW_Init",           "FW_Close",           "FW_GetModeNum",   "FW_GetUniqueID",        "FW_GetIndex",
    "FW_GetName",        "FW_GetCode",         "FW_GetCodeSize",  "FW_GetDemoData",        "FW_GetDemoSize",
    "FW_GetType",        "FW_GetNomalFreq",    "FW_GetNomalFreqSize", "FW_GetNomalChMode", "FW_GetNomalChModeSize",
    "FW_GetTrFreq",      "FW_GetTrFreqSize",   "FW_GetTrChMode",  "FW_GetTrChModeSize",    "FW_GetTrigList",
    "FW_GetTrigListSize", "FW_GetFWFileFullPath", "Init",         "Close",
};

std::string fwStoreLibraryPath()
{
    return std::string(JX_BUILD_DIR) + "/lib/libfwstore.so";
}

FwStoreLibrary::FwStoreLibrary()
{
    // RTLD_NOW binds the library's undefined functions here, so a missing dependency fails at this
    // call and not in a later one.
    handle = dlopen(fwStoreLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return;
    }
// The member's own name serves as the symbol string, and decltype supplies its function type for
// the cast.
#define FWSTORE_TEST_RESOLVE(name) name = reinterpret_cast<decltype(name)>(resolve(#name));
    FWSTORE_TEST_RESOLVE(FW_Init)
    FWSTORE_TEST_RESOLVE(FW_Close)
    FWSTORE_TEST_RESOLVE(FW_GetModeNum)
    FWSTORE_TEST_RESOLVE(FW_GetUniqueID)
    FWSTORE_TEST_RESOLVE(FW_GetIndex)
    FWSTORE_TEST_RESOLVE(FW_GetName)
    FWSTORE_TEST_RESOLVE(FW_GetCode)
    FWSTORE_TEST_RESOLVE(FW_GetCodeSize)
    FWSTORE_TEST_RESOLVE(FW_GetDemoData)
    FWSTORE_TEST_RESOLVE(FW_GetDemoSize)
    FWSTORE_TEST_RESOLVE(FW_GetType)
    FWSTORE_TEST_RESOLVE(FW_GetNomalFreq)
    FWSTORE_TEST_RESOLVE(FW_GetNomalFreqSize)
    FWSTORE_TEST_RESOLVE(FW_GetNomalChMode)
    FWSTORE_TEST_RESOLVE(FW_GetNomalChModeSize)
    FWSTORE_TEST_RESOLVE(FW_GetTrFreq)
    FWSTORE_TEST_RESOLVE(FW_GetTrFreqSize)
    FWSTORE_TEST_RESOLVE(FW_GetTrChMode)
    FWSTORE_TEST_RESOLVE(FW_GetTrChModeSize)
    FWSTORE_TEST_RESOLVE(FW_GetTrigList)
    FWSTORE_TEST_RESOLVE(FW_GetTrigListSize)
    FWSTORE_TEST_RESOLVE(FW_GetFWFileFullPath)
    FWSTORE_TEST_RESOLVE(Init)
    FWSTORE_TEST_RESOLVE(Close)
#undef FWSTORE_TEST_RESOLVE
}

FwStoreLibrary::~FwStoreLibrary()
{
    if (handle)
        dlclose(handle);
}

void *FwStoreLibrary::resolve(const char *symbol)
{
    void *address = dlsym(handle, symbol);
    // Misses are collected, not stopped at: two of them read "missing FW_Init, missing FW_Close".
    if (!address)
        error += std::string(error.empty() ? "" : ", ") + "missing " + symbol;
    return address;
}

std::string FwStoreLibrary::name(int32_t index)
{
    char buffer[16];
    // A name of 16 characters fills the buffer without a terminator, so the string is built from
    // the returned length.
    const int32_t length = FW_GetName(index, buffer);
    return std::string(buffer, static_cast<size_t>(length));
}

std::vector<uint8_t> FwStoreLibrary::code(int32_t index)
{
    // 5000 bytes give 5000 / 512 + 1 = 10 blocks, or 5120 bytes. An exact multiple still gets one
    // block more, and size 0 gets 512.
    const int32_t size = FW_GetCodeSize(index);
    // Padded the way the run-time sizes its buffer.
    std::vector<uint8_t> buffer(static_cast<size_t>(size / 512 + 1) * 512);
    // Cut to the count actually delivered; a failed call returns 0 and gives an empty vector.
    buffer.resize(static_cast<size_t>(FW_GetCode(index, buffer.data())));
    return buffer;
}

std::vector<uint8_t> FwStoreLibrary::demo(int32_t index)
{
    const int32_t size = FW_GetDemoSize(index);
    std::vector<uint8_t> buffer(static_cast<size_t>(size / 512 + 1) * 512);
    buffer.resize(static_cast<size_t>(FW_GetDemoData(index, buffer.data())));
    return buffer;
}

std::string FwStoreLibrary::packPath()
{
    char path[260] = {};
    FW_GetFWFileFullPath(path);
    return path;
}
