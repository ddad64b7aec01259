#pragma once
// Memory or mapped storage for a capture. The usable memory is 80 % of the available physical
// memory; its source is replaceable so that tests can force the mapped path.

#include <cstdint>
#include <functional>

namespace jx::data {

// Available physical memory in bytes; 0 when it cannot be read.
using AvailableMemoryFunction = std::function<uint64_t()>;

// Replaces the source; an empty function restores the operating system's figure. Returns the
// previous one.
AvailableMemoryFunction SetAvailableMemoryFunction(AvailableMemoryFunction fn);

// 80 % of the available physical memory in KiB, truncated; 0 when unknown.
uint64_t UsableMemoryKiB();

// Before a capture of d samples (or a load of d entries) with w sample bytes: mapped when the
// capture needs more whole MiB than the usable memory holds.
bool CaptureNeedsMappedStorage(uint64_t d, uint16_t w, uint64_t usableKiB);
bool CaptureNeedsMappedStorage(uint64_t d, uint16_t w);

// For a converted stream-to-disk logger file: mapped unless the usable memory exceeds 1.5
// times the file.
bool LoggerNeedsMappedStorage(uint64_t fileBytes, uint64_t usableKiB);
bool LoggerNeedsMappedStorage(uint64_t fileBytes);

} // namespace jx::data
