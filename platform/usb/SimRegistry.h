// Back end of simulated devices: tests (and runs without hardware) plug device models in and
// out; the code above sees them exactly as it sees libusb devices.
#pragma once

#include "platform/usb/UsbApi.h"
#include "platform/usb/UsbBackend.h"

#include <map>
#include <memory>
#include <mutex>

namespace jxusb {

// What a simulated instrument answers. Calls may come from several threads (a reader and a
// controller), so a model locks its own state.
class JXUSB_API SimDevice
{
public:
    virtual ~SimDevice();
    virtual uint16_t vid() const = 0;
    virtual uint16_t pid() const = 0;
    virtual bool answers() const { return true; }   // false: unplugged electrically (no descriptor)
    virtual int controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length) = 0;
    virtual int controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length) = 0;
    virtual int bulkOut(const uint8_t *data, size_t length, uint32_t timeoutMs) = 0;
    virtual int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) = 0;
    virtual void cancelBulkIn() {}
    virtual bool resetPort() = 0;
    virtual Speed speed() const = 0;
};

class JXUSB_API SimRegistry : public Backend
{
public:
    SimRegistry();
    ~SimRegistry() override;

    // Plugs a device in under a path ("sim:1"); listeners hear of it.
    void plug(const std::string &path, std::shared_ptr<SimDevice> device);
    void unplug(const std::string &path);
    std::shared_ptr<SimDevice> device(const std::string &path) const;

    std::vector<DeviceInfo> enumerate(const DeviceFilter &filter) override;
    std::unique_ptr<Device> open(const std::string &path) override;
    int subscribe(DeviceListener listener) override;
    void unsubscribe(int id) override;

private:
    void notify(DeviceEvent e, const std::string &path);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<SimDevice>> devices_;
    std::map<int, DeviceListener> listeners_;
    int nextListener_ = 1;
};

} // namespace jxusb
