// The 25 exports: each runs its checks (index, connected, identified) in order on the process's
// one manager and calls into it; none lets an exception out.
#include "libs/usbport/usbport.h"

#include "libs/usbport/eeprom/DeviceStore.h"
#include "libs/usbport/manager/UsbManager.h"

#include <clocale>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

using namespace usbport;

// The process's manager and what guards it. They are made once and never destroyed, so that a
// call arriving while the program ends (another library's unload hook closing its instruments,
// or a thread still running) finds them intact: a static destroyed before its last caller would
// leave that caller locking a mutex that no longer exists, which hangs or aborts the exit.
struct Process
{
    std::mutex mutex;
    // Each call holds its own reference, so closing never frees a manager a call is still in.
    std::shared_ptr<UsbManager> manager;
    bool ended = false;   // the library is being unloaded: no manager is made again
};

Process &process()
{
    static Process *const p = new Process;
    return *p;
}

std::shared_ptr<UsbManager> manager()
{
    Process &p = process();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.manager;
}

// When the library is unloaded (or the process exits) with the manager still open, the process
// leaves the registry and its devices are closed here; calls after it fail as before InitUSBMng.
struct CloseAtUnload
{
    ~CloseAtUnload()
    {
        std::shared_ptr<UsbManager> last;
        {
            Process &p = process();
            std::lock_guard<std::mutex> lock(p.mutex);
            p.ended = true;
            last.swap(p.manager);
        }
        last.reset();
    }
} g_closeAtUnload;

// Check I, C and (with `identified`) M; the connected entry or null.
DeviceEntry *connected(UsbManager *m, uint32_t n, bool identified)
{
    if (!m)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m->listMutex());
    DeviceEntry *e = m->entry(n);
    if (!e || !e->channel || (identified && e->record.modelId == 0))
        return nullptr;
    return e;
}

template <typename F, typename R>
R guarded(R failure, F &&f)
{
    try {
        return f();
    } catch (...) {
        return failure;
    }
}

// Opens the scanner's entry n, lets `change` set the identity's fields and writes the record.
template <typename F>
bool rewriteIdentity(UsbManager *m, uint32_t n, F &&change)
{
    std::lock_guard<std::recursive_mutex> lock(m->listMutex());
    if (static_cast<int>(n) >= m->scanner().count())
        return false;
    std::unique_ptr<UsbportDevice> dev = m->scanner().OpenEntryDevice(static_cast<int>(n));
    if (!dev)
        return false;
    DeviceIdentity id = m->scanner().entry(static_cast<int>(n)).identity;
    id.device = dev.get();
    id.mode = dev->eepromMode;
    const bool ok = change(id);
    m->scanner().entry(static_cast<int>(n)).identity.record = id.record;
    return ok;
}

} // namespace

extern "C" {

USBPORT_API bool InitUSBMng(void)
{
    return guarded(false, [] {
        Process &p = process();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.manager)
            return true;
        if (p.ended)
            return false;
        p.manager = std::make_shared<UsbManager>();
        return p.manager->RegisterProcess();
    });
}

USBPORT_API bool CloseUSBMng(void)
{
    return guarded(true, [] {
        std::shared_ptr<UsbManager> last;
        {
            Process &p = process();
            std::lock_guard<std::mutex> lock(p.mutex);
            last.swap(p.manager);
        }
        // Destroyed outside the lock: the last call still using it may end it instead.
        last.reset();
        return true;
    });
}

USBPORT_API bool RegProductID(uint32_t group)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    if (!m)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m->listMutex());
    return m->scanner().Register(group);
}

USBPORT_API uint32_t GetRegProductID(void)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    return m ? m->scanner().RegisteredGroup() : 0xFFFFFFFFu;
}

USBPORT_API int32_t GetDeviceCnt(void)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    return m ? guarded(0, [m] { return m->DeviceCount(); }) : 0;
}

USBPORT_API uint32_t GetDeviceInfo(void *out)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    return m ? guarded(0xFFFFFFFFu, [m, out] { return m->DeviceInfo(out); }) : 0xFFFFFFFFu;
}

USBPORT_API int32_t GetProcessIDCnt(void)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    if (!m)
        return 0;
    return guarded(0, [m] {
        std::lock_guard<std::recursive_mutex> lock(m->listMutex());
        return m->scanner().Scan();
    });
}

USBPORT_API bool ConnectDev(uint32_t n, uint8_t open)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    return m && guarded(false, [m, n, open] { return m->Connect(n, open != 0); });
}

USBPORT_API bool IsConnect(uint32_t n)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, false);
    if (!e)
        return false;
    const uint32_t code = e->channel->device().speedCode();
    return code == 2 || code == 4;
}

USBPORT_API uint32_t GetUSBType(uint32_t n)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, false);
    return e ? e->record.usbType : 0;
}

USBPORT_API uint32_t GetTestCode(uint32_t n, uint32_t type, void *buffer)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    switch (type) {
    case 23: {
        DeviceEntry *e = connected(m, n, true);
        if (!e || !buffer || static_cast<int>(n) >= m->scanner().count())
            return 0;
        std::memcpy(buffer, &m->scanner().entry(static_cast<int>(n)).identity.record.calA, 16);
        return 1;
    }
    case 24: {
        DeviceEntry *e = connected(m, n, false);
        return e ? e->record.modelId : 0;
    }
    case 25: {
        DeviceEntry *e = connected(m, n, true);
        if (!e || !buffer)
            return 0;
        // The binding's buffer is 32 bytes: at most 31 characters and the NUL.
        char *out = static_cast<char *>(buffer);
        const size_t len = strnlen(e->record.serial, 31);
        std::memcpy(out, e->record.serial, len);
        out[len] = 0;
        return 1;
    }
    case 27: {
        DeviceEntry *e = connected(m, n, true);
        return e ? m->fpgaSelector : 0xFFFFFFFFu;
    }
    default:
        return 0;
    }
}

USBPORT_API bool SetTestCode(uint32_t n, uint32_t type, uint32_t *value)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    return guarded(false, [&] {
        switch (type) {
        case 23:
            if (!connected(m, n, true) || !value)
                return false;
            return rewriteIdentity(m, n, [value](DeviceIdentity &id) {
                id.SetBlock16(reinterpret_cast<const uint8_t *>(value));
                return id.WriteIdentity();
            });
        case 24:
            if (!connected(m, n, false) || !value)
                return false;
            return rewriteIdentity(m, n, [value](DeviceIdentity &id) {
                id.SetModelId(*value);
                return id.WriteIdentity();
            });
        case 25:
            if (!connected(m, n, true) || !value)
                return false;
            return rewriteIdentity(m, n, [value](DeviceIdentity &id) {
                id.SetSerial(reinterpret_cast<const char *>(value));
                return id.WriteIdentity();
            });
        case 26:
            if (!connected(m, n, true) || !value)
                return false;
            return rewriteIdentity(m, n, [value](DeviceIdentity &id) {
                bool all = true;
                for (int i = 0; i < 5; ++i)
                    all = id.WriteHeaderSignature(*value) && all;
                return all;
            });
        case 27:
            if (!connected(m, n, true) || !value)
                return false;
            m->fpgaSelector = *value;
            return true;
        default:
            return false;
        }
    });
}

USBPORT_API bool WriteCmd(uint32_t n, uint32_t command, uint32_t parameter)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e)
        return false;
    e->channel->SendCommand(command, parameter);
    return true;
}

USBPORT_API bool WriteData(uint32_t n, const void *buffer, uint32_t length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    return e && (buffer || length == 0) && e->channel->WriteBulk(static_cast<const uint8_t *>(buffer), length);
}

USBPORT_API bool ReadData(uint32_t n, void *buffer, uint32_t *length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e || !buffer || !length) {
        if (length)
            *length = 0;
        return false;
    }
    return e->channel->ReadBulk(static_cast<uint8_t *>(buffer), *length);
}

USBPORT_API void ClearLeakData(uint32_t n)
{
    const std::shared_ptr<UsbManager> held = manager();
    if (DeviceEntry *e = connected(held.get(), n, true))
        e->channel->DrainInput();
}

USBPORT_API void SetWaitTimeOut(uint32_t n, uint32_t ms)
{
    const std::shared_ptr<UsbManager> held = manager();
    if (DeviceEntry *e = connected(held.get(), n, true))
        e->channel->SetReadTimeout(ms);
}

USBPORT_API bool ReadFromCtrlEndPoint(uint32_t n, uint8_t request, uint16_t index, uint16_t value, void *buffer,
                                      uint32_t *length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e || !length || (!buffer && *length))
        return false;
    return e->channel->ControlIn(request, index, value, static_cast<uint8_t *>(buffer), *length);
}

USBPORT_API bool WriteToCtrlEndPoint(uint32_t n, uint8_t request, uint16_t index, uint16_t value, void *buffer,
                                     uint32_t length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e || (!buffer && length))
        return false;
    return e->channel->ControlOut(request, index, value, static_cast<const uint8_t *>(buffer), length);
}

USBPORT_API bool RW_TCA(uint32_t n, uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, uint8_t write)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    return e && e->channel->BridgeTransfer(buffer, length, channel, address, write != 0);
}

USBPORT_API bool ReadEeprom(uint32_t n, uint32_t address, void *buffer, uint32_t length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    return e && buffer
           && EepromAccess(e->channel->device(), static_cast<uint8_t *>(buffer), length, false, address) == 0;
}

USBPORT_API bool WriteEeprom(uint32_t n, uint32_t address, const void *buffer, uint32_t length)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e || !buffer)
        return false;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length ? length : 1]);
    std::memcpy(copy.get(), buffer, length);
    return EepromAccess(e->channel->device(), copy.get(), length, true, address) == 0;
}

USBPORT_API bool ReadEepromEx(uint32_t n, void *record)
{
    const std::shared_ptr<UsbManager> held = manager();
    DeviceEntry *e = connected(held.get(), n, true);
    if (!e || !record)
        return false;
    DeviceIdentity id;
    id.device = &e->channel->device();
    id.mode = id.device->eepromMode;
    if (!id.ReadIdentity())
        return false;
    std::memcpy(record, &id.record, sizeof id.record);
    return true;
}

USBPORT_API bool SetFPGAMasterEnd(uint32_t n)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    if (!m)
        return true;
    DeviceEntry *e = connected(m, n, true);
    return e && ProbeEepNg(e->channel->device(), e->channel.get(), true);
}

USBPORT_API bool LoadFpgaFw(uint32_t n, const uint8_t *stream, uint32_t size)
{
    const std::shared_ptr<UsbManager> held = manager();
    UsbManager *m = held.get();
    DeviceEntry *e = connected(m, n, false);
    return e && e->channel->LoadFpga(stream, size, m->fpgaSelector != 0);
}

} // extern "C"
