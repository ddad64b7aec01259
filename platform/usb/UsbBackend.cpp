/*
 * Holds the process-wide choice of back end and decides which ids a filter accepts. A filter
 * matches through its own id list or through the ids registered for its interface GUID, so an
 * empty filter matches nothing.
 */
#include "platform/usb/UsbBackend.h"

#include <atomic>
#include <map>
#include <mutex>

namespace jxusb {

Device::~Device() = default;
Backend::~Backend() = default;

namespace {
std::mutex g_guidMutex;
std::map<std::string, std::vector<VidPid>> &guidTable()
{
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::map<std::string, std::vector<VidPid>> table;
    return table;
}
std::atomic<Backend *> g_backend{nullptr};
} // namespace

void registerInterfaceIds(const std::string &interfaceGuid, const std::vector<VidPid> &ids)
{
    std::lock_guard<std::mutex> lock(g_guidMutex);
    // Registering a GUID again replaces its ids.
    guidTable()[interfaceGuid] = ids;
}

bool filterMatches(const DeviceFilter &filter, uint16_t vid, uint16_t pid)
{
    for (const auto &id : filter.ids)
        if (id.vid == vid && id.pid == pid)
            return true;
    if (filter.interfaceGuid.empty())
        return false;
    std::lock_guard<std::mutex> lock(g_guidMutex);
    auto it = guidTable().find(filter.interfaceGuid);
    if (it == guidTable().end())
        return false;
    for (const auto &id : it->second)
        if (id.vid == vid && id.pid == pid)
            return true;
    return false;
}

Backend &backend()
{
    Backend *b = g_backend.load();
    return b ? *b : libusbBackend();
}

void setBackend(Backend *b)
{
    // The pointer is not owned; it must outlive its use.
    g_backend.store(b);
}

} // namespace jxusb
