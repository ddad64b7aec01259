// Device list and opening, with arrival/removal notification. Two back ends: libusb-1.0 for real
// instruments and the registry of simulated devices (SimRegistry.h). The process uses one at a
// time; the default is libusb.
#pragma once

#include "platform/usb/UsbApi.h"
#include "platform/usb/UsbDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jxusb {

struct VidPid
{
    uint16_t vid = 0;
    uint16_t pid = 0;
};

// Which devices a list asks for: those of a device interface (a GUID text, resolved through the
// ids registered for it) and/or those with one of the given vendor/product ids.
struct DeviceFilter
{
    std::string interfaceGuid;
    std::vector<VidPid> ids;
};

struct DeviceInfo
{
    uint16_t vid = 0;
    uint16_t pid = 0;
    std::string path;   // stable while the device stays attached
    int index = 0;      // position in this enumeration
};

enum class DeviceEvent { Arrived, Removed };
using DeviceListener = std::function<void(DeviceEvent, const std::string &path)>;

class JXUSB_API Backend
{
public:
    virtual ~Backend();
    virtual std::vector<DeviceInfo> enumerate(const DeviceFilter &filter) = 0;
    virtual std::unique_ptr<Device> open(const std::string &path) = 0;
    virtual int subscribe(DeviceListener listener) = 0;   // id for unsubscribe
    virtual void unsubscribe(int id) = 0;
};

// Ids a device interface GUID stands for (Linux has no device interfaces).
JXUSB_API void registerInterfaceIds(const std::string &interfaceGuid, const std::vector<VidPid> &ids);
JXUSB_API bool filterMatches(const DeviceFilter &filter, uint16_t vid, uint16_t pid);

// The process-wide back end; null restores the libusb back end.
JXUSB_API Backend &backend();
JXUSB_API void setBackend(Backend *b);

// The libusb back end on its own (tests of it).
JXUSB_API Backend &libusbBackend();

} // namespace jxusb
