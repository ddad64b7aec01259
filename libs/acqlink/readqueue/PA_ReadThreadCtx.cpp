#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace acqlink {

namespace {
uint64_t roundUp(uint64_t v, uint64_t unit) { return (v + unit - 1) / unit * unit; }
} // namespace

bool PA_ReadThreadCtx::prepare(uint32_t *buffer, uint64_t sizeBytes, bool singlePercent, int32_t percent,
                               uint64_t sampleRate)
{
    if (sizeBytes < kMinBytes || !buffer)
        return false;
    const uint64_t unit = std::max<uint64_t>(readUnit.load(), 1);
    blockBytes = family == 4 ? 32768u : sampleRate >= 10000 ? 51200u : 1024u;
    const size_t bytes = static_cast<size_t>(stageCount) * blockBytes;
    if (!stageBuffer || stageAllocated != bytes) {
        releaseStaging();
        // Uninitialised: the pages are only touched as blocks are staged. A capture of the same
        // block size reuses the memory until laStop frees it.
        stageBuffer.reset(new (std::nothrow) uint8_t[bytes]);
        stageLengths.reset(new (std::nothrow) int32_t[stageCount]());
        stageAllocated = bytes;
    }
    if (!stageBuffer || !stageLengths) {
        releaseStaging();
        return false;
    }
    stagePut = 0;
    stageGet = 0;
    writeIndex = 0;
    readIndex = 0;
    triggerIndex = 0;
    triggerSubPos = 0;
    dest = buffer;
    preTriggerPercent = singlePercent ? 1u : percent >= 0 && percent < 100 ? static_cast<uint32_t>(percent) : 50u;
    if (family == 4) {
        const uint64_t frameData = blockBytes - 16;
        frameCount = static_cast<int32_t>(sizeBytes / frameData / (4 * unit) * (4 * unit));
        capacityWords = static_cast<uint64_t>(frameCount) * frameData / 4;
    } else {
        // Rounded down to the read unit: rounding up would run past the caller's buffer.
        capacityWords = sizeBytes / 4 / unit * unit;
    }
    preTriggerWords = std::min(roundUp(preTriggerPercent * (capacityWords / 100), unit), capacityWords);
    validWords = 0;
    triggered = 0;
    finished = 0;
    deviceDone = 0;
    parserRunning = 0;
    return capacityWords > 0;
}

void PA_ReadThreadCtx::releaseStaging()
{
    stageBuffer.reset();
    stageLengths.reset();
    stageAllocated = 0;
    stagePut = 0;
    stageGet = 0;
}

void PA_ReadThreadCtx::appendRaw(const uint32_t *words, uint64_t count)
{
    uint64_t w = writeIndex.load(std::memory_order_relaxed);
    uint64_t done = 0;
    while (done < count) {
        const uint64_t n = std::min(count - done, capacityWords - w);
        std::memcpy(dest + w, words + done, static_cast<size_t>(n) * 4);
        done += n;
        w = (w + n) % capacityWords;
    }
    writeIndex.store(w, std::memory_order_release);
}

void PA_ReadThreadCtx::append(const uint32_t *words, uint64_t count)
{
    if (count == 0)
        return;
    appendRaw(words, count);
    settle(count);
}

void PA_ReadThreadCtx::markTrigger(uint64_t subPos)
{
    triggerIndex = writeIndex.load();
    triggerSubPos = subPos;
    triggered = 1;
}

// The words from readIndex to writeIndex are what is kept: all of them once triggered, at most
// the pre-trigger window before.
void PA_ReadThreadCtx::settle(uint64_t added)
{
    const uint64_t b = std::min(validWords.load(std::memory_order_relaxed) + added, capacityWords);
    if (triggered.load(std::memory_order_relaxed)) {
        state = Triggered;
        validWords.store(b, std::memory_order_release);
    } else if (b <= preTriggerWords) {
        validWords.store(b, std::memory_order_release);
        if (state.load(std::memory_order_relaxed) != WindowFull)
            state = FillingWindow;
    } else {
        const uint64_t w = writeIndex.load(std::memory_order_relaxed);
        readIndex.store((w + capacityWords - preTriggerWords) % capacityWords, std::memory_order_release);
        validWords.store(preTriggerWords, std::memory_order_release);
        state = WindowFull;
    }
}

void PA_ReadThreadCtx::commitStage(int32_t length)
{
    const uint32_t put = stagePut.load();
    stageLengths[put] = length;
    {
        std::lock_guard<std::mutex> lock(stageMutex);
        stagePut.store((put + 1) % stageCount);
    }
    dataEvent.notify_one();
}

void PA_ReadThreadCtx::releaseStage()
{
    {
        std::lock_guard<std::mutex> lock(stageMutex);
        stageGet.store((stageGet.load() + 1) % stageCount);
    }
    spaceEvent.notify_one();
}

void PA_ReadThreadCtx::signalData()
{
    { std::lock_guard<std::mutex> lock(stageMutex); }
    dataEvent.notify_all();
    spaceEvent.notify_all();
}

uint64_t PA_ReadThreadCtx::readPositionWords() const
{
    const uint64_t unit = std::max<uint64_t>(readUnit.load(), 1);
    const uint64_t r = roundUp(readIndex.load(), unit);
    return r >= capacityWords ? 0 : r;
}

} // namespace acqlink
