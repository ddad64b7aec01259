/*
 * Plays the device side of a USB analyser in memory, so host code can run against it without
 * hardware. Control requests go first to a virtual hook and then to vendorIn or vendorOut, which
 * act on boot sections, EEPROM, registers and load state. A boot loader must be started by a
 * zero-length A0 write before other requests are answered, and a direct (B2) or streamed (B6 to
 * B9) load must finish before bulk data reaches the capture side. One recursive mutex guards the
 * shared state, and each exchange ends in the transfer log, refused ones included.
 */
#include "sim/analyser/SimAnalyser.h"

#include "sim/analyser/SimIdentity.h"
#include "common/models/AnalyserModels.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// First 32 EEPROM bytes by EEPROM kind (the controller's boot data).
const uint8_t kKind2Signature[16] = {0x43, 0x59, 0x1C, 0xB0, 0xE0, 0x08, 0x00, 0x00,
                                     0x00, 0x01, 0x00, 0x00, 0x10, 0x40, 0x2D, 0xE9};
// Sits at byte 4 of the 32-byte head, not at byte 0 as the kind 2 signature does.
const uint8_t kKind1Signature[4] = {0x80, 0x01, 0x7C, 0x2A};

// Serves two ways: an IN CC returns all five bytes and a zero, while an OUT CC or CD compares only
// the first four and takes the fifth as a free value.
const uint8_t kBridgeCommand[5] = {0x5A, 0x0F, 0x12, 0x06, 0x11};

// Bit i moves to bit 7 - i, so 0x12 (00010010) becomes 0x48 (01001000). Applying it twice gives
// the byte back.
uint8_t reverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r |= static_cast<uint8_t>(0x80u >> i);
    return r;
}

// The shift binds tighter than the or, so port 0x02 and register 0x15 give key 0x0215.
uint16_t regKey(uint8_t port, uint8_t reg) { return static_cast<uint16_t>(port << 8 | reg); }

bool isSixteenByteRequest(uint8_t r)
{
    switch (r) {
    case 0xB1: case 0xB2: case 0xB5: case 0xB6: case 0xB9: case 0xBB: case 0xBC: case 0xBD:
        return true;
    default:
        return false;
    }
}

} // namespace

// Each 32-bit word gives two image bytes, the one from bits 8-15 first. The bytes 12 80 00 00 read
// as 0x00008012 and yield 01 48. A tail shorter than four bytes is dropped.
std::vector<uint8_t> decodeStreamedImage(const std::vector<uint8_t> &words)
{
    std::vector<uint8_t> out;
    out.reserve(words.size() / 2);
    for (size_t i = 0; i + 4 <= words.size(); i += 4) {
        // The top byte is widened to unsigned before its shift, since as a promoted int a value of
        // 0x80 or more would run into the sign bit.
        uint32_t w = words[i] | words[i + 1] << 8 | words[i + 2] << 16 | static_cast<uint32_t>(words[i + 3]) << 24;
        if (w & 0x10000u)
            continue;   // the repeated word the stream inserts at intervals
        out.push_back(reverseBits(static_cast<uint8_t>(w >> 8)));
        out.push_back(reverseBits(static_cast<uint8_t>(w)));
    }
    return out;
}

// The vendor's ids need both flags, so bootVendorIds has no effect without bootLoader. EEPROM
// kinds other than 1 and 2 get no signature. The identity is written last, at an address that
// depends on config_.eepromKind, so config_ must already be set.
SimAnalyser::SimAnalyser(const Config &config)
    : config_(config), bootLoader_(config.bootLoader), bootIds_(config.bootLoader && config.bootVendorIds),
      capture_(config.capture)
{
    // The model's memory, as its table lists it in MiB.
    if (const jxmodels::ModelListing *row = jxmodels::FindListedModel(config.capture.family, config.modelId))
        capture_.setDeviceMemory(static_cast<int64_t>(row->memory) << 20);
    std::vector<uint8_t> head(32, 0);
    if (config.eepromKind == 2) {
        std::memcpy(head.data(), kKind2Signature, 16);
        eeprom_.write(0, head);
    } else if (config.eepromKind == 1) {
        std::memcpy(head.data() + 4, kKind1Signature, 4);
        eeprom_.write(0, head);
    }
    setIdentity(makeIdentity(config.modelId, config.serial, config.calA, config.calB));
}

SimAnalyser::~SimAnalyser() = default;

uint16_t SimAnalyser::vid() const
{
    // The mutex is recursive so that a hook, which runs with it held, can still call this and the
    // other locking accessors.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootIds_ ? ACQLINK_BOOT_VENDOR_ID : ACQLINK_VENDOR_ID;
}

uint16_t SimAnalyser::pid() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootIds_ ? ACQLINK_BOOT_PRODUCT_ID : config_.pid;
}

uint32_t SimAnalyser::identityAddress() const
{
    return config_.eepromKind == 1 || config_.eepromKind == 2 ? 0x4000000u : 0u;
}

void SimAnalyser::setIdentity(const PA_EEP_IDENTITY &record)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto bytes = identityBytes(record);
    eeprom_.write(identityAddress(), bytes);
    eeprom_.write(1024, bytes);
}

void SimAnalyser::writeEeprom(uint32_t address, const std::vector<uint8_t> &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    eeprom_.write(address, bytes);
}

std::vector<uint8_t> SimAnalyser::eeprom(uint32_t address, size_t length) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return eeprom_.read(address, length);
}

void SimAnalyser::queueBulkIn(const std::vector<uint8_t> &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bulkIn_.insert(bulkIn_.end(), bytes.begin(), bytes.end());
}

void SimAnalyser::setRegister(uint8_t port, uint8_t reg, const std::vector<uint8_t> &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    registers_[regKey(port, reg)] = bytes;
}

// Any size is accepted here; the reply is cut or zero-padded to 256 bytes when the table is read.
void SimAnalyser::setPortTable(uint8_t request, const std::vector<uint8_t> &table256)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    portTables_[request] = table256;
}

void SimAnalyser::refuseBulkOut(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    refuseBulkOut_ = on;
}

void SimAnalyser::limitBulkIn(size_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    bulkInLimit_ = bytes;
}

// Replaces the remaining count instead of adding to it. Direct and streamed loads draw on the same
// counter, one for each load that finishes.
void SimAnalyser::refuseConfigurations(int n)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    refuseLoads_ = n;
}

std::vector<SimTransfer> SimAnalyser::transfers() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return transfers_;
}

// Clears the logs only; counters, registers and the loaded image stay as they are.
void SimAnalyser::clearTransfers()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    transfers_.clear();
    commandBlocks_.clear();
}

bool SimAnalyser::inBootLoader() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootLoader_;
}

bool SimAnalyser::configured() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return configured_;
}

// Includes an image whose load was refused, because it is stored before the refusal is decided.
// Check configured() to learn whether it took effect.
std::vector<uint8_t> SimAnalyser::configImage() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return configImage_;
}

int SimAnalyser::configLoads() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return configLoads_;
}

std::map<uint32_t, std::vector<uint8_t>> SimAnalyser::bootSections() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootSections_;
}

uint32_t SimAnalyser::bootEntry() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return bootEntry_;
}

std::vector<std::vector<uint8_t>> SimAnalyser::commandBlocks() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return commandBlocks_;
}

std::vector<uint8_t> SimAnalyser::registerValue(uint8_t port, uint8_t reg) const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Looks the key up with find, so asking for an unknown register gives an empty vector and adds
    // no entry.
    auto it = registers_.find(regKey(port, reg));
    return it == registers_.end() ? std::vector<uint8_t>() : it->second;
}

int SimAnalyser::portResets() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return portResets_;
}

int SimAnalyser::deviceResets() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return deviceResets_;
}

// Takes no lock itself, so callers must hold the mutex. The bytes are copied, which lets the host
// reuse its buffer at once.
void SimAnalyser::record(SimTransfer::Kind kind, uint8_t request, uint16_t value, uint16_t index,
                         const uint8_t *data, size_t length, bool ok)
{
    SimTransfer t;
    t.kind = kind;
    t.request = request;
    t.value = value;
    t.index = index;
    if (data && length)
        t.data.assign(data, data + length);
    t.ok = ok;
    transfers_.push_back(std::move(t));
}

// Index is the high half of the address. With kind 2 and addressing on, index 0x0400 and value
// 0x0002 give 0x04000002, which becomes 0x04000000. Addresses 0 and 1 are left alone, as the
// subtraction would wrap.
uint32_t SimAnalyser::eepromAddress(uint16_t value, uint16_t index) const
{
    uint32_t a = static_cast<uint32_t>(index) << 16 | value;
    // With 2-byte addressing the host adds 2 to every address word.
    if (addressingEnabled_ && config_.eepromKind == 2 && a >= 2)
        a -= 2;
    return a;
}

// A hook that returns true must also set result, or the host sees -1. Only the bytes answered are
// logged, so result must not exceed what the buffer holds.
int SimAnalyser::controlIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int result = -1;
    if (!onVendorIn(request, value, index, data, length, result))
        result = vendorIn(request, value, index, data, length);
    record(SimTransfer::ControlIn, request, value, index, data, result > 0 ? static_cast<size_t>(result) : 0, result >= 0);
    return result;
}

// Logs the full payload even when the request is refused, so a test can see what the host tried to
// send.
int SimAnalyser::controlOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int result = -1;
    if (!onVendorOut(request, value, index, data, length, result))
        result = vendorOut(request, value, index, data, length);
    record(SimTransfer::ControlOut, request, value, index, data, length, result >= 0);
    return result;
}

bool SimAnalyser::onVendorIn(uint8_t, uint16_t, uint16_t, uint8_t *, uint16_t, int &) { return false; }
bool SimAnalyser::onVendorOut(uint8_t, uint16_t, uint16_t, const uint8_t *, uint16_t, int &) { return false; }

uint8_t SimAnalyser::lastBridgeValue() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return lastBridgeValue_;
}

// The capture side sees the data first and may queue replies straight into bulkIn_. Tagged blocks
// are then kept as well; 21 bytes is the least that holds the tag at 16 and the command byte at
// 20.
void SimAnalyser::onBulkData(const uint8_t *data, size_t length)
{
    capture_.take(data, length, bulkIn_);
    if (length >= 21) {
        uint32_t tag;
        std::memcpy(&tag, data + 16, 4);
        if (tag == ACQLINK_CMD_TAG)
            commandBlocks_.emplace_back(data, data + length);
    }
}

// Returns the number of bytes answered, or -1 for a refusal. The boot loader test comes before the
// other requests, so their state cannot change until the image is started.
int SimAnalyser::vendorIn(uint8_t request, uint16_t value, uint16_t index, uint8_t *data, uint16_t length)
{
    if (!data && length)
        return -1;
    if (request == 0xA0) {
        // Only the boot loader answers; it reads its memory back.
        if (!bootLoader_)
            return -1;
        const uint32_t address = static_cast<uint32_t>(index) << 16 | value;
        // Addresses that no section covers read as zero. With 16 bytes loaded at 0x100, a read of
        // 8 at 0x10C gives the section's last four bytes and four zeros. Where sections overlap,
        // the higher load address wins, since the map is walked in ascending order.
        std::memset(data, 0, length);
        for (const auto &kv : bootSections_) {
            for (uint16_t i = 0; i < length; ++i) {
                const uint32_t a = address + i;
                // The first test keeps the unsigned subtraction from wrapping for addresses below
                // the section.
                if (a >= kv.first && a - kv.first < kv.second.size())
                    data[i] = kv.second[a - kv.first];
            }
        }
        return length;
    }
    if (bootLoader_)
        return -1;   // nothing but the boot loader runs yet
    if (isSixteenByteRequest(request)) {
        if (length != 16)
            return -1;
        switch (request) {
        case 0xB1:
            data[0] = configured_ ? 1 : 0;
            std::memset(data + 1, 0, 15);
            return 16;
        case 0xB5:
            std::memset(data, 0, 16);
            // Remembered for finishDirectLoad: leading bytes are stripped only if the host has
            // asked with B5 and was told to send them.
            leadingAnnounced_ = config_.wantsLeadingBytes;
            data[2] = config_.wantsLeadingBytes ? 2 : 0;
            return 16;
        // Opens a streamed load. The old configuration is lost here, before any new data arrives,
        // and bulk OUT data is collected until B9.
        case 0xB6:
            streaming_ = true;
            streamData_.clear();
            configured_ = false;
            std::memset(data, 0, 16);
            return 16;
        // Without an open stream this still answers zeros but loads nothing, so a repeated B9 does
        // not count as a second load.
        case 0xB9:
            if (streaming_)
                finishStreamedLoad();
            std::memset(data, 0, 16);
            return 16;
        // After a refused load neither condition holds, so the host finds its buffer unchanged and
        // not the 1 in byte 0.
        case 0xBB:
            // Keeps a host's pre-filled reply when nothing is done yet, as the firmware leaves
            // the buffer alone until the configuration engine reports.
            if ((streaming_ && !streamData_.empty()) || configured_) {
                std::memset(data, 0, 16);
                data[0] = 1;
            }
            return 16;
        case 0xBC:
        case 0xBD:
            // Drops the configuration and unread bulk data, so a new load is needed before bulk
            // traffic works again. EEPROM and registers survive.
            ++deviceResets_;
            configured_ = false;
            bulkIn_.clear();
            std::memset(data, 0, 16);
            return 16;
        default:
            return -1;   // B2 is OUT only
        }
    }
    switch (request) {
    case 0xB3: {
        const auto bytes = eeprom_.read(eepromAddress(value, index), length);
        std::memcpy(data, bytes.data(), length);
        return length;
    }
    case 0xC0: case 0xC4: case 0xC6: case 0xC7: case 0xC5: {
        if (length != 256)
            return -1;
        // A request with no table set answers 256 zeros instead of failing.
        std::memset(data, 0, 256);
        auto it = portTables_.find(request);
        if (it != portTables_.end())
            std::memcpy(data, it->second.data(), std::min<size_t>(256, it->second.size()));
        return 256;
    }
    case 0xCC:
        if (length != 6)
            return -1;
        std::memcpy(data, kBridgeCommand, 5);
        data[5] = 0;
        return 6;
    case 0xBE: {
        // Reads the register last selected by C1. One never written gets an empty entry here and
        // reads as zeros; a stored value is cut or zero-padded to the length asked.
        const auto &reg = registers_[regKey(regPort_, regNumber_)];
        std::memset(data, 0, length);
        std::memcpy(data, reg.data(), std::min<size_t>(length, reg.size()));
        return length;
    }
    // The first five bytes of the last CF write are skipped. After a write of 8 bytes, the reply
    // starts with written bytes 5, 6 and 7 and goes on with 3, 4, 5 and so on.
    case 0xCE: {
        std::memset(data, 0, length);
        // The bridge answers the bytes written, followed by a count pattern.
        for (uint16_t i = 0; i < length; ++i)
            data[i] = static_cast<size_t>(i) + 5 < spiWrite_.size() ? spiWrite_[static_cast<size_t>(i) + 5] : static_cast<uint8_t>(i);
        return length;
    }
    default:
        return -1;
    }
}

// Returns the length taken, or -1 for a refusal. A zero-length A0 succeeds with 0, so callers must
// test for a negative result, not for zero.
int SimAnalyser::vendorOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t *data, uint16_t length)
{
    if (!data && length)
        return -1;
    if (request == 0xA0) {
        if (!bootLoader_)
            return -1;
        const uint32_t address = static_cast<uint32_t>(index) << 16 | value;
        if (length == 0) {
            // Start the image: the controller re-enumerates as an analyser.
            bootEntry_ = address;
            bootLoader_ = false;
            bootIds_ = false;
            return 0;
        }
        // A second write to the same address replaces the section; it does not append.
        auto &section = bootSections_[address];
        section.assign(data, data + length);
        return length;
    }
    if (bootLoader_)
        return -1;
    switch (request) {
    case 0xB2: {
        if (length != 16)
            return -1;
        // Only the first four of the 16 bytes are used, as the byte count of the image to come. A
        // count of zero expects no data but still leaves the device unconfigured.
        std::memcpy(&directLength_, data, 4);
        directPending_ = directLength_ > 0;
        directData_.clear();
        configured_ = false;
        return 16;
    }
    case 0xB4:
        eeprom_.write(eepromAddress(value, index), data, length);
        return length;
    case 0xC1:
        if (length != 8 || data[0] != 0xA5 || data[1] != 0x73)
            return -1;
        // The selection stays in force for later BE and BF requests until another C1 changes it.
        regPort_ = data[2];
        regNumber_ = data[3];
        return 8;
    case 0xBF:
        registers_[regKey(regPort_, regNumber_)].assign(data, data + length);
        return length;
    case 0xC2:
        if (length != 8 || data[0] != 0x38)
            return -1;
        // Any value other than 1 turns the addressing off again. It matters only for EEPROM kind
        // 2, in eepromAddress.
        addressingEnabled_ = data[1] == 1;
        return 8;
    case 0xC3:
        return length == 8 ? 8 : -1;
    case 0xCC:
    case 0xCD:
        // The bridge takes 5A 0F 12 06 and a command byte.
        if (length != 5 || std::memcmp(data, kBridgeCommand, 4) != 0)
            return -1;
        lastBridgeValue_ = data[4];
        return 5;
    case 0xCF:
        if (length < 1)
            return -1;
        spiWrite_.assign(data, data + length);
        return length;
    default:
        return -1;
    }
}

// The announced length includes the leading 512 bytes and excludes the padding. With 2000
// announced, 2048 received and leading bytes in use at high speed, the image is bytes 512 to 1999,
// or 1488 bytes.
void SimAnalyser::finishDirectLoad()
{
    size_t skip = leadingAnnounced_ && config_.speed == jxusb::Speed::High ? 512 : 0;
    const size_t length = std::min<size_t>(directLength_, directData_.size());
    // Keeps the start from passing the end: a load shorter than 512 bytes then gives an empty
    // image, not an invalid range.
    skip = std::min(skip, length);
    configImage_.assign(directData_.begin() + static_cast<std::ptrdiff_t>(skip),
                        directData_.begin() + static_cast<std::ptrdiff_t>(length));
    directPending_ = false;
    // A refused load uses up one refusal, stays unconfigured and is not counted in configLoads_.
    if (refuseLoads_ > 0) {
        --refuseLoads_;
        return;
    }
    configured_ = true;
    ++configLoads_;
}

void SimAnalyser::finishStreamedLoad()
{
    configImage_ = decodeStreamedImage(streamData_);
    // Cleared before the refusal test, so a refused stream is closed too and the host must begin
    // again with B6.
    streaming_ = false;
    if (refuseLoads_ > 0) {
        --refuseLoads_;
        return;
    }
    configured_ = true;
    ++configLoads_;
}

// An open load takes the data ahead of normal traffic, direct before streamed, so image bytes
// never reach onBulkData. Accepted data is always taken whole.
int SimAnalyser::bulkOut(const uint8_t *data, size_t length, uint32_t)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int result = -1;
    if (bootLoader_ || !data || refuseBulkOut_) {
        result = -1;
    } else if (directPending_) {
        // The image may come in several transfers; the load finishes with the one that reaches the
        // announced length.
        directData_.insert(directData_.end(), data, data + length);
        // The image arrives padded to 512 bytes in one transfer.
        if (directData_.size() >= directLength_)
            finishDirectLoad();
        result = static_cast<int>(length);
    } else if (streaming_) {
        streamData_.insert(streamData_.end(), data, data + length);
        result = static_cast<int>(length);
    } else if (configured_) {
        onBulkData(data, length);
        result = static_cast<int>(length);
    }
    record(SimTransfer::BulkOut, 0, 0, 0, data, length, result >= 0);
    return result;
}

// Having nothing to deliver is answered with -1, not with 0 bytes.
int SimAnalyser::bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs)
{
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    int result = -1;
    if (configured_ && data && bulkIn_.empty() && capture_.protocolStreaming()) {
        // The protocol stream: what the run has captured, else a short wait for the next words
        // (short, for the host holds its device list while it reads).
        if (capture_.streamProtocol(bulkIn_, length) == 0) {
            const uint64_t wait = std::min<uint64_t>(capture_.protocolWaitMs(), timeoutMs);
            // Sleeping with the lock held would stall other threads that use the model. The mutex
            // is recursive, so a caller that already holds captureLock() would keep them waiting
            // all the same.
            lock.unlock();
            jxusb::sleepMs(static_cast<uint32_t>(std::max<uint64_t>(wait, 1)));
            lock.lock();
            // Another thread may have queued data, stopped the run or reset the device during the
            // sleep, so the queue is tested again here and configured_ again below.
            if (bulkIn_.empty())
                capture_.streamProtocol(bulkIn_, length);
        }
    }
    // The exchange consumes the cancel, so it fails one read only. A cancel set before the call
    // counts too, one set during the sleep is noticed afterwards, and queued data stays for the
    // next read.
    if (cancel_.exchange(false)) {
        result = -1;
    } else if (configured_ && data && !bulkIn_.empty()) {
        // With 5000 bytes queued, 4096 asked for and a limit of 512, the host gets 512 and 4488
        // stay queued.
        size_t n = std::min(length, bulkIn_.size());
        if (bulkInLimit_)
            n = std::min(n, bulkInLimit_);
        std::copy(bulkIn_.begin(), bulkIn_.begin() + static_cast<std::ptrdiff_t>(n), data);
        bulkIn_.erase(bulkIn_.begin(), bulkIn_.begin() + static_cast<std::ptrdiff_t>(n));
        result = static_cast<int>(n);
    }
    record(SimTransfer::BulkIn, 0, 0, 0, data, result > 0 ? static_cast<size_t>(result) : 0, result >= 0);
    return result;
}

// Only counts and logs the reset; unlike BC and BD it keeps the configuration and the queued data.
bool SimAnalyser::resetPort()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    ++portResets_;
    record(SimTransfer::PortReset, 0, 0, 0, nullptr, 0, true);
    return true;
}

} // namespace sim
