#include "libs/acqlink/usb/PA_USBList.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/eeprom/PA_EEPRecord.h"
#include "libs/acqlink/fw/JxFWMng.h"
#include "libs/acqlink/runtime/Runtime.h"
#include "libs/acqlink/usb/DiagDump.h"
#include "libs/acqlink/usb/StreamImage.h"

#include "platform/usb/UsbClock.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace acqlink {

namespace {
constexpr uint32_t kControlTimeoutMs = 1000;
constexpr uint32_t kBulkOutTimeoutMs = 5000;
constexpr uint32_t kStreamTimeoutMs = 5000;
constexpr uint32_t kDirectLoadLimit = 512000;
constexpr size_t kStreamChunk = 1048576;
constexpr uint8_t kBridgeCommand[5] = {0x5A, 0x0F, 0x12, 0x06, 0x11};

bool wantsStartupProbe(uint16_t vid, uint16_t pid)
{
    return vid == ACQLINK_VENDOR_ID && (pid == 0x0100 || pid == 0x0200 || pid == 0x0180 || pid == 0x0500);
}

void putU32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
uint32_t getU32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::vector<uint8_t> readWholeFile(const std::string &path, bool &found)
{
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

std::atomic<bool> PA_USBList::streamBusy_{false};

bool isAnalyserIds(uint16_t vid, uint16_t pid) { return wantsStartupProbe(vid, pid); }

std::string hostProgramFolder()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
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
        if (!dev->descriptor(vid, pid) || !wantsStartupProbe(vid, pid))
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

// ---- rescan -------------------------------------------------------------------------------

int32_t PA_USBList::determineKind(jxusb::Device &dev)
{
    static const uint8_t kind2[16] = {0x43, 0x59, 0x1C, 0xB0, 0xE0, 0x08, 0x00, 0x00,
                                      0x00, 0x01, 0x00, 0x00, 0x10, 0x40, 0x2D, 0xE9};
    static const uint8_t kind1a[12] = {0x80, 0x01, 0x7C, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kind1b[12] = {0x00, 0x05, 0x7C, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kind1c[16] = {0xC9, 0x13, 0x74, 0x07, 0xDA, 0xAC, 0x88, 0x6B,
                                       0x09, 0x4A, 0x6A, 0xCF, 0xFE, 0x47, 0x1C, 0xFD};
    uint8_t head[32] = {};
    // Read twice in the plain addressing mode; the second answer counts.
    dev.controlIn(0xB3, 0, 0, head, 32, kControlTimeoutMs);
    std::memset(head, 0, sizeof head);
    dev.controlIn(0xB3, 0, 0, head, 32, kControlTimeoutMs);
    if (std::memcmp(head, kind2, 16) == 0)
        return 2;
    if (std::memcmp(head + 4, kind1a, 12) == 0 || std::memcmp(head + 4, kind1b, 12) == 0)
        return 1;
    if (std::memcmp(head + 16, kind1c, 16) == 0)
        return 1;
    return 0;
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
        const std::string folder = hostProgramFolder();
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

// ---- boot loader ------------------------------------------------------------------------------

int32_t PA_USBList::bootDownload(jxusb::Device &dev, const std::vector<uint8_t> &image)
{
    if (image.size() < 2 || image[0] != 'C' || image[1] != 'Y')
        return 3;
    size_t pos = 4;
    for (;;) {
        if (pos + 4 > image.size())
            return 8;
        const uint32_t words = getU32(&image[pos]);
        if (words == 0) {
            if (pos + 8 > image.size())
                return 8;
            const uint32_t entryAddress = getU32(&image[pos + 4]);
            dev.controlOut(0xA0, static_cast<uint16_t>(entryAddress), static_cast<uint16_t>(entryAddress >> 16),
                           nullptr, 0, kControlTimeoutMs);
            return 0;
        }
        if (pos + 8 > image.size())
            return 8;
        const uint32_t address = getU32(&image[pos + 4]);
        pos += 8;
        const size_t bytes = static_cast<size_t>(words) * 4;
        for (size_t off = 0; off < bytes; off += 2048) {
            const size_t piece = std::min<size_t>(2048, bytes - off);
            if (pos + off + piece > image.size())
                return 8;
            const uint8_t *data = &image[pos + off];
            const uint32_t at = address + static_cast<uint32_t>(off);
            std::vector<uint8_t> back(piece);
            bool ok = false;
            for (int attempt = 0; attempt < 3; ++attempt) {
                const bool wrote = dev.controlOut(0xA0, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16), data,
                                                  static_cast<uint16_t>(piece), kControlTimeoutMs) == static_cast<int>(piece);
                const bool readBack = dev.controlIn(0xA0, static_cast<uint16_t>(at), static_cast<uint16_t>(at >> 16),
                                                    back.data(), static_cast<uint16_t>(piece), kControlTimeoutMs)
                                      == static_cast<int>(piece);
                ok = wrote && readBack && std::memcmp(back.data(), data, piece) == 0;
            }
            if (!ok)
                return 1;
        }
        pos += bytes;
        if (image.size() < pos)
            return 5;
    }
}

// ---- transfers ---------------------------------------------------------------------------------

bool PA_USBList::sendData(const uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev || (!data && length))
        return false;
    std::vector<uint8_t> padded;
    const uint8_t *p = data;
    const size_t unit = static_cast<size_t>(e->packetSize);
    if (length % unit != 0) {
        padded = padTo(data, length, unit);
        p = padded.data();
        length = padded.size();
    }
    const size_t max = static_cast<size_t>(e->maxTransfer);
    size_t done = 0;
    while (done < length) {
        const size_t n = std::min(max, length - done);
        if (dev->bulkOut(p + done, n, kBulkOutTimeoutMs) != static_cast<int>(n))
            return false;
        done += n;
    }
    return true;
}

int32_t PA_USBList::receiveData(uint8_t *data, size_t length, bool direct)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    if (!e || !e->ready || !data || length == 0 || length > 0x7FFFFFFF)
        return 0;
    if (direct && e->usbGeneration == 3 && length < static_cast<size_t>(e->packetSize))
        return receiveDirect(data, length, true);
    jxusb::Device *dev = selectedDevice();
    if (!dev)
        return 0;
    const size_t unit = static_cast<size_t>(e->packetSize);
    const size_t total = (length + unit - 1) / unit * unit;
    std::vector<uint8_t> scratch;
    uint8_t *p = data;
    if (total != length) {
        scratch.assign(total, 0);
        p = scratch.data();
    }
    const size_t max = static_cast<size_t>(e->maxTransfer);
    size_t got = 0;
    while (got < total) {
        const size_t n = std::min(max, total - got);
        const int r = dev->bulkIn(p + got, n, e->readTimeoutMs);
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
        if (static_cast<size_t>(r) < n)
            break;   // a short transfer ends the read
    }
    if (p != data)
        std::memcpy(data, p, std::min(got, length));
    // What arrived, never more than was asked.
    return static_cast<int32_t>(std::min(got, length));
}

bool PA_USBList::sendExact(const uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev)
        return false;
    return dev->bulkOut(data, length, kBulkOutTimeoutMs) == static_cast<int>(length);
}

int32_t PA_USBList::receiveDirect(uint8_t *data, size_t length, bool lockList)
{
    std::unique_lock<std::recursive_mutex> lock(listMutex, std::defer_lock);
    if (lockList)
        lock.lock();
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !dev)
        return 0;
    const int r = dev->bulkIn(data, length, e->readTimeoutMs);
    return r > 0 ? r : 0;
}

int32_t PA_USBList::receiveChunk(uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !e->ready || !dev)
        return 0;
    const int r = dev->bulkIn(data, length, e->readTimeoutMs);
    return r > 0 ? r : 0;
}

int32_t PA_USBList::drainInput()
{
    jxusb::sleepMs(50);
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    PA_USBEntry *e = selectedEntry();
    jxusb::Device *dev = selectedDevice();
    if (!e || !dev)
        return 1;
    std::vector<uint8_t> buf(20480);
    for (int i = 0; i < 10; ++i)
        if (dev->bulkIn(buf.data(), buf.size(), e->readTimeoutMs) != 20480)
            return 1;
    return 0;
}

bool PA_USBList::vendorRequest(uint8_t code, bool in, uint16_t value, uint16_t index, uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    if (length == 0)
        return (in ? dev->controlIn(code, value, index, nullptr, 0, kControlTimeoutMs)
                   : dev->controlOut(code, value, index, nullptr, 0, kControlTimeoutMs)) >= 0;
    // Longer data goes as consecutive requests with the same code, value and index.
    size_t done = 0;
    while (done < length) {
        const uint16_t n = static_cast<uint16_t>(std::min<size_t>(65535, length - done));
        const int r = in ? dev->controlIn(code, value, index, data + done, n, kControlTimeoutMs)
                         : dev->controlOut(code, value, index, data + done, n, kControlTimeoutMs);
        if (r != n)
            return false;
        done += n;
    }
    return true;
}

bool PA_USBList::eepromRequest(bool write, uint32_t address, uint8_t *data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    // The kit uses 2-byte addressing on an entry of EEPROM kind 2: the address word gains 2.
    if (selected >= 0 && selected < kMaxEntries && usbKind[static_cast<size_t>(selected)] == 2)
        address += 2;
    return vendorRequest(write ? 0xB4 : 0xB3, !write, static_cast<uint16_t>(address), static_cast<uint16_t>(address >> 16),
                         data, length);
}

bool PA_USBList::registerAccess(uint8_t *data, int32_t length, int32_t port, int32_t reg, bool write)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!data)
        return false;
    if (length >= 0) {
        uint8_t setup[8] = {0xA5, 0x73, 0, static_cast<uint8_t>(reg), 0, 0, 0, 0};
        setup[2] = port >= 0 && port < 4 ? rowMap_[static_cast<size_t>(port)] : static_cast<uint8_t>(port);
        std::memcpy(setup + 4, data, static_cast<size_t>(std::min(length, 4)));
        if (!vendorRequest(0xC1, false, 0, 0, setup, 8))
            return false;
        return vendorRequest(write ? 0xBF : 0xBE, !write, 0, 0, data, static_cast<size_t>(length));
    }
    // Status read; the length chooses the port maps.
    if (length == -4 || length == -5) {
        rowMap_ = {{0, 1, 3, 2}};
        bitMap_ = {{0, 1, 3, 2}};
    } else {
        rowMap_ = {{0, 3, 1, 2}};
        bitMap_ = {{0, 2, 3, 1}};
    }
    if (port == 16) {
        uint8_t status[256] = {};
        if (!vendorRequest(0xC5, true, 0, 0, status, 256))
            return false;
        const bool ready = status[3] == 0 && status[4] == 0;
        if (ready)
            data[0] = 1;
        return ready;
    }
    const bool first = length == -1 || length == -4;
    uint8_t tables[2][256] = {};
    if (!vendorRequest(first ? 0xC0 : 0xC4, true, 0, 0, tables[0], 256)
        || !vendorRequest(first ? 0xC6 : 0xC7, true, 0, 0, tables[1], 256))
        return false;
    uint8_t mask = 0;
    bool ok = false;
    const uint8_t row = port >= 0 && port < 4 ? rowMap_[static_cast<size_t>(port)] : 0;
    for (const auto &t : tables) {
        for (uint8_t r = 0; r < 4; ++r)
            if (t[r * 4] == 0)
                mask |= static_cast<uint8_t>(1u << bitMap_[r]);
        if (t[row * 4] == 0 && t[row * 4 + 1] == 0)
            ok = true;
    }
    data[0] = mask;
    return ok;
}

bool PA_USBList::spiReadWrite(int32_t type, int32_t writeLength, int32_t readLength, const uint8_t *writeData,
                              uint8_t *readBuffer, int32_t *outCount)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (PA_USBEntry *e = selectedEntry())
        kit.open(e->kitIndex);
    switch (type) {
    case 1: {
        if (writeLength < 0 || readLength < 0 || writeLength > 4100 || readLength > 4096)
            return false;
        if ((writeLength > 0 && !writeData) || (readLength > 0 && !readBuffer))
            return false;
        std::vector<uint8_t> out(5 + static_cast<size_t>(writeLength));
        out[0] = 1;
        out[1] = static_cast<uint8_t>(writeLength);
        out[2] = static_cast<uint8_t>(writeLength >> 8);
        out[3] = static_cast<uint8_t>(writeLength + readLength);
        out[4] = static_cast<uint8_t>(readLength >> 8);
        if (writeLength)
            std::memcpy(out.data() + 5, writeData, static_cast<size_t>(writeLength));
        if (!vendorRequest(0xCF, false, 0, 0, out.data(), out.size()))
            return false;
        std::vector<uint8_t> in(static_cast<size_t>(writeLength + readLength));
        if (!in.empty() && !vendorRequest(0xCE, true, 0, 0, in.data(), in.size()))
            return false;
        if (readLength)
            std::memcpy(readBuffer, in.data() + writeLength, static_cast<size_t>(readLength));
        if (outCount)
            *outCount = readLength;
        return true;
    }
    case 2: {
        uint8_t out[2] = {2, static_cast<uint8_t>(writeLength > 0 && writeData ? writeData[0] : 0)};
        if (outCount)
            *outCount = 0;
        return vendorRequest(0xCF, false, 0, 0, out, 2);
    }
    case 3: {
        uint8_t out[1] = {3};
        if (outCount)
            *outCount = 0;
        return vendorRequest(0xCF, false, 0, 0, out, 1);
    }
    default:
        return false;
    }
}

void PA_USBList::setReadTimeout(int n, uint32_t ms)
{
    if (PA_USBEntry *e = entry(n))
        e->readTimeoutMs = ms;
}

void PA_USBList::wake(int n)
{
    PA_USBEntry *e = entry(n);
    if (!e)
        return;
    // No list lock: a reader holds it while it waits.
    if (jxusb::Device *dev = kit.device(e->kitIndex))
        dev->cancelBulkIn();
}

bool PA_USBList::resetDevice(int n, bool second)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!select(n))
        return false;
    drainInput();
    uint8_t reply[16] = {};
    return vendorRequest(second ? 0xBD : 0xBC, true, 0, 1, reply, 16);
}

// ---- configuration loads -------------------------------------------------------------------

bool PA_USBList::readSource(int32_t mode, const void *source, int32_t length, std::vector<uint8_t> &image)
{
    if (!source)
        return false;
    if ((mode & 0x0F) == 0) {
        bool found = false;
        std::vector<uint8_t> bytes = readWholeFile(static_cast<const char *>(source), found);
        if (!found) {
            lastLoadError = 1;
            return false;
        }
        image = padTo(bytes.data(), bytes.size(), 512);
        return true;
    }
    if (length <= 0)
        return false;
    const auto *p = static_cast<const uint8_t *>(source);
    image.assign(p, p + length);
    return true;
}

bool PA_USBList::loadCtrlA(int32_t mode, const void *source, int32_t length)
{
    std::vector<uint8_t> image;
    if (!readSource(mode, source, length, image))
        return false;
    return loadImage(mode, std::move(image));
}

bool PA_USBList::loadImage(int32_t mode, std::vector<uint8_t> image)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    if (!kit.current())
        return false;
    const bool alternative = (mode & 0x80) != 0;
    uint8_t command[5];
    std::memcpy(command, kBridgeCommand, 5);
    uint8_t answer[6] = {};
    vendorRequest(alternative ? 0xCC : 0xCD, false, 0, 0, command, 5);
    vendorRequest(0xCC, true, 0, 0, answer, 6);
    jxusb::sleepMs(10);

    bool ok;
    if (alternative) {
        ok = bridgeLoad(image.data(), image.size());
    } else if (image.size() > kDirectLoadLimit) {
        ok = streamedLoad(image.data(), image.size());
    } else {
        ok = directLoad(image) || directLoad(image);
    }
    if (ok) {
        if (PA_USBEntry *e = selectedEntry()) {
            e->ready = 1;
            if (e->usbGeneration == 2) {
                // Stop blocks after a USB 2 load.
                uint8_t stop[512] = {};
                putU32(stop + 16, ACQLINK_CMD_TAG);
                stop[20] = 5;
                for (int i = 0; i < 4; ++i)
                    sendExact(stop, sizeof stop);
            }
        }
    }
    jxusb::sleepMs(100);
    return ok;
}

bool PA_USBList::directLoad(const std::vector<uint8_t> &source)
{
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    uint8_t reply[16] = {};
    if (!vendorRequest(0xB5, true, 0, 1, reply, 16))
        return false;
    jxusb::sleepMs(50);
    std::vector<uint8_t> image;
    if (reply[2] == 2 && dev->speed() == jxusb::Speed::High)
        image.assign(512, 0);
    image.insert(image.end(), source.begin(), source.end());
    uint8_t lengthBlock[16] = {};
    putU32(lengthBlock, static_cast<uint32_t>(image.size()));
    if (!vendorRequest(0xB2, false, 0, 1, lengthBlock, 16))
        return false;
    jxusb::sleepMs(50);
    const size_t length = image.size();
    image.resize((length + 511) / 512 * 512, 0);
    const bool sent = dev->bulkOut(image.data(), image.size(), kBulkOutTimeoutMs) == static_cast<int>(image.size());
    jxusb::sleepMs(static_cast<uint32_t>(image.size() / 128));
    if (!sent)
        return false;
    jxusb::sleepMs(200);
    std::memset(reply, 0, sizeof reply);
    const bool answered = vendorRequest(0xB1, true, 0, 1, reply, 16);
    jxusb::sleepMs(50);
    return answered && reply[0] != 0;
}

bool PA_USBList::loadCtrlB(int32_t mode, const void *source, int32_t length)
{
    std::vector<uint8_t> image;
    if (!readSource(mode, source, length, image))
        return false;
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    const bool ok = streamedLoad(image.data(), image.size());
    if (ok)
        if (PA_USBEntry *e = selectedEntry())
            e->ready = 1;
    return ok;
}

bool PA_USBList::streamedLoad(const uint8_t *image, size_t length)
{
    bool expected = false;
    if (!streamBusy_.compare_exchange_strong(expected, true))
        return false;   // one streamed load at a time
    struct Release
    {
        ~Release() { streamBusy_ = false; }
    } release;
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    uint8_t reply[16] = {};
    vendorRequest(0xB6, true, 0, 1, reply, 16);
    jxusb::sleepMs(150);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    const std::vector<uint8_t> words = convertStreamed(image, length, dev->speed() == jxusb::Speed::High);
    size_t done = 0;
    bool ok = true;
    while (done < words.size()) {
        const size_t n = std::min(kStreamChunk, words.size() - done);
        const int r = dev->bulkOut(words.data() + done, n, kStreamTimeoutMs);
        if (r <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(r);
    }
    jxusb::sleepMs(150);
    if (ok) {
        ok = false;
        for (int i = 0; i < 3 && !ok; ++i) {
            if (i)
                jxusb::sleepMs(10);
            std::memset(reply, 0, sizeof reply);
            ok = vendorRequest(0xBB, true, 0, 1, reply, 16) && reply[0] != 0;
        }
        if (ok) {
            vendorRequest(0xB9, true, 0, 1, reply, 16);
            jxusb::sleepMs(50);
            vendorRequest(0xBB, true, 0, 1, reply, 16);
            return true;
        }
    }
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    jxusb::sleepMs(50);
    return false;
}

// The alternative path of the LA-mode instruments: the streamed form through the bridge, whose
// configuration engine needs longer to report than the plain streamed load allows.
bool PA_USBList::bridgeLoad(const uint8_t *image, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(listMutex);
    jxusb::Device *dev = kit.current();
    if (!dev)
        return false;
    if (!image || length == 0) {
        uint8_t command[5];
        std::memcpy(command, kBridgeCommand, 5);
        const bool sent = vendorRequest(0xCC, false, 0, 0, command, 5);
        jxusb::sleepMs(10);
        return sent;
    }
    uint8_t reply[16] = {};
    vendorRequest(0xB6, true, 0, 1, reply, 16);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    const std::vector<uint8_t> words = convertStreamed(image, length, dev->speed() == jxusb::Speed::High);
    for (size_t done = 0; done < words.size();) {
        const size_t n = std::min(kStreamChunk, words.size() - done);
        const int r = dev->bulkOut(words.data() + done, n, kStreamTimeoutMs);
        if (r <= 0)
            return false;
        done += static_cast<size_t>(r);
    }
    jxusb::sleepMs(150);
    bool ready = false;
    for (int i = 0; i < 100 && !ready; ++i) {
        if (i)
            jxusb::sleepMs(10);
        std::memset(reply, 0, sizeof reply);
        ready = vendorRequest(0xBB, true, 0, 1, reply, 16) && reply[0] != 0;
    }
    vendorRequest(0xB9, true, 0, 1, reply, 16);
    jxusb::sleepMs(50);
    vendorRequest(0xBB, true, 0, 1, reply, 16);
    return ready;
}

} // namespace acqlink
