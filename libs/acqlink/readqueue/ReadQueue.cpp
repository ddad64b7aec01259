#include "libs/acqlink/readqueue/ReadQueue.h"

#include "libs/acqlink/readqueue/ReadSource.h"

#include "platform/usb/UsbClock.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace acqlink {

namespace {
constexpr uint32_t kReadTimeoutMs = 3000;
constexpr uint64_t kStatusIntervalMs = 2000;
constexpr int32_t kMaxOutstanding = 10240;
constexpr int32_t kIdleBeforeRearm = 10;
constexpr auto kTakeWait = std::chrono::milliseconds(10);
constexpr auto kIdleWait = std::chrono::milliseconds(10);
// Blocks that wake a sleeping side: a wake-up costs about as much as reading a block, so a side
// that sleeps is woken once for several. A caller waits at most kTakeWait for a batch to fill.
constexpr int32_t kBatch = 8;

uint16_t u16At(const uint8_t *p, size_t at)
{
    uint16_t v;
    std::memcpy(&v, p + at, 2);
    return v;
}
} // namespace

ReadQueue::~ReadQueue()
{
    close();
}

bool ReadQueue::init(ReadSource &source, int32_t blockKb, int32_t totalKb)
{
    close();
    source.setTransferBlockSize(0);
    source.clearStopped();
    // A block size of 0 or less leaves nothing to divide by.
    if (blockKb <= 0)
        return false;
    int64_t n = totalKb / blockKb;
    if (n > kMaxBlocks) {
        blockCount_ = 0xFFFF;
        return false;
    }
    if (n <= 0)
        n = kDefaultBlocks;
    const size_t bytes = static_cast<size_t>(blockKb) * 1024;
    // The blocks of the last queue when they are enough: pages it touched then are still there.
    if (bytes > 0x7FFFFFFF || !blocks_.prepare(static_cast<uint32_t>(n), bytes))
        return false;
    lengths_.assign(static_cast<size_t>(n), 0);
    source_ = &source;
    blockCount_ = static_cast<int32_t>(n);
    blockBytes_ = static_cast<int32_t>(bytes);
    batch_ = std::clamp<int32_t>(blockCount_ / 8, 1, kBatch);
    callerWaiting_ = false;
    threadWaiting_ = false;
    source.setTransferBlockSize(blockBytes_);
    get_ = put_ = 0;
    held_ = StagingBlocks::kNone;
    count_ = 0;
    if (!source.isDemo())
        source.prepare(kReadTimeoutMs);
    if (source.family() == kFamilyRavolen)
        reader_ = Reader::Direct;
    else if (source.family() == kFamilyZuv && source.laMode())
        reader_ = Reader::Streaming;
    else
        reader_ = Reader::Protocol;
    cutter_.reset();
    outstanding_ = 0;
    idleStatus_ = 0;
    anyData_ = false;
    lastStatusMs_ = 0;   // no request yet: the first read asks for one
    closed_ = false;
    // Set here so that a close right after the start finds the thread.
    run_ = 1;
    alive_ = 1;
    paused_ = 0;
    threadStarted_ = true;
    try {
        thread_ = std::thread([this] { threadMain(); });
    } catch (...) {
        run_ = 0;
        alive_ = 0;
        threadStarted_ = false;
        closed_ = true;
        throw;
    }
    return true;
}

void ReadQueue::close()
{
    if (!threadStarted_)
        return;
    // A read in progress is cut short first, so that the stop gets the device at once.
    wake();
    source_->stop();
    wake();
    paused_ = 0;
    resumeEvent_.notify_all();
    run_ = 0;
    dataEvent_.notify_all();
    spaceEvent_.notify_all();
    if (thread_.joinable())
        thread_.join();
    {
        std::lock_guard<std::mutex> lock(lock_);
        closed_ = true;
        get_ = put_ = 0;
        count_ = 0;
    }
    dataEvent_.notify_all();
    alive_ = 0;
    held_ = StagingBlocks::kNone;
    blocks_.release();
    blockCount_ = 0;
    blockBytes_ = 0;
    source_->setTransferBlockSize(0);
    source_->clearStopped();
    threadStarted_ = false;
}

void ReadQueue::pause(bool on)
{
    paused_ = on ? 1 : 0;
    if (!on) {
        { std::lock_guard<std::mutex> lock(lock_); }
        resumeEvent_.notify_all();
    }
}

bool ReadQueue::take(uint8_t **block, int32_t *length)
{
    if (block)
        *block = nullptr;
    if (length)
        *length = 0;
    if (!threadStarted_ || closed_ || !source_ || source_->linkCheck() != 0 || source_->stopped())
        return false;
    std::unique_lock<std::mutex> lock(lock_);
    if (count_.load() == 0) {
        if (!source_->stopped()) {
            callerWaiting_ = true;
            dataEvent_.wait_for(lock, kTakeWait, [this] { return count_.load() > 0 || closed_ || !run_; });
            callerWaiting_ = false;
        }
        if (closed_)
            return false;
        if (count_.load() == 0)
            return true;
    }
    if (length)
        *length = lengths_[static_cast<size_t>(get_)];
    blocks_.give(held_);
    held_ = blocks_.detach(static_cast<uint32_t>(get_));
    if (block)
        *block = blocks_.block(held_);
    get_ = (get_ + 1) % blockCount_;
    const int32_t left = count_.fetch_sub(1) - 1;
    // Room for the queue thread when it waits for it: a batch of free blocks, or an empty queue.
    const bool wakeThread = threadWaiting_ && (left == 0 || blockCount_ - 1 - left >= batch_);
    lock.unlock();
    if (wakeThread)
        spaceEvent_.notify_one();
    return true;
}

int32_t ReadQueue::count() const
{
    return count_.load();
}

void ReadQueue::clear()
{
    {
        // The ring empties where it stands: a block being read now still lands where its bytes go.
        std::lock_guard<std::mutex> lock(lock_);
        get_ = put_;
        count_ = 0;
    }
    dataEvent_.notify_all();
}

void ReadQueue::wake()
{
    if (source_)
        source_->wake();
    { std::lock_guard<std::mutex> lock(lock_); }
    dataEvent_.notify_all();
    spaceEvent_.notify_all();
}

void ReadQueue::handOver()
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(lock_);
        wake = callerWaiting_ && count_.load() != 0;
    }
    if (wake)
        dataEvent_.notify_all();
}

void ReadQueue::threadMain()
{
    uint8_t zeros[1024] = {};
    source_->setTrigInfo(zeros);
    if (reader_ != Reader::Streaming)
        source_->run();
    while (run_.load()) {
        int32_t slot;
        uint8_t *block;
        {
            // The queue keeps one block back for the caller's: the block it took last stays whole
            // until its next take.
            std::unique_lock<std::mutex> lock(lock_);
            if (count_.load() + 1 >= blockCount_) {
                // The caller takes what there is before the thread sleeps.
                if (callerWaiting_)
                    dataEvent_.notify_all();
                threadWaiting_ = true;
                spaceEvent_.wait_for(lock, kIdleWait, [this] { return count_.load() + 1 < blockCount_ || !run_; });
                threadWaiting_ = false;
                continue;
            }
            slot = put_;
            block = blocks_.fill(static_cast<uint32_t>(slot));
        }
        const bool idle = source_->stopped();
        const int32_t n = idle ? 0 : readBlock(block);
        if (!run_.load())
            break;
        if (n > 0) {
            bool wake;
            {
                std::lock_guard<std::mutex> lock(lock_);
                lengths_[static_cast<size_t>(slot)] = n;
                put_ = (slot + 1) % blockCount_;
                const int32_t staged = count_.fetch_add(1) + 1;
                // A short read: the device has no more for now, so the caller gets what there is.
                wake = callerWaiting_ && (staged >= batch_ || n < blockBytes_);
            }
            if (wake)
                dataEvent_.notify_all();
        } else {
            handOver();
            if (source_->linkCheck() != 0)
                break;
            if (idle) {
                // Nothing is fetched while stopped; wait for a close or pause instead of spinning.
                std::unique_lock<std::mutex> lock(lock_);
                spaceEvent_.wait_for(lock, kIdleWait, [this] { return !run_; });
            }
        }
        if (paused_.load()) {
            handOver();
            std::unique_lock<std::mutex> lock(lock_);
            while (paused_.load() && run_.load())
                resumeEvent_.wait_for(lock, std::chrono::milliseconds(100));
        }
    }
    alive_ = 0;
}

int32_t ReadQueue::readBlock(uint8_t *block)
{
    std::lock_guard<std::recursive_timed_mutex> lock(source_->mutex());
    switch (reader_) {
    case Reader::Direct:
        return source_->read(block, blockBytes_);
    case Reader::Streaming:
        return source_->isDemo() ? 0 : source_->receiveDirect(block, blockBytes_);
    case Reader::Protocol:
        return protocolRead(block);
    }
    return 0;
}

// A status block is asked for every 2 s while few are outstanding; it arrives within the data,
// from where it is taken as the trigger information and cut out.
int32_t ReadQueue::protocolRead(uint8_t *block)
{
    // A stop that came in since the idle check has the device to itself: nothing is fetched.
    if (source_->stopped())
        return 0;
    int32_t n;
    const uint64_t now = jxusb::nowMs();
    if (now - lastStatusMs_ > kStatusIntervalMs && outstanding_ < kMaxOutstanding) {
        if (!sendWhileRunning(2))
            return 0;
        n = source_->read(block, StatusCutter::kBlock);
        sendWhileRunning(source_->modeWord());
        outstanding_ += StatusCutter::kBlock;
        lastStatusMs_ = now;
    } else {
        n = source_->read(block, blockBytes_);
    }
    if (n <= 0 || outstanding_ <= 0)
        return n;
    n = cutter_.cut(block, n, [&](const uint8_t *status) { takeStatus(status); });
    if (n > 0) {
        anyData_ = true;
        idleStatus_ = 0;
    }
    return n;
}

void ReadQueue::takeStatus(const uint8_t *status)
{
    source_->setTrigInfo(status);
    outstanding_ = outstanding_ > StatusCutter::kBlock ? outstanding_ - StatusCutter::kBlock : 0;
    if (u16At(status, 44) != u16At(status, 46))
        return;
    // A capture that never delivers is armed again.
    if (++idleStatus_ >= kIdleBeforeRearm && !anyData_) {
        for (int i = 0; i < 2; ++i) {
            sendWhileRunning(0x20);
            sendWhileRunning(source_->modeWord());
        }
        idleStatus_ = 0;
    }
}

// The queue's own mode words (its status requests and re-arms) are sent under the device and
// only while no stop has come: a stop (paStop or the close) marks the device stopped before it
// takes the device for its command, so a request that meets the stop can never set the device
// streaming again behind it. The stop's own command and the read thread's tail are not the
// queue's, and go out whatever the flag says.
bool ReadQueue::sendWhileRunning(uint16_t mode)
{
    return !source_->stopped() && source_->sendMode(mode);
}

} // namespace acqlink
