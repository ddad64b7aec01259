// Rescans of the USB list: start-up images for instruments in their boot loader, the wait for
// them to come back as analysers, and the entries made anew with their EEPROM kind.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/DiagDump.h"
#include "libs/acqlink/usb/PA_USBListDetail.h"

#include "common/controller/StoreSignatures.h"
#include "platform/os/ModulePath.h"
#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace acqlink {

using namespace usblist;

// Instruments whose EEPROM cannot be read get the recovery image; the lowest analyser becomes
// the kit's current device. The entries are filled by the first rescan.
void PA_USBList::prepareStartup()
{
    const int n = kit.deviceCount();
    int lowest = -1;
    for (int i = n - 1; i >= 0; --i) {
        if (!kit.open(i))
            continue;
        jxusb::Device *dev = kit.current();
        uint16_t vid = 0, pid = 0;
        if (!dev->descriptor(vid, pid) || !isAnalyserIds(vid, pid))
            continue;
        uint8_t probe = 0;
        if (dev->controlIn(0xA0, 0, 0, &probe, 1, kControlTimeoutMs) == 1)
            continue;   // still in its boot loader: the rescan starts it
        uint8_t head[32] = {};
        const int got = dev->controlIn(0xB3, 0, 0, head, 32, kControlTimeoutMs);
        if (got != 32 || std::memcmp(head, "EEP NG!", 7) == 0) {
            const auto recovery = fetchRecoveryImage();
            if (!recovery.empty())
                streamedLoad(recovery.data(), recovery.size());
        }
        lowest = i;
    }
    if (lowest >= 0)
        kit.open(lowest);
}

int32_t PA_USBList::determineKind(jxusb::Device &dev)
{
    uint8_t head[32] = {};
    // Read twice in the plain addressing mode; the second answer counts.
    dev.controlIn(0xB3, 0, 0, head, 32, kControlTimeoutMs);
    std::memset(head, 0, sizeof head);
    dev.controlIn(0xB3, 0, 0, head, 32, kControlTimeoutMs);
    return jxctl::analyserStoreKind(head);
}

// Start-up pass: instruments in their boot loader get a start-up image.
int32_t PA_USBList::startupPass()
{
    const int n = kit.deviceCount();
    for (int i = n - 1; i >= 0; --i) {
        if (!kit.open(i))
            continue;
        jxusb::Device *dev = kit.current();
        uint8_t probe = 0;
        if (dev->controlIn(0xA0, 0, 0, &probe, 1, kControlTimeoutMs) != 1)
            continue;
        uint16_t vid = 0, pid = 0;
        if (!dev->descriptor(vid, pid))
            continue;
        const bool bootIds = vid == ACQLINK_BOOT_VENDOR_ID && pid == ACQLINK_BOOT_PRODUCT_ID;
        if (vid != ACQLINK_VENDOR_ID && !bootIds)
            continue;
        if (pid == 0x0300 || pid == 0x0380 || pid == 0x0381)
            continue;
        const bool zuv = pid == 0x0500;
        bool found = false;
        std::vector<uint8_t> image;
        const std::string folder = jxos::ProgramFolder();
        if (!folder.empty())
            image = readWholeFile(folder + (zuv ? "/ZUV_Startup.bin" : "/Startup.bin"), found);
        if (!found) {
            image = zuv ? startup_[1] : startup_[0];
            if (image.empty())
                image = !startup_[0].empty() ? startup_[0] : startup_[1];
        }
        if (image.empty())
            return -1;
        if (bootDownload(*dev, image) == 1)
            dev->resetPort();
    }
    return 0;
}

// Waits for the instruments to come back as analysers; returns their kit indexes, lowest first.
std::vector<int> PA_USBList::awaitAnalysers()
{
    std::vector<int> found;
    const int n = kit.deviceCount();
    for (int i = n - 1; i >= 0; --i) {
        const uint64_t start = jxusb::nowMs();
        for (int attempt = 0; attempt < 5; ++attempt) {
            jxusb::sleepMs(1000);
            kit.deviceCount();
            if (!kit.open(i))
                continue;
            uint16_t vid = 0, pid = 0;
            const bool answered = kit.current()->descriptor(vid, pid);
            if (answered && isAnalyserIds(vid, pid)) {
                found.push_back(i);
                break;
            }
            if (jxusb::nowMs() - start >= 3000)
                break;
        }
        kit.closeCurrent();
    }
    std::sort(found.begin(), found.end());
    return found;
}

int32_t PA_USBList::rescan()
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    // Purge: analysers' entries are made anew below; others stay while they answer.
    for (int i = 0; i < kMaxEntries; ++i) {
        auto &e = entries_[static_cast<size_t>(i)];
        if (!e)
            continue;
        jxusb::Device *dev = kit.device(e->kitIndex);
        uint16_t vid = 0, pid = 0;
        if (!dev || !dev->descriptor(vid, pid) || vid == ACQLINK_VENDOR_ID || (pid != 0x0100 && pid != 0x0200)) {
            e.reset();
            usbKind[static_cast<size_t>(i)] = -1;
            lastGeneration_[static_cast<size_t>(i)] = 0;
        }
    }
    if (startupPass() < 0) {
        count_ = 0;
        return 0;
    }
    kit.closeAll();
    const std::vector<int> back = awaitAnalysers();

    count_ = 0;
    kit.deviceCount();
    for (int k : back) {
        if (!kit.open(k))
            continue;
        const int64_t handle = kit.handleOf(k);
        if (handle < 0)
            continue;
        const std::string path = kit.pathOf(k);
        int slot = -1;
        for (int i = 0; i < kMaxEntries && slot < 0; ++i)
            if (entries_[static_cast<size_t>(i)] && entries_[static_cast<size_t>(i)]->devicePath == path)
                slot = i;
        if (slot < 0) {
            for (int i = 0; i < kMaxEntries && slot < 0; ++i)
                if (!entries_[static_cast<size_t>(i)])
                    slot = i;
            if (slot < 0)
                continue;   // all eight entries are taken: not listed
            auto e = std::make_unique<PA_USBEntry>();
            e->deviceHandle = handle;
            e->devicePath = path;
            entries_[static_cast<size_t>(slot)] = std::move(e);
        }
        PA_USBEntry &e = *entries_[static_cast<size_t>(slot)];
        e.kitIndex = k;
        jxusb::Device *dev = kit.device(k);
        dev->descriptor(e.vid, e.pid);
        noteGeneration(slot, e, dev->speed());
        e.maxTransfer = e.usbGeneration == 3 ? e.usb3Transfer : e.usbGeneration == 2 ? e.usb2Transfer : 1024;
        e.packetSize = 1024;
        ++count_;

        const int32_t kind = determineKind(*dev);
        usbKind[static_cast<size_t>(slot)] = kind;
        uint8_t setup[8] = {0x38, static_cast<uint8_t>(kind == 1 || kind == 2 ? 1 : 0), 0, 0, 0, 0, 0, 0};
        dev->controlOut(0xC2, 0, 0, setup, 8, kControlTimeoutMs);

        std::vector<uint8_t> image(2048, 0);
        const uint16_t value = kind == 2 ? 2 : 0;
        const bool read = dev->controlIn(0xB3, value, 0, image.data(), 2048, kControlTimeoutMs) == 2048;
        if (!read || !PA_EEPRecord::rescanCopyValid(image.data() + 1024)) {
            dev->resetPort();
        } else if (rt().diagMode) {
            if (dev->controlIn(0xB3, value, 0, image.data(), 2048, kControlTimeoutMs) == 2048)
                writeDiagnosticDump(image);
        }
    }
    if (count_ > 0 && entry(selected) == nullptr)
        for (int i = 0; i < kMaxEntries; ++i)
            if (entries_[static_cast<size_t>(i)]) {
                selected = i;
                break;
            }
    if (PA_USBEntry *e = selectedEntry())
        kit.open(e->kitIndex);
    return count_;
}

} // namespace acqlink
