#include "libs/acqlink/readqueue/ReadSlots.h"

#include "libs/acqlink/device/PA_DevMng.h"

#include <map>
#include <memory>
#include <mutex>

namespace acqlink {

namespace {
struct Registry
{
    std::mutex mutex;
    std::map<const PA_VModle *, std::unique_ptr<ReadSide>> sides;
};

Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

ReadSide *slotReadSide(int32_t slot)
{
    PA_VModle *dev = slotDevice(slot);
    if (!dev)
        return nullptr;
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::unique_ptr<ReadSide> &side = r.sides[dev];
    if (!side)
        side = std::make_unique<ReadSide>(*dev);
    return side.get();
}

ReadSide *findReadSide(const PA_VModle &device)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.sides.find(&device);
    return it == r.sides.end() ? nullptr : it->second.get();
}

void wakeReadQueue(PA_VModle &device)
{
    if (ReadSide *side = findReadSide(device))
        if (side->queue.exists())
            side->queue.wake();
}

void releaseReadStaging(PA_VModle &device)
{
    if (ReadSide *side = findReadSide(device))
        side->thread.releaseStaging();
}

void releaseReadSide(PA_VModle &device)
{
    std::unique_ptr<ReadSide> side;
    {
        Registry &r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.sides.find(&device);
        if (it == r.sides.end())
            return;
        side = std::move(it->second);
        r.sides.erase(it);
    }
    side->queue.close();
    side->thread.stop();
}

} // namespace acqlink
