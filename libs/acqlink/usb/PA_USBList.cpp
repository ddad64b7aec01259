// The list itself: its entries, the selection and each entry's bus speed. The exchanges are in
// PA_USBListRescan.cpp, PA_USBListBoot.cpp, PA_USBListTransfers.cpp and PA_USBListLoads.cpp.
#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/usb/PA_USBListDetail.h"

#include "platform/usb/UsbClock.h"

#include <fstream>
#include <iterator>

namespace acqlink {

namespace usblist {

std::vector<uint8_t> readWholeFile(const std::string &path, bool &found)
{
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace usblist

std::atomic<bool> PA_USBList::streamBusy_{false};

bool isAnalyserIds(uint16_t vid, uint16_t pid)
{
    return vid == ACQLINK_VENDOR_ID && (pid == 0x0100 || pid == 0x0200 || pid == 0x0180 || pid == 0x0500);
}

PA_USBList::PA_USBList(uint64_t window, std::vector<uint8_t> startup0, std::vector<uint8_t> startup1)
    : kit(window)
{
    usbKind.fill(-1);
    startup_[0] = std::move(startup0);
    startup_[1] = std::move(startup1);
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    prepareStartup();
}

PA_USBList::~PA_USBList()
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    kit.closeAll();
}

PA_USBEntry *PA_USBList::entry(int n)
{
    if (n < 0 || n >= kMaxEntries)
        return nullptr;
    return entries_[static_cast<size_t>(n)].get();
}

void PA_USBList::decrementCount()
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (count_ > 0)
        --count_;
}

bool PA_USBList::select(int n)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = entry(n);
    if (!e)
        return false;
    selected = n;
    if (kit.currentIndex() != e->kitIndex && !kit.open(e->kitIndex))
        return false;
    return kit.device(e->kitIndex) != nullptr;
}

jxusb::Device *PA_USBList::selectedDevice()
{
    PA_USBEntry *e = selectedEntry();
    return e ? kit.device(e->kitIndex) : nullptr;
}

int32_t PA_USBList::listIndexOfKit(int kitIndex)
{
    for (int i = 0; i < kMaxEntries; ++i)
        if (entries_[static_cast<size_t>(i)] && entries_[static_cast<size_t>(i)]->kitIndex == kitIndex)
            return i;
    return -1;
}

int32_t PA_USBList::refreshGeneration(int n, bool tryBriefly)
{
    if (n < 0 || n >= kMaxEntries)
        return 0;
    std::unique_lock<std::recursive_mutex> lock(listMutex, std::defer_lock);
    if (tryBriefly) {
        // The controller-ready test waits at most 10 ms for the list and else keeps the last speed.
        const uint64_t until = jxusb::nowMs() + 10;
        while (!lock.try_lock()) {
            if (jxusb::nowMs() >= until)
                return lastGeneration_[static_cast<size_t>(n)].load();
            jxusb::sleepMs(1);
        }
    } else {
        lock.lock();
    }
    PA_USBEntry *e = entry(n);
    if (!e)
        return 0;
    if (jxusb::Device *dev = kit.device(e->kitIndex))
        noteGeneration(n, *e, dev->speed());
    return e->usbGeneration;
}

void PA_USBList::noteGeneration(int n, PA_USBEntry &e, jxusb::Speed speed)
{
    e.usbGeneration = speed == jxusb::Speed::Super ? 3 : speed == jxusb::Speed::High ? 2 : 1;
    lastGeneration_[static_cast<size_t>(n)] = e.usbGeneration;
}

} // namespace acqlink
