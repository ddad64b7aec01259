// Read-thread exports: the reader and parser threads that fill the caller's buffer.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/readqueue/ReadSlots.h"
#include "libs/acqlink/runtime/ExportGuard.h"

using namespace acqlink;

extern "C" {

ACQLINK_API uint64_t paReadThread(int32_t slot, uint32_t *dest, uint64_t sizeBytes, uint8_t singlePercent,
                                  int32_t preTriggerPercent)
{
    return guarded<uint64_t>(0, [&]() -> uint64_t {
        ReadSide *side = slotReadSide(slot);
        if (!side)
            return 0;
        return side->thread.start(side->source, dest, sizeBytes, singlePercent != 0, preTriggerPercent);
    });
}

ACQLINK_API uint32_t paReadThreadStatus(int32_t slot, uint64_t *validBytes)
{
    return guarded<uint32_t>(0, [&]() -> uint32_t {
        ReadSide *side = slotReadSide(slot);
        if (!side)
            return 0;
        if (validBytes) {
            *validBytes = side->thread.validBytes();
            return side->thread.state();
        }
        side->thread.stop();
        return side->thread.state();
    });
}

ACQLINK_API uint32_t paReadThreadInfo(int32_t slot, uint64_t *readPos, uint64_t *writePos, uint64_t *triggerPos)
{
    return guarded<uint32_t>(0, [&]() -> uint32_t {
        ReadSide *side = slotReadSide(slot);
        if (!side)
            return 0;
        uint64_t r = 0, w = 0, t = 0;
        const uint64_t valid = side->thread.info(r, w, t);
        if (readPos)
            *readPos = r;
        if (writePos)
            *writePos = w;
        if (triggerPos)
            *triggerPos = t;
        return static_cast<uint32_t>(valid);
    });
}

ACQLINK_API uint8_t paSetReadDatUnit(int32_t slot, int32_t unitWords)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        ReadSide *side = slotReadSide(slot);
        return side && side->thread.setReadUnit(unitWords) ? 1 : 0;
    });
}

} // extern "C"
