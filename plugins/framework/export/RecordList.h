#pragma once
// DataConv's argument: one record code, or, when the call sets kCfgRecordList, the address of a
// record list (count, then the codes). The flag belongs to the call, yet a host may hand over a
// block whose stored flags still carry it: a value that cannot be an address is taken for the
// record code it is, never read through.

#include "common/plugin/PluginContract.h"

#include <cstdint>

// Below this no Linux process maps anything (the default of vm.mmap_min_addr).
constexpr uint64_t kLowestMappedAddress = 0x10000;

// The record list of a DataConv call, or null when its value is a single record code.
template <typename T>
const T *RecordListOf(const _PLUGINCFG *cfg, uint64_t value)
{
    if (!(cfg->dwFlags & kCfgRecordList) || value < kLowestMappedAddress || value % alignof(T) != 0)
        return nullptr;
    return reinterpret_cast<const T *>(uintptr_t(value));
}
