// Device-level exports beside the capture interface: the end of a self-loaded configuration,
// the USB throughput probe and USB suspend.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBHandle.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include "platform/usb/UsbClock.h"

#include <cstring>
#include <vector>

using namespace acqlink;

namespace {
constexpr int32_t kProbeSizes[] = {8, 16, 32, 64, 128, 164, 180, 256, 512, 1024};
constexpr int32_t kProbeSizesUsb3[] = {1536, 2048, 3072, 4096, 8192, 16384, 20480};
} // namespace

extern "C" {

ACQLINK_API uint8_t SetFPGAMasterEnd(void)
{
    return guarded<uint8_t>(0, []() -> uint8_t {
        PA_USBList *l = rt().usbList.get();
        if (!l)
            return 0;
        std::lock_guard<std::recursive_mutex> lock(l->listMutex);
        if (!l->kit.open(0))
            return 0;
        uint8_t reply[16] = {};
        l->vendorRequest(0xBB, true, 0, 1, reply, 16);
        l->vendorRequest(0xB6, true, 0, 1, reply, 16);
        jxusb::sleepMs(150);
        std::memset(reply, 0, sizeof reply);
        reply[0] = 'N';
        reply[1] = 'O';
        l->vendorRequest(0xBB, true, 0, 1, reply, 16);
        bool ok = false;
        if (reply[0] != 'N') {
            jxusb::sleepMs(250);
            l->vendorRequest(0xB9, true, 0, 1, reply, 16);
            jxusb::sleepMs(150);
            l->vendorRequest(0xBB, true, 0, 1, reply, 16);
            ok = true;
        }
        if (PA_USBEntry *e = l->entry(0))
            e->ready = 1;
        return ok;
    });
}

ACQLINK_API int32_t paSystemInfo(int32_t slot, int32_t *record)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        PA_VModle *dev = slotDevice(slot);
        PA_USBList *l = rt().usbList.get();
        if (!dev || dev->isDemo() || !l)
            return 0;
        const int32_t n = dev->usbHandle->listIndex;
        const int32_t generation = l->refreshGeneration(n, false);
        if (record)
            record[1] = generation;
        dev->auxiliaryRead();
        std::vector<int32_t> sizes(std::begin(kProbeSizes), std::end(kProbeSizes));
        if (generation == 3)
            sizes.insert(sizes.end(), std::begin(kProbeSizesUsb3), std::end(kProbeSizesUsb3));
        int32_t best = -1;
        std::vector<uint8_t> buffer;
        for (int32_t kb : sizes) {
            const size_t bytes = static_cast<size_t>(kb) * 1024;
            buffer.resize(bytes);
            dev->usbHandle->select(*l);
            // One transfer, without the list lock or the configured test, as the probe needs.
            if (l->receiveDirect(buffer.data(), bytes, false) != static_cast<int32_t>(bytes)) {
                std::lock_guard<std::recursive_timed_mutex> lock(dev->mutex);
                dev->usbHandle->release(*l);
                break;
            }
            best = kb;
        }
        if (best < 0)
            return -1;
        if (PA_USBEntry *e = l->entry(n)) {
            if (generation == 3)
                e->usb3Transfer = best * 1024;
            else
                e->usb2Transfer = best * 1024;
        }
        if (record)
            record[2] = best;
        return best;
    });
}

ACQLINK_API int32_t paSetUSBSuspend(void)
{
    return guarded<int32_t>(1, []() -> int32_t {
        PA_DevMng *m = rt().manager.get();
        PA_USBList *l = rt().usbList.get();
        if (!m || !l)
            return 1;
        for (const auto &dev : m->slots) {
            if (!dev || dev->isDemo())
                continue;
            std::unique_lock<std::recursive_mutex> lock(l->listMutex, std::defer_lock);
            const uint64_t until = jxusb::nowMs() + 10;
            while (!lock.try_lock()) {
                if (jxusb::nowMs() >= until)
                    break;
                jxusb::sleepMs(1);
            }
            if (!lock.owns_lock())
                continue;
            uint16_t vid = 0, pid = 0;
            if (jxusb::Device *cur = l->kit.current())
                cur->descriptor(vid, pid);
            if (pid == 0x0500)
                continue;
            for (int i = 0; i < PA_USBList::kMaxEntries; ++i) {
                if (!l->entry(i) || !l->select(i))
                    continue;
                uint8_t zeros[8] = {};
                l->vendorRequest(0xC3, false, 0, 0, zeros, 8);
            }
        }
        return 1;
    });
}

} // extern "C"
