// The read queue of a device slot: a queue thread reads the device into a ring of up to 65536
// equal blocks (one allocation), which the caller takes one at a time without copying.
// Indexes and count change under one lock; the data event tells a waiting caller.
#pragma once

#include "libs/acqlink/readqueue/StatusCutter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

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
    // paCloseReadQueue: stops the capture, ends the thread and frees the blocks.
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

    ReadSource *source_ = nullptr;
    Reader reader_ = Reader::Direct;
    std::unique_ptr<uint8_t[]> memory_;              // queueMemory: every block
    std::unique_ptr<int32_t[]> lengths_;             // queueLengths
    int32_t blockBytes_ = 0;                         // the device's transferBlockSize
    int32_t blockCount_ = 0;                         // queueBlockCount
    int32_t get_ = 0;                                // queueGet
    int32_t put_ = 0;                                // queuePut; moved only by the queue thread while it runs
    std::atomic<int32_t> count_{0};                  // queueCount
    mutable std::mutex lock_;                        // queueLock
    std::condition_variable dataEvent_;              // queueDataEvent (also space for the thread)
    std::condition_variable resumeEvent_;            // queueResumeEvent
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
