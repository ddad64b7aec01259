// libusb-1.0 back end for real instruments. The device's first interface is claimed and its first
// bulk IN and bulk OUT endpoints carry the data; bulk IN runs asynchronously so it can be cut
// short from another thread.
#include "platform/usb/UsbBackend.h"

#include <libusb.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace jxusb {

namespace {

// Builds a name from the bus and the chain of ports: bus 1, ports 2 and 4 give "usb:1-2.4". It
// depends on where the device is plugged in, not on which device it is. With no port numbers, or
// when they cannot be read, only the bus part remains.
std::string pathOf(libusb_device *dev)
{
    uint8_t ports[8];
    int n = libusb_get_port_numbers(dev, ports, sizeof ports);
    std::string path = "usb:" + std::to_string(libusb_get_bus_number(dev));
    for (int i = 0; i < n; ++i)
        path += (i == 0 ? "-" : ".") + std::to_string(ports[i]);
    return path;
}

// Owns the handle but only borrows the context, so it must be destroyed before the backend that
// opened it. One thread may sit in bulkIn while another calls cancelBulkIn.
class LibusbDevice : public Device
{
public:
    LibusbDevice(libusb_context *ctx, libusb_device_handle *h, std::string path)
        : ctx_(ctx), h_(h), path_(std::move(path))
    {
        // Must come before the claim: libusb then detaches a kernel driver when the interface is
        // claimed and gives it back on release.
        libusb_set_auto_detach_kernel_driver(h_, 1);
        claimed_ = libusb_claim_interface(h_, 0) == 0;
        findEndpoints();
    }
    ~LibusbDevice() override
    {
        if (claimed_)
            libusb_release_interface(h_, 0);
        libusb_close(h_);
    }

    bool descriptor(uint16_t &vid, uint16_t &pid) override
    {
        // libusb answers this from its cached copy, which works even after unplugging, hence the
        // request to the device below. vid and pid are left untouched on failure.
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(libusb_get_device(h_), &d) != 0)
            return false;
        // A cheap request that fails once the device is gone.
        uint8_t status[2];
        if (libusb_control_transfer(h_, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_STATUS, 0, 0, status, 2, 500) < 0)
            return false;
        vid = d.idVendor;
        pid = d.idProduct;
        return true;
    }
    int controlIn(uint8_t r, uint16_t v, uint16_t i, uint8_t *data, uint16_t len, uint32_t t) override
    {
        int rc = libusb_control_transfer(h_, LIBUSB_ENDPOINT_IN | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE,
                                         r, v, i, data, len, t);
        // Every libusb error, a time-out included, becomes -1; otherwise the count of bytes moved
        // is returned.
        return rc < 0 ? -1 : rc;
    }
    int controlOut(uint8_t r, uint16_t v, uint16_t i, const uint8_t *data, uint16_t len, uint32_t t) override
    {
        int rc = libusb_control_transfer(h_, LIBUSB_ENDPOINT_OUT | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE,
                                         r, v, i, const_cast<uint8_t *>(data), len, t);
        return rc < 0 ? -1 : rc;
    }
    int bulkOut(const uint8_t *data, size_t len, uint32_t t) override
    {
        if (!epOut_ || len > 0x7FFFFFFF)
            return -1;
        int done = 0;
        int rc = libusb_bulk_transfer(h_, epOut_, const_cast<uint8_t *>(data), static_cast<int>(len), &done, t);
        // A time-out after part of the data went out still counts: 1024 of 4096 bytes sent answers
        // 1024. A time-out with nothing sent answers -1.
        return (rc == 0 || rc == LIBUSB_ERROR_TIMEOUT) && (rc == 0 || done > 0) ? done : -1;
    }
    // Submits one asynchronous transfer and handles libusb events on the calling thread until its
    // callback has run. `data` must stay valid for the whole call, since libusb writes straight
    // into it.
    int bulkIn(uint8_t *data, size_t len, uint32_t t) override
    {
        if (!epIn_ || len > 0x7FFFFFFF)
            return -1;
        // A cancel that came while no read was under way ends this one before it starts. The
        // exchange clears the flag, so one request ends one read.
        if (cancelRequested_.exchange(false))
            return -1;
        libusb_transfer *xfer = libusb_alloc_transfer(0);
        if (!xfer)
            return -1;
        // Lives on the stack while the callback writes to it, so this function must not return
        // after a successful submit until p.done is set.
        Pending p;
        libusb_fill_bulk_transfer(xfer, h_, epIn_, data, static_cast<int>(len), &LibusbDevice::onDone, &p, t);
        if (libusb_submit_transfer(xfer) != 0) {
            libusb_free_transfer(xfer);
            return -1;
        }
        {
            // From here on cancelBulkIn can reach the transfer directly.
            std::lock_guard<std::mutex> lock(mutex_);
            current_ = xfer;
        }
        // Passing p.done keeps libusb from sleeping on when another thread has already handled the
        // completion. The 100 ms limit lets the loop notice a cancel that came between the submit
        // and the setting of current_. Cancelling only asks for the end, so the loop still waits
        // for the callback.
        while (!p.done) {
            timeval tv{0, 100000};
            libusb_handle_events_timeout_completed(ctx_, &tv, &p.done);
            if (cancelRequested_.exchange(false))
                libusb_cancel_transfer(xfer);
        }
        {
            // Cleared under the mutex before the transfer is freed, so cancelBulkIn cannot touch
            // freed memory.
            std::lock_guard<std::mutex> lock(mutex_);
            current_ = nullptr;
        }
        int result = -1;
        // Bytes that arrived before a time-out or a cancel are kept and answered as a short read;
        // with none the answer is -1. A transfer that completed with no data answers 0.
        if (xfer->status == LIBUSB_TRANSFER_COMPLETED
            || (xfer->status == LIBUSB_TRANSFER_TIMED_OUT && xfer->actual_length > 0)
            || (xfer->status == LIBUSB_TRANSFER_CANCELLED && xfer->actual_length > 0))
            result = xfer->actual_length;
        libusb_free_transfer(xfer);
        return result;
    }
    // The mutex keeps the transfer alive during the cancel call. With no transfer published, the
    // flag is left for bulkIn to pick up.
    void cancelBulkIn() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (current_)
            libusb_cancel_transfer(current_);
        else
            cancelRequested_ = true;
    }
    // Also false when the device came back in a changed form; libusb then requires the handle to
    // be closed and the device opened anew.
    bool resetPort() override { return libusb_reset_device(h_) == 0; }
    Speed speed() override
    {
        switch (libusb_get_device_speed(libusb_get_device(h_))) {
        case LIBUSB_SPEED_SUPER:
        case LIBUSB_SPEED_SUPER_PLUS:
            return Speed::Super;
        case LIBUSB_SPEED_HIGH:
            return Speed::High;
        case LIBUSB_SPEED_FULL:
        case LIBUSB_SPEED_LOW:
            return Speed::Full;
        default:
            return Speed::Unknown;
        }
    }
    std::string path() const override { return path_; }

private:
    struct Pending
    {
        // An int because libusb's event call takes a pointer to an int as its completion flag.
        int done = 0;
    };
    // Runs on whichever thread is handling libusb events at that moment, which may be the
    // backend's event thread.
    static void LIBUSB_CALL onDone(libusb_transfer *xfer) { static_cast<Pending *>(xfer->user_data)->done = 1; }

    // Looks only at alternate setting 0 of the first interface. The top address bit tells the
    // direction: 0x81 is an IN endpoint, 0x02 an OUT one. An address left at 0 means none was
    // found, and bulkIn or bulkOut then answers -1.
    void findEndpoints()
    {
        libusb_config_descriptor *cfg = nullptr;
        if (libusb_get_active_config_descriptor(libusb_get_device(h_), &cfg) != 0 || !cfg)
            return;
        if (cfg->bNumInterfaces > 0 && cfg->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor &alt = cfg->interface[0].altsetting[0];
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor &ep = alt.endpoint[e];
                if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                    continue;
                if ((ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !epIn_)
                    epIn_ = ep.bEndpointAddress;
                else if (!(ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !epOut_)
                    epOut_ = ep.bEndpointAddress;
            }
        }
        libusb_free_config_descriptor(cfg);
    }

    libusb_context *ctx_;
    libusb_device_handle *h_;
    std::string path_;
    bool claimed_ = false;
    uint8_t epIn_ = 0;
    uint8_t epOut_ = 0;
    std::mutex mutex_;
    libusb_transfer *current_ = nullptr;
    std::atomic<bool> cancelRequested_{false};
};

class LibusbBackend : public Backend
{
public:
    ~LibusbBackend() override
    {
        // The event thread uses the context, so it must have ended before libusb_exit.
        stopEvents();
        if (ctx_)
            libusb_exit(ctx_);
    }

    std::vector<DeviceInfo> enumerate(const DeviceFilter &filter) override
    {
        std::vector<DeviceInfo> out;
        libusb_context *ctx = context();
        if (!ctx)
            return out;
        libusb_device **list = nullptr;
        ssize_t n = libusb_get_device_list(ctx, &list);
        for (ssize_t i = 0; i < n; ++i) {
            libusb_device_descriptor d{};
            if (libusb_get_device_descriptor(list[i], &d) != 0 || !filterMatches(filter, d.idVendor, d.idProduct))
                continue;
            DeviceInfo info;
            info.vid = d.idVendor;
            info.pid = d.idProduct;
            info.path = pathOf(list[i]);
            // Counts matching devices only: if the first and third devices listed match, they get
            // 0 and 1.
            info.index = static_cast<int>(out.size());
            out.push_back(info);
        }
        // Also drops the list's references to the devices; a device opened from the list stays
        // alive through its handle.
        if (list)
            libusb_free_device_list(list, 1);
        return out;
    }

    std::unique_ptr<Device> open(const std::string &path) override
    {
        libusb_context *ctx = context();
        if (!ctx)
            return nullptr;
        libusb_device **list = nullptr;
        ssize_t n = libusb_get_device_list(ctx, &list);
        std::unique_ptr<Device> result;
        for (ssize_t i = 0; i < n && !result; ++i) {
            // Compares with freshly built names, so a path from enumerate finds whatever is
            // plugged into that position now.
            if (pathOf(list[i]) != path)
                continue;
            libusb_device_handle *h = nullptr;
            if (libusb_open(list[i], &h) == 0 && h)
                result = std::make_unique<LibusbDevice>(ctx, h, path);
        }
        if (list)
            libusb_free_device_list(list, 1);
        return result;
    }

    int subscribe(DeviceListener listener) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        int id = nextId_++;
        listeners_[id] = std::move(listener);
        // The first listener starts the event thread. mutex_ is held meanwhile, so an event that
        // arrives at once waits in dispatch until this returns.
        if (listeners_.size() == 1)
            startEvents();
        return id;
    }

    void unsubscribe(int id) override
    {
        bool stop = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop = listeners_.erase(id) > 0 && listeners_.empty();
        }
        // Done without mutex_: stopEvents joins the event thread, which may itself be waiting for
        // mutex_ in dispatch.
        if (stop)
            stopEvents();
    }

private:
    libusb_context *context()
    {
        std::lock_guard<std::mutex> lock(initMutex_);
        if (!triedInit_) {
            // Set before the attempt, so a failed libusb_init is not retried and later calls get
            // null again.
            triedInit_ = true;
            if (libusb_init(&ctx_) != 0)
                ctx_ = nullptr;
        }
        return ctx_;
    }

    static int LIBUSB_CALL onHotplug(libusb_context *, libusb_device *dev, libusb_hotplug_event ev, void *self)
    {
        static_cast<LibusbBackend *>(self)->dispatch(
            ev == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED ? DeviceEvent::Arrived : DeviceEvent::Removed, pathOf(dev));
        // Zero keeps the callback registered; any other value would make libusb remove it.
        return 0;
    }

    void dispatch(DeviceEvent e, const std::string &path)
    {
        // Listeners run from a copy with mutex_ released, so a slow one does not block subscribe.
        // One removed after the copy was taken can still receive this event.
        std::map<int, DeviceListener> copy;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            copy = listeners_;
        }
        for (auto &kv : copy)
            kv.second(e, path);
    }

    void startEvents()
    {
        libusb_context *ctx = context();
        // Without hotplug support the listener stays registered and has its id, but no events
        // come.
        if (!ctx || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
            return;
        // With no flags set, devices already plugged in are not reported; enumerate finds those.
        if (libusb_hotplug_register_callback(ctx,
                static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
                LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                &LibusbBackend::onHotplug, this, &hotplug_) != 0)
            return;
        // Must be true before the thread starts, or its loop would end at once.
        running_ = true;
        events_ = std::thread([this, ctx] {
            while (running_) {
                // Wakes at least every 200 ms to look at running_, which bounds how long an idle
                // thread holds up the join.
                timeval tv{0, 200000};
                libusb_handle_events_timeout_completed(ctx, &tv, nullptr);
            }
        });
    }

    void stopEvents()
    {
        if (!running_)
            return;
        // Cleared before the join, which would otherwise wait forever. The callback is removed
        // first so that no new events are dispatched once the thread has ended.
        running_ = false;
        libusb_hotplug_deregister_callback(ctx_, hotplug_);
        if (events_.joinable())
            events_.join();
    }

    // Separate from mutex_, because subscribe holds mutex_ while startEvents calls context(); a
    // single non-recursive mutex would deadlock there.
    std::mutex initMutex_;
    bool triedInit_ = false;
    libusb_context *ctx_ = nullptr;
    std::mutex mutex_;
    std::map<int, DeviceListener> listeners_;
    int nextId_ = 1;
    std::atomic<bool> running_{false};
    // Meaningful only while running_ is true.
    libusb_hotplug_callback_handle hotplug_ = 0;
    std::thread events_;
};

} // namespace

Backend &libusbBackend()
{
    // Built on the first call and shared by the whole process; its destructor ends the event
    // thread at program exit.
    static LibusbBackend b;
    return b;
}

} // namespace jxusb
