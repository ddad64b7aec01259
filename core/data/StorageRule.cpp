/*
 * Decides whether a capture or logger file goes to mapped storage by comparing its size with 80 %
 * of the available memory, read from a replaceable source at each call.
 */
#include "core/data/StorageRule.h"

#include "platform/os/MemoryStatus.h"

#include <mutex>

namespace jx::data {
namespace {

std::mutex g_mutex;
AvailableMemoryFunction g_function;

uint64_t SystemAvailableBytes()
{
    return QueryMemoryStatus().availablePhysicalBytes;
}

} // namespace

AvailableMemoryFunction SetAvailableMemoryFunction(AvailableMemoryFunction fn)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    AvailableMemoryFunction old = std::move(g_function);
    g_function = std::move(fn);
    return old;
}

uint64_t UsableMemoryKiB()
{
    AvailableMemoryFunction fn;
    {
        // Only the copy is made under the lock, so the source may itself call
        // SetAvailableMemoryFunction without deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        fn = g_function;
    }
    const uint64_t availableKiB = (fn ? fn() : SystemAvailableBytes()) / 1024;
    // Dividing first avoids overflow, and the remainder term restores the lost part: 13 KiB gives
    // 8 + 2 = 10.
    return availableKiB / 5 * 4 + (availableKiB % 5) * 4 / 5;
}

bool CaptureNeedsMappedStorage(uint64_t d, uint16_t w, uint64_t usableKiB)
{
    // d x (w + 8) in 128 bits: a depth near 2^64 must not wrap to "fits".
    const unsigned __int128 bytes = static_cast<unsigned __int128>(d) * (uint64_t(w) + 8);
    // 1,048,576 samples of 2 bytes need 10 MiB: 10,240 KiB usable keeps them in memory, 10,239
    // does not.
    return static_cast<unsigned __int128>(usableKiB / 1024) < (bytes >> 20);
}

bool CaptureNeedsMappedStorage(uint64_t d, uint16_t w)
{
    return CaptureNeedsMappedStorage(d, w, UsableMemoryKiB());
}

bool LoggerNeedsMappedStorage(uint64_t fileBytes, uint64_t usableKiB)
{
    // usable > 1.5 x file, compared exactly as 2 x usable > 3 x file.
    const unsigned __int128 fileKiB = fileBytes / 1024;
    // Equality means mapped, so unknown memory (0) maps even an empty file.
    return !(static_cast<unsigned __int128>(usableKiB) * 2 > fileKiB * 3);
}

bool LoggerNeedsMappedStorage(uint64_t fileBytes)
{
    return LoggerNeedsMappedStorage(fileBytes, UsableMemoryKiB());
}

} // namespace jx::data
