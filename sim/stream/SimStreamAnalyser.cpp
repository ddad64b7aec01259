#include "sim/stream/SimStreamAnalyser.h"

#include "platform/usb/UsbClock.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {
constexpr uint32_t kBlockTag = 0x17629496u;
constexpr uint32_t kStatusTag = 0x96946217u;
constexpr uint32_t kReadRequestTag = 0x57423275u;
constexpr uint32_t kRegWriteTag = 0x57421206u;
constexpr uint32_t kFrameArea = 0x30000u;     // area 3, where the LA-mode modes' frames are read
constexpr uint32_t kRunBit = 0x80u;           // capture register 0: the capture runs
constexpr uint32_t kFrameEnd = 1u;            // trailer flags: the stream's last frame
constexpr uint32_t kFrameTrigger = 2u;        //   the trigger falls in this frame
constexpr uint32_t kChunkLast = 8u;           //   the last chunk of a device memory
constexpr uint32_t kEndMark = 0x123454u;      // the frame that ends a stream the bridge stopped
constexpr uint8_t kBridgeStop = 0x88;         // bridge command: end the LA-mode stream
constexpr size_t kModeByte = 46;              // parameter block: bit 5 pure logic-analyser mode, bits 0-2 state mode and clock
constexpr size_t kChannelMaskLo = 48;         //   channels 0-31 of the capture

uint32_t u32(const uint8_t *p, size_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

void put32(uint8_t *p, size_t at, uint32_t v) { std::memcpy(p + at, &v, 4); }
} // namespace

void SimStreamAnalyser::setPlan(const SimStreamPlan &plan)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    plan_ = plan;
    plan_.totalBytes &= ~uint64_t{3};
    plan_.statusOffset = std::min<uint32_t>(plan.statusOffset & ~3u, 1020);
    planned_ = true;
    running_ = false;
}

uint64_t SimStreamAnalyser::deliveredBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return position_;
}

uint64_t SimStreamAnalyser::deliveredChecksum() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return checksum_.value();
}

int SimStreamAnalyser::statusBlocksSent() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return statusBlocks_;
}

int SimStreamAnalyser::runs() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return runs_;
}

bool SimStreamAnalyser::streaming() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return running_;
}

void SimStreamAnalyser::start()
{
    running_ = true;
    startMs_ = jxusb::nowMs();
    position_ = 0;
    front_.clear();
    checksum_ = StreamChecksum();
    ++runs_;
    runBytes_ = plan_.totalBytes;
    runTrigger_ = plan_.triggerWord;
    runFrames_ = plan_.frames;
    runFill_ = nullptr;
    runDetect_ = nullptr;
    endRequested_ = false;
    const std::vector<uint8_t> &block = capture().parameterBlock;
    runTrace_ = plan_.traceWord && !plan_.frames && block.size() > 46 && (block[46] & 0x10);
    // The stream carries the memory's packing: as many samples a word as the run's rate and
    // channels give the capture.
    runBits_ = plan_.sample ? capture().packedSampleBits() : 0;
}

// An LA-mode run: the registers give its layout and its length and trigger (register 7: the
// 32 KiB units before the trigger in bits 0-15, after it in bits 16-31).
void SimStreamAnalyser::startLaModeRun()
{
    start();
    const uint32_t *registers = capture().registers;
    const uint64_t pre = static_cast<uint64_t>(registers[7] & 0xFFFF) * 0x8000;
    const uint64_t total = pre + static_cast<uint64_t>(registers[7] >> 16) * 0x8000;
    if (total > 0)
        runBytes_ = total;
    runTrigger_ = static_cast<int64_t>(pre / 4);
    runFrames_ = true;
    runTrace_ = false;
    runBits_ = 0;
    runFill_ = plan_.laModeFrames(registers, pre / 4);
}

bool SimStreamAnalyser::detectionMode()
{
    const std::vector<uint8_t> &block = capture().parameterBlock;
    // Pure logic-analyser mode with the protocol side's state clock (2, state mode off): the logic
    // analyser's own captures leave the state clock at 0, and they must keep to their storage.
    return plan_.detectionRun && !capture().protocolMode() && block.size() > kChannelMaskLo + 4 &&
           (block[kModeByte] & 0x20) && (block[kModeByte] & 0x07) == 0x03;
}

// A detection run: one channel's changes, a bounded stretch of them.
void SimStreamAnalyser::startDetectionRun()
{
    start();
    const std::vector<uint8_t> &block = capture().parameterBlock;
    const uint32_t mask = u32(block.data(), kChannelMaskLo);
    int channel = 0;
    while (channel < 31 && mask && !(mask & (1u << channel)))
        ++channel;
    runBytes_ = plan_.detectionBytes & ~uint64_t{3};
    runTrigger_ = -1;
    runTrace_ = false;
    runBits_ = 0;
    runDetect_ = plan_.detectionRun(channel);
}

void SimStreamAnalyser::runWords(uint64_t first, uint8_t *out, size_t count)
{
    if (count == 0)
        return;
    scratch_.resize(count);
    if (runDetect_) {
        for (size_t i = 0; i < count; ++i)
            scratch_[i] = runDetect_(first + i);
    } else if (runFill_) {
        runFill_(first, scratch_.data(), count);
    } else {
        for (size_t i = 0; i < count; ++i)
            scratch_[i] = runTrace_ ? plan_.traceWord(first + i) : plan_.dataWord(first + i, runBits_);
    }
    for (size_t i = 0; i < count; ++i)
        checksum_.addWord(scratch_[i]);
    std::memcpy(out, scratch_.data(), 4 * count);
}

uint64_t SimStreamAnalyser::availableBytes() const
{
    const uint64_t elapsed = jxusb::nowMs() - startMs_;
    if (plan_.burstBytes && plan_.burstGapMs)
        return std::min(runBytes_, (elapsed / plan_.burstGapMs + 1) * plan_.burstBytes) & ~uint64_t{3};
    if (!plan_.bytesPerSecond)
        return runBytes_;
    const double made = static_cast<double>(elapsed) * static_cast<double>(plan_.bytesPerSecond) / 1000.0;
    return made >= static_cast<double>(runBytes_) ? runBytes_ : static_cast<uint64_t>(made) & ~uint64_t{3};
}

size_t SimStreamAnalyser::takeData(uint8_t *out, size_t length, bool ignoreRate)
{
    const uint64_t avail = ignoreRate ? runBytes_ : availableBytes();
    const uint64_t n = std::min<uint64_t>(length & ~size_t{3}, avail > position_ ? avail - position_ : 0);
    runWords(position_ / 4, out, static_cast<size_t>(n / 4));
    position_ += n;
    return static_cast<size_t>(n);
}

// The status block follows the next statusOffset data bytes (fewer when the capture holds
// fewer); its fields tell what the capture has reached by then.
void SimStreamAnalyser::queueStatusBlock()
{
    uint8_t lead[1024];
    const size_t k = takeData(lead, plan_.statusOffset, true);
    front_.insert(front_.end(), lead, lead + k);
    uint8_t block[1024] = {};
    put32(block, 0, kStatusTag);
    put32(block, 4, kStatusTag);
    const bool done = position_ >= runBytes_;
    block[44] = done ? 0 : 1;   // write position in the device ring; equal to the read position once drained
    block[46] = 0;
    put32(block, 48, done ? 1u : 0u);
    const bool triggered = runTrigger_ >= 0 && position_ / 4 > static_cast<uint64_t>(runTrigger_);
    put32(block, 56, triggered ? 0x40000u : 0u);
    front_.insert(front_.end(), block, block + sizeof block);
    ++statusBlocks_;
}

void SimStreamAnalyser::onBulkData(const uint8_t *data, size_t length)
{
    SimAnalyser::onBulkData(data, length);
    // A protocol engine streams its capture words through the capture side, whatever the plan.
    if (!planned_ || capture().protocolMode())
        return;
    if (length == 32 && u32(data, 20) == kReadRequestTag && !running_) {
        if (plan_.frames)
            start();
        else if (plan_.laModeFrames && u32(data, 24) == kFrameArea && (capture().registers[0] & kRunBit))
            startLaModeRun();
        return;
    }
    // An LA-mode run ends when register 0 stops the capture.
    if (runFrames_ && running_ && length == 32 && u32(data, 0) == kRegWriteTag && !(capture().registers[0] & kRunBit)) {
        running_ = false;
        return;
    }
    if (plan_.frames)
        return;
    if (length < 24 || u32(data, 16) != kBlockTag)
        return;
    const uint8_t command = data[20];
    const uint16_t mode = static_cast<uint16_t>(data[21] | data[22] << 8);
    // The data-rate detection streams whatever the stream bit says, a run each time it reads.
    if (command == 3 && !running_ && detectionMode()) {
        startDetectionRun();
        if (mode & 2)
            queueStatusBlock();
        return;
    }
    if (plan_.whenAsked && !running_ && command == 3) {
        const std::vector<uint8_t> &block = capture().parameterBlock;
        if (block.size() <= 139 || !(block[139] & 0x80))
            return;   // a device-memory run
    }
    if (command == 5) {
        running_ = false;
        front_.clear();
    } else if (command == 3) {
        if (!running_)
            start();
        if (mode & 2)
            queueStatusBlock();
    }
}

bool SimStreamAnalyser::onVendorOut(uint8_t request, uint16_t, uint16_t, const uint8_t *data, uint16_t length, int &)
{
    if ((request == 0xCC || request == 0xCD) && length == 5 && data && data[4] == kBridgeStop && running_ && runFrames_)
        endRequested_ = true;
    return false;
}

void SimStreamAnalyser::cancelBulkIn()
{
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    const bool streamed = planned_ && (running_ || (!plan_.whenAsked && !capture().protocolMode()));
    lock.unlock();
    if (streamed)
        cancelled_ = true;
    else
        SimAnalyser::cancelBulkIn();
}

int SimStreamAnalyser::frameIn(uint8_t *data, size_t length)
{
    const uint64_t perFrame = plan_.frameBytes / 4 - 4;
    const uint64_t totalWords = runBytes_ / 4;
    const uint64_t first = position_ / 4;
    if (first >= totalWords)
        return -1;
    const uint64_t words = std::min(perFrame, totalWords - first);
    const size_t bytes = static_cast<size_t>(words + 4) * 4;
    if (length < bytes || (!endRequested_ && availableBytes() < position_ + words * 4))
        return -1;
    runWords(first, data, static_cast<size_t>(words));
    uint32_t flags = 0, pos = 0;
    if (first + words >= totalWords)
        flags |= kFrameEnd | kChunkLast;
    if (endRequested_) {
        // The stream ends with this frame; nothing follows it.
        flags = kEndMark;
        running_ = false;
    }
    if (runTrigger_ >= static_cast<int64_t>(first) && runTrigger_ < static_cast<int64_t>(first + words)) {
        flags |= kFrameTrigger;
        const uint32_t p = static_cast<uint32_t>(runTrigger_ - static_cast<int64_t>(first));
        pos = (0u - p - 5u) & 0x1FFFu;
    }
    put32(data, static_cast<size_t>(words) * 4, 0);
    put32(data, static_cast<size_t>(words + 1) * 4, 0);
    put32(data, static_cast<size_t>(words + 2) * 4, flags);
    put32(data, static_cast<size_t>(words + 3) * 4, pos);
    position_ += words * 4;
    return static_cast<int>(bytes);
}

int SimStreamAnalyser::bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs)
{
    std::unique_lock<std::recursive_mutex> lock(mutex_);
    if (!planned_ || (!running_ && (plan_.whenAsked || capture().protocolMode()))) {
        lock.unlock();
        return SimAnalyser::bulkIn(data, length, timeoutMs);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (cancelled_.exchange(false) || !running_ || !data)
            return -1;
        if (runFrames_) {
            const int n = frameIn(data, length);
            if (n > 0)
                return n;
        } else {
            size_t n = std::min(length, front_.size());
            std::copy(front_.begin(), front_.begin() + static_cast<std::ptrdiff_t>(n), data);
            front_.erase(front_.begin(), front_.begin() + static_cast<std::ptrdiff_t>(n));
            n += takeData(data + n, length - n);
            if (n > 0)
                return static_cast<int>(n);
        }
        if (attempt == 1)
            break;
        // Nothing yet: wait on the USB clock for what the rate makes available, at most the
        // transfer's time-out.
        uint32_t wait = timeoutMs;
        if (plan_.burstBytes && plan_.burstGapMs && position_ < runBytes_) {
            const uint64_t next = (jxusb::nowMs() - startMs_) / plan_.burstGapMs * plan_.burstGapMs + plan_.burstGapMs;
            wait = static_cast<uint32_t>(std::min<uint64_t>(next - (jxusb::nowMs() - startMs_), timeoutMs));
        } else if (plan_.bytesPerSecond && position_ < runBytes_) {
            const uint64_t want = std::min<uint64_t>(runFrames_ ? plan_.frameBytes : length, runBytes_ - position_);
            const uint64_t reachMs = (position_ + want) * 1000 / plan_.bytesPerSecond + 1;
            const uint64_t now = jxusb::nowMs() - startMs_;
            wait = static_cast<uint32_t>(std::min<uint64_t>(reachMs > now ? reachMs - now : 1, timeoutMs));
        }
        lock.unlock();
        jxusb::sleepMs(std::max<uint32_t>(wait, 1));
        lock.lock();
    }
    return -1;
}

} // namespace sim
