/*
 * Plays the device side of USB transfers against in-memory state, refusing or answering each by
 * the fault set and the boot loader state, and logging it. Control requests reach the boot RAM,
 * the EEPROM, the SPI flash or the board state. Some work only in sequence: CF leaves an answer
 * that CE fetches, and B2 announces a bulk stream whose verdict B1 reports. Bulk OUT feeds that
 * stream while one is pending, otherwise the subclass hook; bulk IN drains a queue. One recursive
 * mutex guards the shared state, so locked methods and hooks can call each other.
 */
#include "sim/controller/SimController.h"

#include "common/controller/StoreSignatures.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {
constexpr uint8_t kEepNg[8] = {'E', 'E', 'P', ' ', 'N', 'G', 0, 0};
constexpr uint8_t kFlashId[3] = {0xC2, 0x28, 0x12};

// Flash addresses arrive high byte first: 01 23 45 gives 0x012345.
uint32_t flashAddress(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}
} // namespace

// Flash starts erased, all 0xFF. The 16-byte store head stays zero in modes 0 and 3; writeStore
// then places it in the EEPROM, or in mode 3 in the flash store. bootLoader_ is kept apart from
// config_ because the entry record clears it later.
SimController::SimController(const Config &config)
    : config_(config), bootLoader_(config.bootLoader), flash_(kFlashSize, 0xFF)
{
    uint8_t head[16] = {};
    if (config.storeMode == 1) {
        head[0] = 'C';
        head[1] = 'Y';
        head[2] = 0x19;
        head[3] = 0xB2;
        std::memcpy(head + 4, &config.pid, 2);
        std::memcpy(head + 6, &config.vid, 2);
    } else if (config.storeMode == 2) {
        std::memcpy(head, jxctl::kBootImageSignature, 16);
    }
    writeStore(0, std::vector<uint8_t>(head, head + 16));
}

SimController::~SimController() = default;

// The registry is borrowed, not owned. Until this is called, replugAt changes the path and does
// nothing else.
void SimController::attach(jxusb::SimRegistry *registry, const std::string &path)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    registry_ = registry;
    path_ = path;
}

std::string SimController::path() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return path_;
}

void SimController::replugAt(const std::string &newPath)
{
    jxusb::SimRegistry *registry;
    std::string old;
    {
        // The lock covers just the swap of paths, so that this method does not hold the mutex
        // while it calls into the registry.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        registry = registry_;
        old = path_;
        path_ = newPath;
    }
    if (!registry)
        return;
    // This shared pointer keeps the device alive between unplug and plug, when the registry may
    // hold no reference to it.
    std::shared_ptr<jxusb::SimDevice> self = registry->device(old);
    if (!self)
        return;
    registry->unplug(old);
    registry->plug(newPath, self);
}

uint16_t SimController::vid() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootLoader_ ? config_.bootVid : config_.vid;
}

uint16_t SimController::pid() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootLoader_ ? config_.bootPid : config_.pid;
}

bool SimController::answers() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return fault_ != Fault::Unplug;
}

jxusb::Speed SimController::speed() const
{
    return config_.speed;
}

void SimController::setFault(Fault f)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    fault_ = f;
}

void SimController::writeStore(uint32_t offset, const std::vector<uint8_t> &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (config_.storeMode == 3) {
        // A write that would run past the end of the flash is dropped whole, not clipped.
        if (kFlashStoreBase + offset + bytes.size() <= kFlashSize)
            std::copy(bytes.begin(), bytes.end(), flash_.begin() + kFlashStoreBase + offset);
    } else {
        eeprom_.write(offset, bytes);
    }
}

std::vector<uint8_t> SimController::store(uint32_t offset, size_t length) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // flash() locks the mutex again, which works because it is recursive.
    if (config_.storeMode == 3)
        return flash(kFlashStoreBase + offset, length);
    return eeprom_.read(offset, length);
}

std::vector<uint8_t> SimController::flash(uint32_t address, size_t length) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Tested before the subtraction below, which would wrap for an address past the end. A read
    // across the end is clipped: 32 bytes from 0x3FFF0 give 16.
    if (address >= kFlashSize)
        return {};
    const size_t n = std::min<size_t>(length, kFlashSize - address);
    return std::vector<uint8_t>(flash_.begin() + address, flash_.begin() + address + n);
}

void SimController::queueBulkIn(const std::vector<uint8_t> &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bulkInQueue_.append(bytes);
}

std::vector<SimTransfer> SimController::transfers() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return log_;
}

// A negative request matches every transfer of the kind.
std::vector<SimTransfer> SimController::transfersOf(SimTransfer::Kind kind, int request) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<SimTransfer> out;
    for (const auto &t : log_)
        if (t.kind == kind && (request < 0 || t.request == request))
            out.push_back(t);
    return out;
}

// The result has the full length asked; bytes beyond what was downloaded read as 0.
std::vector<uint8_t> SimController::ram(uint32_t address, size_t length) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<uint8_t> out(length, 0);
    for (size_t i = 0; i < length && address + i < ram_.size(); ++i)
        out[i] = ram_[address + i];
    return out;
}

int SimController::downloads() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return downloads_;
}

bool SimController::booted() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return !bootLoader_;
}

// Takes no lock itself: callers already hold the mutex, which keeps the log in the order the
// transfers were handled.
void SimController::record(SimTransfer::Kind kind, uint8_t request, uint16_t value, uint16_t index, const uint8_t *data,
                           size_t length, bool ok)
{
    SimTransfer t;
    t.kind = kind;
    t.request = request;
    t.value = value;
    t.index = index;
    if (data && length)
        t.data.assign(data, data + length);
    t.ok = ok;
    log_.push_back(std::move(t));
}

// The mode lasts until the next C2 0x38 packet: with plane addressing on, value 0 and index 0x0100
// mean offset 0x0100; with it off, the same request means offset 0.
uint32_t SimController::storeOffset(uint16_t value, uint16_t index) const
{
    return planeAddressing_ ? index : value;
}

int SimController::controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int result = -1;
    const bool stalled = fault_ == Fault::Stall;
    if (!stalled && data) {
        switch (request) {
        case 0xA0:
            if (bootLoader_) {
                // The index is the high half of the RAM address: value 0x1000 with index 0x0010 is
                // 0x101000.
                const uint32_t at = value | static_cast<uint32_t>(index) << 16;
                for (uint16_t i = 0; i < length; ++i)
                    data[i] = at + i < ram_.size() ? ram_[at + i] : 0;
                result = length;
            }
            break;
        case 0xB3:
            // In mode 3 the request reports the bad EEPROM instead of the store's bytes, which are
            // then reached through the SPI flash. The text is cut to a short request and padded
            // with zeros for a long one.
            if (config_.storeMode == 3) {
                std::memset(data, 0, length);
                std::memcpy(data, kEepNg, std::min<size_t>(length, sizeof kEepNg));
            } else {
                const std::vector<uint8_t> bytes = eeprom_.read(storeOffset(value, index), length);
                std::memcpy(data, bytes.data(), length);
            }
            result = length;
            break;
        case 0xCE:
            // The answer stays in place after a fetch, so asking again returns the same bytes
            // until another SPI command replaces it.
            std::memset(data, 0, length);
            std::memcpy(data, spiAnswer_.data(), std::min<size_t>(length, spiAnswer_.size()));
            result = length;
            break;
        case 0xB5:
        case 0xB1:
        case 0xB6:
        case 0xB9:
        case 0xBB:
            // A shorter request leaves the result at -1 and is refused before it can change the
            // configuration state.
            if (length < 16)
                break;
            if (request == 0xB5) {
                std::memset(data, 0, length);
                data[2] = config_.leadInOnUsb2 ? 2 : 0;
            } else if (request == 0xB1) {
                data[0] = directResult_ ? 1 : 0;
            } else if (request == 0xB6) {
                configuring_ = true;
                fpgaDone_ = false;
                onConfigurationStart();
            } else if (request == 0xB9) {
                configuring_ = false;
                config_.boardRunning = true;
            } else if (fault_ != Fault::EndlessBusy) {
                // The hook decides the outcome when the status is asked, and is asked again at
                // each BB until B9 ends the configuration. After that the last outcome is kept.
                if (configuring_)
                    fpgaDone_ = onConfigurationEnd();
                data[0] = fpgaDone_ ? 1 : 0;
                data[1] = 0;
                data[2] = config_.boardRunning ? 2 : 0;
            }
            result = length;
            break;
        default:
            break;
        }
    }
    // Logged after the switch so that the entry holds the bytes answered; a refused request is
    // logged with no data.
    record(SimTransfer::ControlIn, request, value, index, result > 0 ? data : nullptr, result > 0 ? length : 0,
           result >= 0);
    return result;
}

int SimController::controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length)
{
    // A unique_lock, because the entry record below must release the mutex before the method
    // returns.
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    record(SimTransfer::ControlOut, request, value, index, data, length, fault_ != Fault::Stall);
    if (fault_ == Fault::Stall)
        return -1;
    switch (request) {
    case 0xA0: {
        if (!bootLoader_)
            return -1;
        const uint32_t at = value | static_cast<uint32_t>(index) << 16;
        // An empty A0 packet is the entry record. From here on A0 is refused, vid() and pid() give
        // the instrument's ids, and the bulk pipes open.
        if (length == 0) {
            // The entry record: the controller runs the image and shows up again as the
            // instrument, on a new path.
            bootLoader_ = false;
            ++downloads_;
            // Built while the lock still protects path_: a device at "1-2" moves to "1-2/fw1".
            const std::string next = path_ + "/fw" + std::to_string(downloads_);
            lock.unlock();
            replugAt(next);
            return 0;
        }
        if (at + length > (16u << 20))
            return -1;
        // RAM grows to the highest byte written, and gaps between records read as 0.
        if (ram_.size() < at + length)
            ram_.resize(at + length, 0);
        std::memcpy(ram_.data() + at, data, length);
        return length;
    }
    case 0xB4:
        if (config_.storeMode == 3 || !data)
            return -1;
        eeprom_.write(storeOffset(value, index), data, length);
        return length;
    case 0xC2:
        if (length != 8 || !data)
            return -1;
        if (data[0] == 0x38)
            planeAddressing_ = data[1] == 1;
        return length;
    case 0xCF:
        return spiPacket(data, length);
    case 0xB2:
        if (length != 16 || !data)
            return -1;
        // Starts a direct load: the first four bytes give the stream's length. Clearing the old
        // data and verdict keeps B1 from reporting an earlier load. A length of 0 leaves nothing
        // pending, so bulk data goes to the hook.
        std::memcpy(&directLength_, data, 4);
        directPending_ = directLength_ > 0;
        directData_.clear();
        directResult_ = false;
        return length;
    default:
        return -1;
    }
}

// Runs one SPI command from a CF packet and leaves its answer for CE. Returning the length means
// the packet was well formed, not that the command had an effect: an unknown opcode or an erase
// without write enable is accepted too.
int SimController::spiPacket(const uint8_t *d, uint16_t length)
{
    if (!d || length < 2)
        return -1;
    if (d[0] == 2)
        return length;
    if (d[0] != 1 || length < 5)
        return -1;
    const size_t writeLength = d[1] | static_cast<size_t>(d[2]) << 8;
    // The low byte at d[3] counts written and read bytes together, so the written ones are taken
    // off: d[1] = 1 and d[3] = 4, with d[2] and d[4] zero, write 1 byte and read 3.
    const size_t readLength = static_cast<size_t>(d[4]) << 8 | static_cast<uint8_t>(d[3] - (writeLength & 0xFF));
    if (writeLength == 0 || 5 + writeLength > length)
        return -1;
    const uint8_t *w = d + 5;
    // Read bytes follow one zero for each byte written, so an answered 9F with 3 bytes to read
    // gives 00 C2 28 12.
    spiAnswer_.assign(writeLength + readLength, 0);
    uint8_t *answer = spiAnswer_.data() + writeLength;
    switch (w[0]) {
    case 0x9F:
        if (config_.flashAnswers && config_.storeMode == 3)
            std::memcpy(answer, kFlashId, std::min<size_t>(readLength, 3));
        break;
    case 0x06:
        writeEnabled_ = true;
        break;
    case 0x05:
        if (readLength)
            answer[0] = fault_ == Fault::EndlessBusy ? 1 : 0;
        break;
    case 0x20:
    case 0x52:
    case 0xD8: {
        // An erase needs the opcode, three address bytes and an earlier 06. It uses that enable
        // up, so each erase needs its own.
        if (writeLength < 4 || !writeEnabled_)
            break;
        const uint32_t unit = w[0] == 0x20 ? 0x1000 : w[0] == 0x52 ? 0x8000 : 0x10000;
        // Rounds down to the start of the unit: 0x20 at 0x012345 erases 0x012000 to 0x012FFF.
        const uint32_t at = flashAddress(w + 1) & ~(unit - 1);
        if (at + unit <= kFlashSize)
            std::fill(flash_.begin() + at, flash_.begin() + at + unit, 0xFF);
        writeEnabled_ = false;
        break;
    }
    case 0x02: {
        if (writeLength < 4)
            break;
        const uint32_t at = flashAddress(w + 1);
        // Programming can only clear bits, as in real flash: 0xF0 programmed with 0x3C becomes
        // 0x30, so a range needs an erase before new data reads back unchanged. Data past the end
        // of the flash is ignored.
        for (size_t i = 0; i + 4 < writeLength && at + i < kFlashSize; ++i)
            flash_[at + i] &= w[4 + i];
        break;
    }
    case 0x03: {
        if (writeLength < 4)
            break;
        const uint32_t at = flashAddress(w + 1);
        for (size_t i = 0; i < readLength; ++i)
            answer[i] = at + i < kFlashSize ? flash_[at + i] : 0xFF;
        break;
    }
    default:
        break;
    }
    return length;
}

int SimController::bulkOut(const uint8_t *data, size_t length, uint32_t)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const bool ok = fault_ != Fault::Stall && !bootLoader_;
    record(SimTransfer::BulkOut, 0, 0, 0, data, length, ok);
    if (!ok)
        return -1;
    if (directPending_) {
        directData_.insert(directData_.end(), data, data + length);
        if (directData_.size() >= directLength_) {
            // Drops what the last packet carried beyond the announced length: 1000 bytes sent as
            // two packets of 512 are cut from 1024 to 1000 before the hook judges them.
            directData_.resize(directLength_);
            directResult_ = onDirectLoad(directData_);
            directPending_ = false;
        }
        return static_cast<int>(length);
    }
    return onBulkOut(data, length);
}

// By default the bytes are accepted and discarded; a subclass overrides this to act on them.
int SimController::onBulkOut(const uint8_t *, size_t length)
{
    return static_cast<int>(length);
}

// An empty queue gives -1 at once; the time-out is not waited for.
int SimController::bulkIn(uint8_t *data, size_t length, uint32_t)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int result = -1;
    if (fault_ != Fault::Stall && !bootLoader_ && !bulkInQueue_.empty()) {
        size_t n = std::min(length, bulkInQueue_.size());
        // Half is delivered and the rest stays queued: 512 bytes become 256, and a single byte
        // still goes through.
        if (fault_ == Fault::ShortRead)
            n = std::max<size_t>(1, n / 2);
        bulkInQueue_.take(data, n);
        result = static_cast<int>(n);
    }
    // The entry keeps the size asked but not the bytes delivered.
    SimTransfer t;
    t.kind = SimTransfer::BulkIn;
    t.ok = result >= 0;
    t.value = static_cast<uint16_t>(std::min<size_t>(length, 0xFFFF));   // what was asked, capped
    log_.push_back(std::move(t));
    return result;
}

// Succeeds under any fault and leaves all state but the log as it was.
bool SimController::resetPort()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    record(SimTransfer::PortReset, 0, 0, 0, nullptr, 0, true);
    return true;
}

} // namespace sim
