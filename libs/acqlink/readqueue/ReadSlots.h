// The read side of each device object (its read thread, read queue and their source), kept
// beside the device, and the calls the capture and connection code make into it.
#pragma once

#include "libs/acqlink/readqueue/DeviceReadSource.h"
#include "libs/acqlink/readqueue/ReadQueue.h"
#include "libs/acqlink/readqueue/ReadThread.h"

#include <cstdint>

namespace acqlink {

class PA_VModle;

struct ReadSide
{
    explicit ReadSide(PA_VModle &device) : source(device) {}
    DeviceReadSource source;
    ReadThread thread;
    ReadQueue queue;
};

// The read side of a slot's device, made on first use; null for a bad or empty slot.
ReadSide *slotReadSide(int32_t slot);
// The read side of a device when it has one.
ReadSide *findReadSide(const PA_VModle &device);

// paStop: wakes a read the queue thread is blocked in and a caller waiting for a block.
void wakeReadQueue(PA_VModle &device);
// laStop: ends a read thread and frees its staging memory.
void releaseReadStaging(PA_VModle &device);
// The device object goes away: its threads end and its read side is freed.
void releaseReadSide(PA_VModle &device);

} // namespace acqlink
