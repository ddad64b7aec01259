// The read thread of a device slot: a reader thread that stages the device's bulk-IN stream in a
// ring of 10240 blocks and a parser thread that turns the staged blocks into sample words in the
// caller's buffer, keeping the pre-trigger window before the trigger.
#pragma once

#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace acqlink {

class BlockParser;
class ReadSource;

class ReadThread
{
public:
    ReadThread();
    ~ReadThread();
    ReadThread(const ReadThread &) = delete;
    ReadThread &operator=(const ReadThread &) = delete;

    // Prepares the context and starts the reader; the usable size in bytes, 0 when nothing was
    // started (a buffer below 4 MiB). A running read is stopped first.
    uint64_t start(ReadSource &source, uint32_t *dest, uint64_t sizeBytes, bool singlePercent, int32_t percent);
    // Clears the run flag and waits for the reader (and its parser) to end.
    void stop();
    // Frees the staging memory (laStop); the thread must have ended.
    void releaseStaging();
    bool active() const { return readerAlive_.load(); }

    uint32_t state() const { return ctx.state.load(); }
    uint64_t validBytes() const { return ctx.validWords.load() * 4; }
    // Read, write and trigger positions in bytes (the trigger in samples of 8 per word for the
    // LA-mode family-4 devices); the kept bytes.
    uint64_t info(uint64_t &readPos, uint64_t &writePos, uint64_t &triggerPos) const;
    bool setReadUnit(int32_t words);

    PA_ReadThreadCtx ctx;

private:
    void readerMain(ReadSource &source);
    void parserMain(BlockParser &parser);
    void streamLoop(ReadSource &source);
    void blockLoop(ReadSource &source);
    void tail(ReadSource &source);
    bool statusPoll(ReadSource &source);
    // The staging block at stagePut once the parser has freed it; null when the run ends first.
    uint8_t *nextStage();
    void commit(int32_t length);
    // The device has nothing for now: the parser takes what is staged, batch or not.
    void flushStaged();
    void stageBytes(const uint8_t *data, int32_t length);
    void join();

    std::atomic<uint8_t> threadRun_{0};
    std::atomic<bool> readerAlive_{false};    // the reader has not yet ended (its handle is set)
    bool laFamily4_ = false;
    std::thread reader_;
    std::thread parser_;
    std::unique_ptr<BlockParser> parserObject_;
};

} // namespace acqlink
