// Run-time frame: initialisation, close, viewer mode, language, and the entries kept for hosts
// that bind them.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/device/PA_VModle.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace acqlink;

namespace {

// Raises the process priority and spreads it over every processor; a refusal is not an error.
void raiseProcess()
{
    setpriority(PRIO_PROCESS, 0, -10);
    const long cpus = sysconf(_SC_NPROCESSORS_CONF);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (long i = 0; i < cpus && i < CPU_SETSIZE; ++i)
        CPU_SET(static_cast<int>(i), &set);
    sched_setaffinity(0, sizeof set, &set);
}

uint8_t init(uint64_t window)
{
    raiseProcess();
    if (!rt().manager)
        rt().manager = std::make_unique<PA_DevMng>(window);
    return 1;
}

thread_local uint32_t t_language = 0x0409;

// When the library goes away the USB list, if it still exists, closes every instrument. What
// a host left without paClose is not torn down this late: the registries the device objects'
// threads use and the store library the clients call may already be gone.
struct Unload
{
    Unload() { rt(); }   // the state outlives this object
    ~Unload()
    {
        try {
            RuntimeState &s = rt();
            (void)s.manager.release();
            for (auto &client : s.fwClients)
                (void)client.release();
            s.usbList.reset();
        } catch (...) {
        }
    }
} g_unload;

} // namespace

extern "C" {

ACQLINK_API uint8_t paInit(void)
{
    return guarded<uint8_t>(1, [] { return init(0); });
}

ACQLINK_API uint8_t paInitExt(uint64_t window)
{
    return guarded<uint8_t>(1, [&] { return init(window); });
}

ACQLINK_API void paClose(void)
{
    guardedVoid([] {
        RuntimeState &s = rt();
        if (!s.manager)
            return;
        s.manager.reset();   // destroys every slot's device object
        // A device refused during its firmware load never counted as connected, so its store
        // client outlived it; with no device left none is in use.
        releaseStoreClients();
        s.usbList.reset();
    });
}

ACQLINK_API void paViewerMode(uint8_t on)
{
    rt().viewerMode = on;
}

// Languages of the run time's own messages: 0 English (United States), 1 Chinese (Taiwan),
// 2 Chinese (PRC). Another index changes nothing and gives 0.
ACQLINK_API int32_t SetLang(int32_t language)
{
    static const uint32_t ids[3] = {0x0409, 0x0404, 0x0804};
    if (language < 0 || language > 2)
        return 0;
    t_language = ids[language];
    return 1;
}

ACQLINK_API uint8_t paSetWatchDog(int32_t slot, int32_t)
{
    return guarded<uint8_t>(0, [&] { return static_cast<uint8_t>(slotDevice(slot) != nullptr); });
}

ACQLINK_API uint8_t paSetDRAMPtrDetect(int32_t slot, int32_t value)
{
    return paSetWatchDog(slot, value);
}

ACQLINK_API void DeviceConnect(void) {}

ACQLINK_API void DeviceDisconnect(void) {}

} // extern "C"
