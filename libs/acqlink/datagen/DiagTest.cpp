// The self test (paDiagTest): a text report of the attached instruments, each connected and
// given its family's first mode, or, with none attached, a detailed enumeration report.
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/device/PA_DevMng.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/runtime/ExportGuard.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/PA_USBList.h"
#include "libs/acqlink/usb/UsbKit.h"

#include "platform/usb/UsbBackend.h"
#include "platform/usb/UsbClock.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace acqlink;

namespace {

constexpr int32_t kTestSlot = 9;
const char kUsbClassGuid[] = "{36FC9E60-C465-11CF-8056-444553540000}";

// Lines of the caller's report; every append is bounded by the buffer size.
class Report
{
public:
    Report(char *buffer, int32_t size) : buffer_(buffer), size_(buffer ? size : 0)
    {
        if (buffer_ && size_ > 0)
            buffer_[0] = 0;
    }
    void line(const std::string &text)
    {
        if (!buffer_ || size_ <= 0)
            return;
        const std::string t = text + "\r\n";
        const size_t room = static_cast<size_t>(size_) - 1 - used_;
        const size_t n = std::min(room, t.size());
        std::memcpy(buffer_ + used_, t.data(), n);
        used_ += n;
        buffer_[used_] = 0;
    }
    template <typename... A>
    void linef(const char *format, A... args)
    {
        char text[512];
        std::snprintf(text, sizeof text, format, args...);
        line(text);
    }

private:
    char *buffer_;
    int32_t size_;
    size_t used_ = 0;
};

int32_t familyOfModel(uint32_t m)
{
    if ((m >= 100 && m <= 143))
        return 0;
    if (m >= 200 && m <= 227)
        return 1;
    if (m >= 270 && m <= 278)
        return 2;
    if ((m >= 300 && m <= 305) || (m >= 311 && m <= 313) || (m >= 320 && m <= 323) || (m >= 331 && m <= 333))
        return 3;
    if (m >= 400 && m <= 750)
        return 4;
    return -1;
}

uint32_t firstModeOf(int32_t family)
{
    switch (family) {
    case kFamilyRavolen: return 100;
    case kFamilyPetrasol: case kFamilyQuorin: return 300;
    case kFamilyLumarik: return 1300;
    default: return 2230;
    }
}

const char *usbTypeText(int32_t generation)
{
    switch (generation) {
    case 1: return "USB 1.1";
    case 2: return "USB 2.0";
    case 3: return "USB 3.0";
    default: return "Unknown";
    }
}

// The GUID text without braces in its usual groups.
std::string guidText(const char *braced)
{
    std::string s(braced);
    if (s.size() > 2 && s.front() == '{')
        s = s.substr(1, s.size() - 2);
    return s;
}

bool isBootLoader(uint16_t vid, uint16_t pid)
{
    return (vid == ACQLINK_BOOT_VENDOR_ID && (pid == 0x00F3 || pid == 0x00BC || pid == 0x0053))
           || (vid == ACQLINK_VENDOR_ID && (pid == 0x0180 || pid == 0x0500));
}

void releaseTestSlot()
{
    if (slotDevice(kTestSlot))
        paDisConnectDev(kTestSlot, 1);
}

void detailedReport(Report &report)
{
    PA_USBList *l = rt().usbList.get();
    if (!l) {
        report.line("No USB device(s)...");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(l->listMutex);
    for (const char *guid : {ACQLINK_INTERFACE_GUID, kUsbClassGuid}) {
        report.linef("Check class GUID (%s)", guidText(guid).c_str());
        jxusb::DeviceFilter filter;
        filter.interfaceGuid = guid;
        const auto found = jxusb::backend().enumerate(filter);
        report.linef("Found device (%d)", static_cast<int>(found.size()));
    }
    const int n = l->kit.deviceCount();
    report.linef("Rescan, device count = %d", n);
    for (int i = n - 1; i >= 0; --i) {
        if (!l->kit.open(i))
            continue;
        uint16_t vid = 0, pid = 0;
        l->kit.current()->descriptor(vid, pid);
        report.linef("Device VID = 0x%04X, PID = 0x%04X", vid, pid);
        if (!isBootLoader(vid, pid))
            continue;
        const std::vector<uint8_t> image = fetchStartupImage(pid == 0x0500 ? 1 : 0);
        if (PA_USBList::bootDownload(*l->kit.current(), image) == 1) {
            l->kit.current()->resetPort();
            report.line("Initializing Device...Failed");
        } else {
            report.line("Initializing Device...OK");
        }
    }
    const int32_t listed = l->rescan();
    for (int i = 0; i < PA_USBList::kMaxEntries; ++i)
        if (const PA_USBEntry *e = l->entry(i))
            report.line(isAnalyserIds(e->vid, e->pid) ? "Query Device Information...OK"
                                                      : "Query Device Information...Failed");
    report.linef("Initialized Device Count...%d", listed);
    for (int i = PA_USBList::kMaxEntries - 1; i >= 0; --i) {
        const PA_USBEntry *e = l->entry(i);
        if (!e)
            continue;
        report.linef("Dev %d...", i);
        if (!l->select(i)) {
            report.line("Unable to connect to device...");
            continue;
        }
        report.line("...");
        report.linef("PID = %d, VID = %d", e->pid, e->vid);
        uint8_t eeprom[2048] = {};
        const uint16_t value = l->usbKind[static_cast<size_t>(i)] == 2 ? 2 : 0;
        l->vendorRequest(0xB3, true, value, 0, eeprom, sizeof eeprom);
        for (int row = 0; row < 256; ++row) {
            const uint8_t *p = eeprom + row * 8;
            report.linef("%02X %02X %02X %02X %02X %02X %02X %02X", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        }
        const int32_t kind = l->usbKind[static_cast<size_t>(i)];
        uint8_t setup[8] = {0x38, static_cast<uint8_t>(kind == 1 || kind == 2 ? 1 : 0), 0, 0, 0, 0, 0, 0};
        l->vendorRequest(0xC2, false, 0, 0, setup, 8);
    }
}

bool selfTest(Report &report)
{
    bool initialised = false;
    bool closed = false;
    try {
        paInit();
        initialised = true;
        PA_USBList *l = rt().usbList.get();
        const int32_t count = l ? l->count() : 0;
        report.linef("Detected device count = %d", count);
        if (count == 0) {
            report.line("Wait 1s for device ready");
            jxusb::sleepMs(1000);
            detailedReport(report);
            return true;
        }
        for (int32_t i = 0; i < count; ++i) {
            report.linef("Device %d", i);
            l = rt().usbList.get();
            const PA_USBEntry *e = l ? l->entry(i) : nullptr;
            const uint16_t vid = e ? e->vid : 0, pid = e ? e->pid : 0;
            report.linef("Device VID = 0x%04X, PID = 0x%04X", vid, pid);
            const bool ours = vid == ACQLINK_VENDOR_ID || (vid == ACQLINK_BOOT_VENDOR_ID && pid == ACQLINK_BOOT_PRODUCT_ID);
            if (!ours || closed)
                continue;
            uint32_t modelId = 0xFFFFFFFFu;
            const bool identified = paDevGetModelInfo(i, 18, &modelId, 0) != 0;
            const int32_t family = identified ? familyOfModel(modelId) : -1;
            char name[256] = {};
            if (family < 0 || !paDevGetModelInfo(i, 3, name, family)) {
                report.line("Fail to retrieve device information...");
                continue;
            }
            char serial[64] = {};
            paDevGetModelInfo(i, 4, serial, family);
            report.linef("Model Name = %s", name);
            report.linef("Serial Num = %s", serial);
            report.linef("USB Type = %s", usbTypeText(GetDevUSBType(i)));
            report.line("Connecting to device...");
            rt().diagReport.clear();
            // Each instrument is connected by its own list index.
            if (!paConnectDevLA(kTestSlot, i, family)) {
                report.line("Failed");
                report.line(rt().diagReport);
                continue;
            }
            report.line("OK");
            if (family > kFamilyZuv)
                continue;
            report.line("Self-testing...");
            if (paSelectProtocol(kTestSlot, firstModeOf(family))) {
                report.line("OK");
                releaseTestSlot();
                paClose();
                closed = true;
            } else {
                report.line("Failed");
                releaseTestSlot();
            }
        }
        return true;
    } catch (...) {
        if (initialised && !closed) {
            releaseTestSlot();
            paClose();
        }
        report.line("Self-test error...");
        return false;
    }
}

} // namespace

extern "C" {

ACQLINK_API uint8_t paDiagTest(int32_t, char *report, int32_t size)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        RuntimeState &s = rt();
        s.diagMode = 1;
        s.diagReport.clear();
        Report r(report, size);
        const bool ok = selfTest(r);
        s.diagMode = 0;
        std::string().swap(s.diagReport);
        return ok;
    });
}

} // extern "C"
