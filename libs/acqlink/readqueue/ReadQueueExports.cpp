// Read-queue exports: the queue thread's blocks, taken one at a time by the caller.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/readqueue/ReadSlots.h"
#include "libs/acqlink/runtime/ExportGuard.h"

using namespace acqlink;

extern "C" {

ACQLINK_API uint8_t paInitReadQueue(int32_t slot, int32_t blockKb, int32_t totalKb)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        ReadSide *side = slotReadSide(slot);
        return side && side->queue.init(side->source, blockKb, totalKb) ? 1 : 0;
    });
}

ACQLINK_API void paCloseReadQueue(int32_t slot)
{
    guardedVoid([&] {
        if (ReadSide *side = slotReadSide(slot))
            side->queue.close();
    });
}

ACQLINK_API void paPauseReadQueue(int32_t slot, uint8_t pause)
{
    guardedVoid([&] {
        if (ReadSide *side = slotReadSide(slot))
            side->queue.pause(pause != 0);
    });
}

ACQLINK_API uint8_t paReadQueueData(int32_t slot, uint8_t **block, int32_t *length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        if (block)
            *block = nullptr;
        ReadSide *side = slotReadSide(slot);
        return side && side->queue.take(block, length) ? 1 : 0;
    });
}

ACQLINK_API int32_t paReadQueueDataCnt(int32_t slot)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        ReadSide *side = slotReadSide(slot);
        return side ? side->queue.count() : 0;
    });
}

ACQLINK_API void paReadQueueClear(int32_t slot)
{
    guardedVoid([&] {
        if (ReadSide *side = slotReadSide(slot))
            side->queue.clear();
    });
}

} // extern "C"
