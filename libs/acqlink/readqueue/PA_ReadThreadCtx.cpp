#include "libs/acqlink/readqueue/PA_ReadThreadCtx.h"

#include "libs/acqlink/readqueue/WordCopy.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <algorithm>

namespace acqlink {

namespace {
// Blocks that wake a sleeping side: a wake-up costs about as much as copying a block, so a side
// that sleeps is woken once for several.
constexpr uint32_t kStageBatch = 8;

uint64_t roundUp(uint64_t v, uint64_t unit) { return (v + unit - 1) / unit * unit; }
} // namespace

bool PA_ReadThreadCtx::prepare(uint32_t *buffer, uint64_t sizeBytes, bool singlePercent, int32_t percent,
                               uint64_t sampleRate)
{
    if (sizeBytes < kMinBytes || !buffer)
        return false;
    const uint64_t unit = std::max<uint64_t>(readUnit.load(), 1);
    blockBytes = family == kFamilyZuv ? 32768u : sampleRate >= 10000 ? 51200u : 1024u;
    // The ring of the last start when it is large enough: pages it touched then are still there.
    if (!stageBuffer.reserve(static_cast<size_t>(stageCount) * blockBytes))
        return false;
    stageLengths.assign(stageCount, 0);
    stageBatch = std::clamp<uint32_t>(stageCount / 4, 1, kStageBatch);
    stagePut = 0;
    stageGet = 0;
    parserWaiting = false;
    readerWaiting = false;
    stageFlush = false;
    writeIndex = 0;
    readIndex = 0;
    triggerIndex = 0;
    triggerSubPos = 0;
    dest = buffer;
    preTriggerPercent = singlePercent ? 1u : percent >= 0 && percent < 100 ? static_cast<uint32_t>(percent) : 50u;
    if (family == kFamilyZuv) {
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
    stageBuffer.release();
    stagePut = 0;
    stageGet = 0;
}

namespace {
// Copies words into the ring `dest` of `capacity` words from `at`, in at most two pieces; with
// `find`, the number of words before the first with the trigger bit (`count` when none).
uint64_t placeWords(uint32_t *dest, uint64_t capacity, uint64_t at, const uint32_t *words, uint64_t count, bool find)
{
    uint64_t found = count;
    uint64_t done = 0;
    while (done < count) {
        const uint64_t n = std::min(count - done, capacity - at);
        if (find && found == count) {
            const uint64_t k = copyWordsFindTrigger(dest + at, words + done, static_cast<size_t>(n));
            if (k < n)
                found = done + k;
        } else {
            copyWords(dest + at, words + done, static_cast<size_t>(n));
        }
        done += n;
        at = (at + n) % capacity;
    }
    return found;
}
} // namespace

void PA_ReadThreadCtx::appendRaw(const uint32_t *words, uint64_t count)
{
    const uint64_t w = writeIndex.load(std::memory_order_relaxed);
    placeWords(dest, capacityWords, w, words, count, false);
    writeIndex.store((w + count) % capacityWords, std::memory_order_release);
}

void PA_ReadThreadCtx::appendFindingTrigger(const uint32_t *words, uint64_t count)
{
    // The words are copied in one pass; the indexes then move as if the words before the trigger
    // and those from it had been appended one after the other.
    const uint64_t w = writeIndex.load(std::memory_order_relaxed);
    const uint64_t before = placeWords(dest, capacityWords, w, words, count, true);
    if (before > 0) {
        writeIndex.store((w + before) % capacityWords, std::memory_order_release);
        settle(before);
    }
    if (before == count)
        return;
    markTrigger(0);
    writeIndex.store((w + count) % capacityWords, std::memory_order_release);
    settle(count - before);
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
    bool wake;
    {
        std::lock_guard<std::mutex> lock(stageMutex);
        stagePut.store((put + 1) % stageCount);
        if (length < static_cast<int32_t>(blockBytes))
            stageFlush = true;
        wake = parserWaiting && (stageFlush || staged() >= stageBatch);
    }
    if (wake)
        dataEvent.notify_one();
}

void PA_ReadThreadCtx::flushStage()
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(stageMutex);
        stageFlush = true;
        wake = parserWaiting && !stageEmpty();
    }
    if (wake)
        dataEvent.notify_one();
}

void PA_ReadThreadCtx::releaseStage()
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(stageMutex);
        stageGet.store((stageGet.load() + 1) % stageCount);
        wake = readerWaiting && (stageEmpty() || stageCount - 1 - staged() >= stageBatch);
    }
    if (wake)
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
