// The read queue of a device slot: a queue thread reads the device into a ring of up to 65536
// equal blocks (one mapping, kept from one queue to the next; the block freed last is filled
// next), which the caller takes one at a time without copying. Indexes, count and blocks change
// under one lock. Each side wakes the other only when it waits: the caller for a batch of blocks
// (or at once after a short or empty read), the thread for a batch of free blocks.
#pragma once

#include "libs/acqlink/readqueue/StagingBlocks.h"
#include "libs/acqlink/readqueue/StatusCutter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace acqlink {

class ReadSource;

class ReadQueue
{
public:
    static constexpr int32_t kMaxBlocks = 65536;
    static constexpr int32_t kDefaultBlocks = 64;

    enum class Reader { Direct, Streaming, Protocol };

    ReadQueue() = default;
    ~ReadQueue();
    ReadQueue(const ReadQueue &) = delete;
    ReadQueue &operator=(const ReadQueue &) = delete;

    // paInitReadQueue: blocks of `blockKb` KiB, `totalKb` / `blockKb` of them.
    bool init(ReadSource &source, int32_t blockKb, int32_t totalKb);
    // paCloseReadQueue: stops the capture, ends the thread and gives the blocks' pages back.
    void close();
    void pause(bool on);
    // paReadQueueData.
    bool take(uint8_t **block, int32_t *length);
    int32_t count() const;
    void clear();
    // paStop's part: wakes a pending read and a waiting caller.
    void wake();
    bool exists() const { return threadStarted_; }
    int32_t blockCount() const { return blockCount_; }

private:
    void threadMain();
    int32_t readBlock(uint8_t *block);
    int32_t protocolRead(uint8_t *block);
    void takeStatus(const uint8_t *status);
    // Command 3 with `mode` unless a stop has come (the caller holds the device).
    bool sendWhileRunning(uint16_t mode);
    // Wakes a waiting caller for the blocks there are (the thread has no more for now).
    void handOver();

    ReadSource *source_ = nullptr;
    Reader reader_ = Reader::Direct;
    StagingBlocks blocks_;                           // queueMemory and queueBlocks
    std::vector<int32_t> lengths_;                   // queueLengths
    int32_t blockBytes_ = 0;                         // the device's transferBlockSize
    int32_t blockCount_ = 0;                         // queueBlockCount
    int32_t batch_ = 1;                              // blocks that wake a waiting side
    int32_t get_ = 0;                                // queueGet
    int32_t put_ = 0;                                // queuePut; moved only by the queue thread while it runs
    uint32_t held_ = StagingBlocks::kNone;           // the block the caller took last, free at its next take
    std::atomic<int32_t> count_{0};                  // queueCount
    mutable std::mutex lock_;                        // queueLock
    std::condition_variable dataEvent_;              // queueDataEvent
    std::condition_variable spaceEvent_;             // room for the queue thread, or its end
    std::condition_variable resumeEvent_;            // queueResumeEvent
    bool callerWaiting_ = false;                     // a take sleeps on dataEvent_ (under lock_)
    bool threadWaiting_ = false;                     // the queue thread sleeps on spaceEvent_ (under lock_)
    std::atomic<uint8_t> run_{0};                    // queueRun
    std::atomic<uint8_t> alive_{0};                  // queueAlive
    std::atomic<uint8_t> paused_{0};                 // queuePaused
    std::atomic<bool> closed_{true};
    bool threadStarted_ = false;
    std::thread thread_;

    // protocol reader
    StatusCutter cutter_;
    uint64_t lastStatusMs_ = 0;
    int32_t outstanding_ = 0;                        // status bytes asked for and not yet found
    int32_t idleStatus_ = 0;                         // status blocks in a row with equal positions
    bool anyData_ = false;                           // data arrived since the queue started
};

} // namespace acqlink
