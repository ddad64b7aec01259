#pragma once
// Physical memory of the machine, as the capture code sizes its storage from it.

#include <QByteArray>

#include <cstdint>

struct MemoryStatus
{
    uint64_t totalPhysicalBytes = 0;     // installed memory usable by the system
    uint64_t availablePhysicalBytes = 0; // memory that can be handed out without swapping
    uint32_t memoryLoadPercent = 0;      // share of physical memory in use, 0-100
};

// The current status; every field is 0 when the system cannot be asked.
MemoryStatus QueryMemoryStatus();

// The status given by a /proc/meminfo text (MemTotal, MemAvailable; MemFree + Buffers + Cached
// on kernels without MemAvailable); all 0 when MemTotal is missing.
MemoryStatus MemoryStatusFromMeminfo(const QByteArray &meminfo);
