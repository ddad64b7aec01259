// The read-thread context of a device: the caller's buffer with its pre-trigger window, the
// staging ring the reader fills and the parser empties, and the capture's progress words.
//
// `dest` and its indexes are written by the parser thread only; the caller and the reader read
// the counters without a lock (atomics, so a value may be one step old but never torn).
//
// The staging ring's memory is made once and kept for the next start (StagingPages). Each side
// wakes the other only when it waits, and then for a batch of blocks, or at once for a short read.
#pragma once

#include "libs/acqlink/readqueue/StagingPages.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace acqlink {

struct PA_ReadThreadCtx
{
    static constexpr uint32_t kStageCount = 10240;
    static constexpr uint64_t kMinBytes = 0x400000;   // smaller buffers start nothing
    static constexpr int32_t kMaxReadUnit = 8192;

    enum State : uint32_t {
        Running = 0,
        FillingWindow = 1,
        WindowFull = 2,      // oldest pre-trigger words are being dropped
        Triggered = 3,
        Ended = 4,
        EndedByDevice = 5,   // the device reported the end, or full without a trigger
    };

    uint32_t preTriggerPercent = 0;               // share of the buffer kept before the trigger
    uint32_t *dest = nullptr;                     // the caller's buffer
    std::atomic<uint64_t> writeIndex{0};          // next word written into dest (wraps at capacityWords)
    std::atomic<uint64_t> readIndex{0};           // oldest kept word
    std::atomic<uint64_t> triggerIndex{0};        // word index of the trigger
    std::atomic<uint64_t> triggerSubPos{0};       // sample position of the trigger inside its word (0-7)
    std::atomic<uint64_t> readUnit{1};            // granularity in words (1-8192)
    StagingPages stageBuffer;                     // stageCount x blockBytes staging memory (or more, kept)
    std::vector<int32_t> stageLengths;            // bytes held by each staging block
    std::atomic<uint32_t> stagePut{0};            // block the reader fills next
    std::atomic<uint32_t> stageGet{0};            // block the parser takes next; equal to stagePut: empty
    uint64_t preTriggerWords = 0;                 // size of the pre-trigger window in words
    uint64_t capacityWords = 0;                   // size of dest in words
    int32_t frameCount = 0;                       // family 4: 32 KB frames that fit
    uint32_t blockBytes = 0;                      // bytes per staging block
    std::atomic<uint64_t> validWords{0};          // words of dest holding kept data, from readIndex
    std::atomic<uint32_t> state{Ended};
    std::atomic<uint8_t> triggered{0};
    int32_t family = 0;                           // the device's family
    uint32_t stageCount = kStageCount;
    std::atomic<uint8_t> finished{0};             // capture complete
    std::atomic<uint8_t> deviceDone{0};           // the device's status reported the capture complete
    std::atomic<uint8_t> parserRunning{0};        // the parser thread has not yet ended

    // The reader's "data staged" event and the parser's "block consumed" event share one lock,
    // which also guards the index moves and the flags below.
    std::mutex stageMutex;
    std::condition_variable dataEvent;
    std::condition_variable spaceEvent;
    bool parserWaiting = false;                   // the parser sleeps on dataEvent
    bool readerWaiting = false;                   // the reader sleeps on spaceEvent
    bool stageFlush = false;                      // the reader asks for what is staged now, batch or not
    uint32_t stageBatch = 1;                      // blocks that wake a waiting side

    // Prepares the context for a buffer of `sizeBytes`; false (nothing prepared) below 4 MiB or
    // when the staging memory cannot be had.
    bool prepare(uint32_t *buffer, uint64_t sizeBytes, bool singlePercent, int32_t percent, uint64_t sampleRate);
    // laStop: the staging pages go back to the system; the ring stays for the next start.
    void releaseStaging();

    // validWords + one block would not fit, or the capture is complete.
    bool full() const { return finished.load() || noRoom(); }
    // One more block would not fit: the parser stops here (a completed capture still has its
    // staged blocks parsed).
    bool noRoom() const { return validWords.load() + blockBytes / 4 > capacityWords; }

    // ---- parser side
    // Copies words into dest at writeIndex (in at most two pieces) and settles the window once.
    void append(const uint32_t *words, uint64_t count);
    // Copies words without any window or trigger (copy parser).
    void appendRaw(const uint32_t *words, uint64_t count);
    // Word parser before the trigger: appends the words and marks the trigger at the first one
    // with bit 30, the window settled before it and after it.
    void appendFindingTrigger(const uint32_t *words, uint64_t count);
    // The trigger falls on the next word written.
    void markTrigger(uint64_t subPos);
    // Settles the window after `added` words were written.
    void settle(uint64_t added);

    // ---- staging ring (one writer, one reader)
    bool stageEmpty() const { return stagePut.load() == stageGet.load(); }
    bool stageFull() const { return (stagePut.load() + 1) % stageCount == stageGet.load(); }
    // Blocks staged and not yet released (under stageMutex for an exact count).
    uint32_t staged() const { return (stagePut.load() + stageCount - stageGet.load()) % stageCount; }
    uint8_t *stageBlock(uint32_t index) const { return stageBuffer.data() + static_cast<size_t>(index) * blockBytes; }
    // Reader: records the block at stagePut and advances it; wakes a waiting parser for a batch,
    // or at once for a short block (`length` below blockBytes: the device has no more for now).
    void commitStage(int32_t length);
    // Reader: a waiting parser takes what is staged now (the reader is about to wait itself).
    void flushStage();
    // Parser: advances stageGet and wakes a waiting reader for a batch of free blocks.
    void releaseStage();
    void signalData();

    // Read position rounded up to the read unit (0 at the end of the buffer).
    uint64_t readPositionWords() const;
};

} // namespace acqlink
