#include "libs/acqlink/readqueue/ReadThread.h"

#include "libs/acqlink/acqlink.h"
#include "libs/acqlink/readqueue/BlockParsers.h"
#include "libs/acqlink/readqueue/ReadSource.h"

#include "platform/usb/UsbClock.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <chrono>
#include <cstring>

namespace acqlink {

namespace {
constexpr uint32_t kReadTimeoutMs = 3000;
constexpr uint32_t kStreamGapMs = 333;
constexpr int32_t kPiece = 1024;
// Pieces read after a status request before giving up on the marker.
constexpr int kMaxStatusPieces = 4096;
// A staging entry of this length carries no bytes: the trigger the device reported falls here.
constexpr int32_t kTriggerMark = -1;
// The parser takes what is staged at least this often, batch or not.
constexpr auto kParserWait = std::chrono::milliseconds(10);

uint32_t u32At(const uint8_t *p, size_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}
} // namespace

ReadThread::ReadThread() = default;

ReadThread::~ReadThread()
{
    stop();
}

bool ReadThread::setReadUnit(int32_t words)
{
    // A unit of 0 would divide the roundings by zero.
    if (words < 1 || words > PA_ReadThreadCtx::kMaxReadUnit)
        return false;
    ctx.readUnit = static_cast<uint64_t>(words);
    return true;
}

uint64_t ReadThread::start(ReadSource &source, uint32_t *dest, uint64_t sizeBytes, bool singlePercent, int32_t percent)
{
    stop();
    if (!source.isDemo())
        source.prepare(kReadTimeoutMs);
    ctx.family = source.family();
    if (!ctx.prepare(dest, sizeBytes, singlePercent, percent, source.sampleRate()))
        return 0;
    laFamily4_ = ctx.family == kFamilyZuv && source.laMode();
    source.setTransferBlockSize(static_cast<int32_t>(ctx.blockBytes));
    threadRun_ = 1;
    readerAlive_ = true;
    ctx.state = PA_ReadThreadCtx::Running;
    try {
        reader_ = std::thread([this, &source] { readerMain(source); });
    } catch (...) {
        threadRun_ = 0;
        readerAlive_ = false;
        ctx.state = PA_ReadThreadCtx::Ended;
        throw;
    }
    return ctx.capacityWords * 4;
}

void ReadThread::stop()
{
    threadRun_ = 0;
    ctx.signalData();
    join();
}

void ReadThread::join()
{
    if (reader_.joinable())
        reader_.join();
}

void ReadThread::releaseStaging()
{
    stop();
    ctx.releaseStaging();
}

uint64_t ReadThread::info(uint64_t &readPos, uint64_t &writePos, uint64_t &triggerPos) const
{
    writePos = ctx.writeIndex.load() * 4;
    readPos = ctx.readPositionWords() * 4;
    if (ctx.triggered.load())
        triggerPos = ctx.triggerIndex.load() * (laFamily4_ ? 8 : 4) + ctx.triggerSubPos.load();
    else
        triggerPos = writePos;
    return ctx.validWords.load() * 4;
}

uint8_t *ReadThread::nextStage()
{
    if (!parserObject_)
        return ctx.stageBlock(0);   // no parser: the stream is read and dropped
    std::unique_lock<std::mutex> lock(ctx.stageMutex);
    // Never overwrite a block the parser has not taken: wait for it, re-checking the run.
    while (ctx.stageFull()) {
        if (!threadRun_.load() || ctx.full() || !ctx.parserRunning.load())
            return nullptr;
        // The parser takes the whole ring before the reader sleeps.
        ctx.stageFlush = true;
        if (ctx.parserWaiting)
            ctx.dataEvent.notify_one();
        ctx.readerWaiting = true;
        ctx.spaceEvent.wait_for(lock, std::chrono::milliseconds(100));
        ctx.readerWaiting = false;
    }
    return ctx.stageBlock(ctx.stagePut.load());
}

void ReadThread::commit(int32_t length)
{
    if (parserObject_)
        ctx.commitStage(length);
}

void ReadThread::flushStaged()
{
    if (parserObject_)
        ctx.flushStage();
}

void ReadThread::stageBytes(const uint8_t *data, int32_t length)
{
    if (length <= 0)
        return;
    if (uint8_t *block = nextStage()) {
        std::memcpy(block, data, static_cast<size_t>(length));
        commit(length);
    }
}

void ReadThread::readerMain(ReadSource &source)
{
    ctx.state = PA_ReadThreadCtx::Running;
    const int32_t family = ctx.family;
    if (!(family == kFamilyZuv || (family == kFamilyStacked && source.laMode())))
        source.stop();
    const ParserKind kind = chooseParser(family, source.protocolId(), source.modelId(), source.laMode());
    parserObject_ = makeParser(kind);
    if (parserObject_) {
        ctx.parserRunning = 1;
        try {
            parser_ = std::thread([this] { parserMain(*parserObject_); });
        } catch (...) {
            // No thread to parse: the run ends at once with nothing read.
            ctx.parserRunning = 0;
            threadRun_ = 0;
        }
    }
    {
        std::lock_guard<std::recursive_timed_mutex> lock(source.mutex());
        if (laFamily4_) {
            streamLoop(source);
        } else {
            blockLoop(source);
            if (family != kFamilyRavolen)
                tail(source);
        }
        if (!laFamily4_)
            source.stop();
    }
    readerAlive_ = false;
    ctx.signalData();
    if (parser_.joinable())
        parser_.join();
    parserObject_.reset();
    const bool endedByDevice = ctx.deviceDone.load() || (ctx.full() && !ctx.triggered.load());
    ctx.state = endedByDevice ? PA_ReadThreadCtx::EndedByDevice : PA_ReadThreadCtx::Ended;
}

void ReadThread::streamLoop(ReadSource &source)
{
    source.refreshPresent();
    source.streamStart();
    while (threadRun_.load() && !ctx.full()) {
        uint8_t *block = nextStage();
        if (!block) {
            if (!ctx.parserRunning.load())
                break;
            continue;
        }
        const int32_t n = source.isDemo() ? 0 : source.receiveDirect(block, static_cast<int32_t>(ctx.blockBytes));
        if (n > 0) {
            commit(n);
            continue;
        }
        flushStaged();
        if (ctx.validWords.load())
            ctx.finished = 1;
        jxusb::sleepMs(kStreamGapMs);
        source.refreshPresent();
    }
    ctx.signalData();
}

void ReadThread::blockLoop(ReadSource &source)
{
    const int32_t family = ctx.family;
    if (family == kFamilyRavolen)
        source.run();
    else
        source.sendMode(static_cast<uint16_t>(source.modeWord() & 0x80));
    source.refreshPresent();
    while (threadRun_.load() && !ctx.full()) {
        uint8_t *block = nextStage();
        if (!block) {
            if (!ctx.parserRunning.load())
                break;
            continue;
        }
        const int32_t n = source.read(block, static_cast<int32_t>(ctx.blockBytes));
        if (n > 0) {
            commit(n);
            continue;
        }
        flushStaged();
        if (family != kFamilyRavolen) {
            statusPoll(source);
            if (ctx.deviceDone.load() && ctx.validWords.load())
                ctx.finished = 1;
        }
        source.refreshPresent();
    }
}

// What the device still holds once the trigger is disabled, in 1024-byte pieces.
void ReadThread::tail(ReadSource &source)
{
    source.sendMode(0x80);
    source.setModeWord(0x80);
    int32_t filled = 0;
    uint8_t *block = nullptr;
    for (;;) {
        if (!block && !(block = nextStage()))
            return;
        uint8_t piece[kPiece];
        const int32_t n = source.read(piece, kPiece);
        if (n > 0) {
            const int32_t room = static_cast<int32_t>(ctx.blockBytes) - filled;
            const int32_t first = n < room ? n : room;
            std::memcpy(block + filled, piece, static_cast<size_t>(first));
            filled += first;
            if (filled == static_cast<int32_t>(ctx.blockBytes)) {
                commit(filled);
                filled = 0;
                block = nullptr;
                if (first < n) {
                    if (!(block = nextStage()))
                        return;
                    std::memcpy(block, piece + first, static_cast<size_t>(n - first));
                    filled = n - first;
                }
            }
        }
        if (n < kPiece)
            break;
    }
    if (block && filled > 0)
        commit(filled);
}

// Asks the device for its status block in a read gap: the data before the block is staged, the
// block's trigger bit marks the trigger at this point of the stream, its status bit ends the run.
bool ReadThread::statusPoll(ReadSource &source)
{
    source.sendMode(0);
    source.sendMode(2);
    uint8_t status[1024] = {};
    bool gotData = false;
    // The block's fields take effect at its place in the stream: after the data before it.
    auto takeStatus = [&] {
        if ((u32At(status, 56) & 0x40000u) && !ctx.triggered.load() && nextStage())
            commit(kTriggerMark);   // the parser marks it when it gets here
        if (u32At(status, 48) & 1u)
            ctx.deviceDone = 1;
    };
    for (int i = 0; i < kMaxStatusPieces && threadRun_.load(); ++i) {
        uint8_t piece[kPiece];
        const int32_t n = source.read(piece, kPiece);
        gotData = n > 0;
        if (n <= 0)
            break;
        int32_t k = -1;
        for (int32_t at = 0; at + 4 <= n; at += 4)
            if (u32At(piece, static_cast<size_t>(at)) == ACQLINK_STATUS_TAG) {
                k = at;
                break;
            }
        if (k < 0) {
            stageBytes(piece, n);
            continue;
        }
        stageBytes(piece, k);
        std::memcpy(status, piece + k, static_cast<size_t>(n - k));
        if (k == 0) {
            takeStatus();
            break;
        }
        uint8_t next[kPiece];
        const int32_t m = source.read(next, kPiece);
        gotData = m > 0;
        const int32_t into = m < k ? (m > 0 ? m : 0) : k;
        std::memcpy(status + (n - k), next, static_cast<size_t>(into));
        takeStatus();
        if (m > k)
            stageBytes(next + k, m - k);
        break;
    }
    source.sendMode(source.modeWord());
    return gotData;
}

void ReadThread::parserMain(BlockParser &parser)
{
    for (;;) {
        {
            // Woken for a batch, a short read, the reader's end or a full buffer; after the bound
            // whatever is staged is taken anyway.
            std::unique_lock<std::mutex> lock(ctx.stageMutex);
            ctx.parserWaiting = true;
            ctx.dataEvent.wait_for(lock, kParserWait, [this] {
                return ctx.stageFlush || ctx.staged() >= ctx.stageBatch || !readerAlive_.load() || ctx.noRoom();
            });
            ctx.parserWaiting = false;
            ctx.stageFlush = false;
        }
        bool ended = false;
        // Everything staged is parsed, also after the reader has ended, so no tail is lost.
        while (!ctx.stageEmpty() && !ctx.noRoom()) {
            const uint32_t get = ctx.stageGet.load();
            const int32_t length = ctx.stageLengths[get];
            if (length == kTriggerMark) {
                if (!ctx.triggered.load()) {
                    ctx.markTrigger(0);
                    ctx.settle(0);
                }
            } else if (!parser.parse(ctx, ctx.stageBlock(get), length)) {
                ended = true;
            }
            ctx.releaseStage();
            if (ended)
                break;
        }
        if (ended || ctx.noRoom() || (!readerAlive_.load() && ctx.stageEmpty()))
            break;
    }
    ctx.parserRunning = 0;
    ctx.signalData();
}

} // namespace acqlink
