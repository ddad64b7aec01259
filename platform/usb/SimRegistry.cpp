/*
 * Keeps simulated devices in a map from path to model and hands out Device handles that forward
 * each call to the model behind a path. The map owns the models through shared_ptr, while a
 * SimHandle holds only a weak_ptr and looks the model up again on every transfer. Plugging and
 * unplugging change the map under mutex_ and then call the subscribed listeners with the mutex
 * released. enumerate() and open() pass over a model whose answers() is false, as if nothing were
 * attached.
 */
#include "platform/usb/SimRegistry.h"

namespace jxusb {

SimDevice::~SimDevice() = default;

namespace {

// An opened simulated device; it holds the model weakly so that unplugging makes it fail.
class SimHandle : public Device
{
public:
    SimHandle(std::string path, std::weak_ptr<SimDevice> d) : path_(std::move(path)), dev_(std::move(d)) {}

    bool descriptor(uint16_t &vid, uint16_t &pid) override
    {
        auto d = dev_.lock();
        // On false the caller's vid and pid are left untouched.
        if (!d || !d->answers())
            return false;
        vid = d->vid();
        pid = d->pid();
        return true;
    }
    int controlIn(uint8_t r, uint16_t v, uint16_t i, uint8_t *data, uint16_t len, uint32_t) override
    {
        // The shared_ptr held in d keeps the model alive until the call returns, even if another
        // thread unplugs it meanwhile.
        auto d = live();
        return d ? d->controlIn(r, v, i, data, len) : -1;
    }
    int controlOut(uint8_t r, uint16_t v, uint16_t i, const uint8_t *data, uint16_t len, uint32_t) override
    {
        auto d = live();
        return d ? d->controlOut(r, v, i, data, len) : -1;
    }
    int bulkOut(const uint8_t *data, size_t len, uint32_t timeoutMs) override
    {
        auto d = live();
        return d ? d->bulkOut(data, len, timeoutMs) : -1;
    }
    int bulkIn(uint8_t *data, size_t len, uint32_t timeoutMs) override
    {
        auto d = live();
        return d ? d->bulkIn(data, len, timeoutMs) : -1;
    }
    void cancelBulkIn() override
    {
        // Uses the bare weak pointer instead of live(), so a pending read can be cut short even
        // when the model has stopped answering.
        if (auto d = dev_.lock())
            d->cancelBulkIn();
    }
    bool resetPort() override
    {
        auto d = live();
        return d && d->resetPort();
    }
    Speed speed() override
    {
        auto d = live();
        return d ? d->speed() : Speed::Unknown;
    }
    std::string path() const override { return path_; }

private:
    // Null once the last shared owner is gone or answers() is false. Someone who still holds the
    // pointer from device() keeps open handles working after unplug().
    std::shared_ptr<SimDevice> live()
    {
        auto d = dev_.lock();
        return d && d->answers() ? d : nullptr;
    }
    std::string path_;
    std::weak_ptr<SimDevice> dev_;
};

} // namespace

SimRegistry::SimRegistry() = default;
SimRegistry::~SimRegistry() = default;

void SimRegistry::plug(const std::string &path, std::shared_ptr<SimDevice> device)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second plug under the same path replaces the model; handles opened earlier stay with
        // the old one.
        devices_[path] = std::move(device);
    }
    notify(DeviceEvent::Arrived, path);
}

void SimRegistry::unplug(const std::string &path)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An unknown path raises no Removed event.
        if (devices_.erase(path) == 0)
            return;
    }
    notify(DeviceEvent::Removed, path);
}

std::shared_ptr<SimDevice> SimRegistry::device(const std::string &path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = devices_.find(path);
    return it == devices_.end() ? nullptr : it->second;
}

std::vector<DeviceInfo> SimRegistry::enumerate(const DeviceFilter &filter)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<DeviceInfo> out;
    for (const auto &kv : devices_) {
        const auto &d = kv.second;
        // The model is asked while mutex_ is held, so these methods must not call back into the
        // registry.
        if (!d->answers() || !filterMatches(filter, d->vid(), d->pid()))
            continue;
        DeviceInfo info;
        info.vid = d->vid();
        info.pid = d->pid();
        info.path = kv.first;
        // Counts the matches so far, not the position in the map.
        info.index = static_cast<int>(out.size());
        out.push_back(info);
    }
    return out;
}

std::unique_ptr<Device> SimRegistry::open(const std::string &path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = devices_.find(path);
    if (it == devices_.end() || !it->second->answers())
        return nullptr;
    return std::make_unique<SimHandle>(path, it->second);
}

int SimRegistry::subscribe(DeviceListener listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void SimRegistry::unsubscribe(int id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(id);
}

void SimRegistry::notify(DeviceEvent e, const std::string &path)
{
    // Listeners run on a copy without the lock, so they may call the registry, even unsubscribe
    // themselves. One removed during the round can still be called from the copy.
    std::map<int, DeviceListener> copy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        copy = listeners_;
    }
    for (auto &kv : copy)
        kv.second(e, path);
}

} // namespace jxusb
