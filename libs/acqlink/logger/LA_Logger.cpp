/*
 * Records what a device sends into a file, on a writer thread of its own. The start creates a
 * temporary file, writes the header and the caller's parameters, and launches either the block
 * writer, which polls the device for status, or the stream writer, which reads end marks from the
 * chunks themselves. Both append through appendRaw, cut parts by size, and end in finish, which
 * adds the split table, rewrites the header and gives the file its final name. Other threads steer
 * the writer through flags and a state that moves by compare-and-exchange; the header and the
 * names are shared under a mutex.
 */
#include "libs/acqlink/logger/LA_Logger.h"

#include "platform/usb/HostMessages.h"
#include "platform/usb/UsbClock.h"
#include "libs/acqlink/device/FamilyCodes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace acqlink {

namespace {

// After this long without data from the main read, a stopping or memory-full run counts as
// drained, even if the device's positions never meet.
constexpr uint64_t kStallMs = 5000;
// A status request that yields no marker gives up after this many pieces or this long, so a
// device that never answers with a status block cannot hold the writer.
constexpr int kMaxStatusPieces = 4096;
constexpr uint64_t kStatusSearchMs = 3000;
// Bound of the drain after a stop: what the device still holds in its output after the stop
// command fits in the 4 MiB pass buffer; a device that keeps sending does not hold the writer.
constexpr uint64_t kMaxDrainPieces = 4096;

uint64_t nowSeconds() { return static_cast<uint64_t>(std::time(nullptr)); }

// Copied instead of read through a cast pointer, since the position in the buffer need not be
// aligned.
uint32_t getU32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t getU16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The C++ remainder keeps the sign of the left operand, so the ring size is added once more:
// modRing(-100, 65536) gives 65436. `r` must not be zero.
int64_t modRing(int64_t v, int64_t r) { return ((v % r) + r) % r; }

bool exists(const std::string &path) { return ::access(path.c_str(), F_OK) == 0; }

} // namespace

bool loggerRingSize(int32_t family, uint32_t memory, bool laModeFamily4, uint32_t &ring)
{
    if (memory == 0)
        return false;
    uint64_t r = laModeFamily4 ? 0x4000000u : 0x10000u;
    uint64_t m = memory;
    // The memory size at which the full ring applies. Each doubling needed to reach it halves the
    // ring: memory 256 against 1024 takes two doublings, so 0x10000 becomes 16384.
    const uint64_t b = family == kFamilyPetrasol || family == kFamilyQuorin ? 4096 : 1024;
    while (m < b && r > 1) {
        r /= 2;
        m *= 2;
    }
    ring = static_cast<uint32_t>(r);
    return true;
}

// A ring size of 0 becomes 1, because the progress sums divide by it.
LA_Logger::LA_Logger(uint32_t ringSize) : header_(makeLogHeader(0)), ringSize_(ringSize ? ringSize : 1)
{
    // Until the first start, info gives out a header of zeros.
    std::memset(&header_, 0, sizeof header_);
}

LA_Logger::~LA_Logger()
{
    // The bounded wait may run out, but the thread still uses this object's members, so the
    // destructor then waits without a limit.
    if (!shutdown())
        join();
}

std::string LA_Logger::tempName() const
{
    std::lock_guard<std::mutex> lock(headerMutex_);
    return tempName_;
}

std::string LA_Logger::finalName() const
{
    std::lock_guard<std::mutex> lock(headerMutex_);
    return finalName_;
}

std::string LA_Logger::directory() const
{
    std::lock_guard<std::mutex> lock(headerMutex_);
    return directory_;
}

std::string LA_Logger::failure() const
{
    std::lock_guard<std::mutex> lock(headerMutex_);
    return failure_;
}

// Changes the state only if it is still `from`. The writer can thus not replace a cancel that
// another thread set in the meantime.
bool LA_Logger::moveState(uint32_t from, uint32_t to) { return state_.compare_exchange_strong(from, to); }

bool LA_Logger::start(std::unique_ptr<LoggerDevice> device, const char *directory, const uint8_t *userParam,
                      int32_t userParamLength, char *nameBuffer, int32_t nameBufferSize, uint64_t splitSize)
{
    // Emptied first, so a refused start does not leave an old name in the caller's buffer.
    if (nameBuffer && nameBufferSize > 0)
        nameBuffer[0] = 0;
    if (!device || !directory || userParamLength < 0 || (userParamLength > 0 && !userParam))
        return false;
    // A writer that has ended still has to be joined: assigning a new thread to one that is
    // joinable would terminate the program.
    if (thread_.joinable()) {
        if (!threadEnded_.load())
            return false;   // a run is still going: laLogInit first
        thread_.join();
    }
    device->prepare();
    // The buffers are allocated on the first start and kept for later runs.
    if (data_.empty())
        data_.assign(kBufferSize, 0);
    if (pass_.empty())
        pass_.assign(kBufferSize, 0);
    chunkSize_ = kChunkSize;
    running_ = 0;
    stopRequest_ = 0;
    writeError_ = false;
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        header_ = makeLogHeader(static_cast<uint32_t>(userParamLength));
        failure_.clear();
    }
    // Must come before the header is written, since it opens the file and sets the start time.
    if (!makeNames(directory))
        return false;

    if (nameBuffer && nameBufferSize > 0) {
        const std::string name = finalName();
        // The name needs room for its closing zero. One that does not fit is not cut; the buffer
        // stays empty.
        if (name.size() < static_cast<size_t>(nameBufferSize))
            std::memcpy(nameBuffer, name.c_str(), name.size() + 1);
    }
    const size_t head = file_.append(&header_, sizeof header_);
    const size_t user = userParamLength ? file_.append(userParam, static_cast<size_t>(userParamLength)) : 0;
    if (head != sizeof header_ || user != static_cast<size_t>(userParamLength)) {
        // The file cannot even take its header: nothing is logged.
        file_.close();
        ::unlink(tempName_.c_str());
        if (nameBuffer && nameBufferSize > 0)
            nameBuffer[0] = 0;
        return false;
    }
    parts_.clear();
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        // The header is already in the file at this point. These two values get there when finish
        // writes the header again.
        header_.protocolId = device->protocolId();
        header_.modelId = device->modelId();
    }
    splitSize_ = splitSize;
    // Ownership passes here. A start refused earlier destroys the device together with the
    // parameter.
    device_ = std::move(device);

    // Visible at once, so that a stop or cancel right after the start is not refused.
    threadEnded_ = 0;
    running_ = 1;
    state_ = LogRunning;
    const bool stream = device_->laMode();
    thread_ = std::thread([this, stream] { stream ? streamWriter() : blockWriter(); });
    return true;
}

// "LogLA_yymmdd_hhmmss" in the local time of the start; a name already taken (a second logger
// started in the same second) gets "_2", "_3", ... so two runs never replace each other.
bool LA_Logger::makeNames(const std::string &directory)
{
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "LogLA_%02d%02d%02d_%02d%02d%02d", (lt.tm_year + 1900) % 100, lt.tm_mon + 1,
                  lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        directory_ = directory;
    }
    for (int n = 1; n < 1000; ++n) {
        // Joined without a separator, so `directory` has to end with one.
        std::string base = directory_ + stamp;
        if (n > 1)
            base += "_" + std::to_string(n);
        const std::string tmp = base + ".Tmp";
        const std::string fin = base + ".LOG";
        if (exists(fin) || exists(tmp))
            continue;
        // A file of this name may appear between the test above and this call. EEXIST then leads
        // to the next number, and other errors end the start.
        if (!file_.createNew(tmp)) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        std::lock_guard<std::mutex> lock(headerMutex_);
        basePath_ = base;
        tempName_ = tmp;
        finalName_ = fin;
        // The same moment as in the file name, so the two agree.
        header_.startTime = static_cast<uint64_t>(t);
        return true;
    }
    return false;
}

// `done` is tested under waitMutex_, and the writer sets its flags under the same mutex, so a
// notification cannot fall between test and wait. Running out of time only reports and returns
// false; the writer goes on.
template <typename Done>
bool LA_Logger::waitForWriter(Done done, uint32_t boundMs, const char *what)
{
    // Real time, not the USB clock: the writer runs on its own, and a test clock only moves when
    // someone sleeps on it.
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(waitMutex_);
        ended = waitCv_.wait_for(lock, std::chrono::milliseconds(boundMs), done);
    }
    if (!ended)
        jxusb::hostMessage(std::string("The logger did not ") + what + " within " + std::to_string(boundMs)
                               + " ms: it is still waiting on its device or the disk (" + tempName() + ")",
                           "Error");
    return ended;
}

void LA_Logger::join()
{
    if (thread_.joinable())
        thread_.join();
}

bool LA_Logger::requestStop(uint32_t boundMs)
{
    if (state_.load() != LogRunning)
        return false;
    stopRequest_ = 1;
    // The stream writer takes the request on its next round and nobody waits for it. The block
    // writer has to stop and drain the device first, so the call waits until the request is
    // cleared or the thread has ended.
    if (device_ && device_->laMode())
        return true;
    return waitForWriter([this] { return stopRequest_.load() == 0 || threadEnded_.load(); }, boundMs,
                         "take the stop request");
}

bool LA_Logger::cancel(uint32_t boundMs)
{
    const uint32_t s = state_.load();
    // Memory-full and drained runs are still logging: a cancel ends them too.
    if (s != LogRunning && s != LogStopping && s != LogMemoryFull && s != LogDrained)
        return false;
    return shutdown(boundMs);
}

bool LA_Logger::waitFinished(uint32_t boundMs)
{
    if (!thread_.joinable())
        return true;
    if (!waitForWriter([this] { return threadEnded_.load() != 0; }, boundMs, "finish"))
        return false;
    // The writer sets the flag in its very last step, so this join hardly waits.
    join();
    return true;
}

bool LA_Logger::shutdown(uint32_t boundMs)
{
    if (!thread_.joinable())
        return true;
    // A writer that ends meanwhile keeps its state 4.
    uint32_t s = state_.load();
    // A failed exchange loads the current state into `s`, so the loop tests again whether the
    // writer has finished in the meantime.
    while (s != LogFinished && !state_.compare_exchange_weak(s, LogCancelled)) {
    }
    running_ = 0;
    if (!waitForWriter([this] { return threadEnded_.load() != 0; }, boundMs, "end after the cancel"))
        return false;
    join();
    return true;
}

uint32_t LA_Logger::info(LA_LOG_HEADER *header) const
{
    if (header) {
        std::lock_guard<std::mutex> lock(headerMutex_);
        std::memcpy(header, &header_, sizeof header_);
    }
    // Read after the header lock is released, so the state can be slightly newer than the header
    // copy.
    return state_.load();
}

// ---- data and parts -------------------------------------------------------------------------

void LA_Logger::writeFailed()
{
    // Only the first failure is kept and reported. Clearing running_ below ends the writer's loop,
    // and finish still closes what was recorded.
    if (writeError_)
        return;
    writeError_ = true;
    running_ = 0;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        failure_ = (file_.diskFull() ? "Disk is Full: " : "Write failed: ") + file_.failure();
        text = "Logging stopped. " + failure_ + " (" + tempName_ + ")";
    }
    // Sent after the lock is released, so that info and the name getters do not wait for the
    // message.
    jxusb::hostMessage(text, "Error");
}

// Only what reached the file counts; a failed write stops the run.
bool LA_Logger::appendRaw(const uint8_t *data, size_t length)
{
    if (length == 0)
        return !writeError_;
    if (writeError_ || !file_.isOpen())
        return false;
    // Written without the header lock, so that info does not wait for the disk. A partial write is
    // counted as well: rawLength must match the bytes in the file, because it tells a reader where
    // the split table begins.
    const size_t written = file_.append(data, length);
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        header_.rawLength += written;
    }
    current_.size += written;
    if (written != length) {
        writeFailed();
        return false;
    }
    return true;
}

void LA_Logger::startPart()
{
    std::lock_guard<std::mutex> lock(headerMutex_);
    current_.startTime = nowSeconds();
    current_.endTime = 0;
    current_.size = 0;
    // Offsets count from the start of the raw data, not from the start of the file.
    current_.offset = header_.rawLength;
}

void LA_Logger::closePartIfDue()
{
    // Tested after whole writes, so parts end at or above the limit: with a limit of 1000 and
    // writes of 400 bytes, a part closes at 1200.
    if (current_.size < splitSize_)
        return;
    // Reached with size 0 only when the limit is 0. No empty entry is made then; the part just
    // starts again.
    if (current_.size > 0) {
        current_.endTime = nowSeconds();
        parts_.push_back(current_);
        std::lock_guard<std::mutex> lock(headerMutex_);
        ++header_.splitCount;
    }
    startPart();
}

void LA_Logger::finish()
{
    // The rest that did not reach the limit becomes the last part. splitCount rises together with
    // parts_, so the header and the table agree.
    if (current_.size > 0) {
        current_.endTime = nowSeconds();
        parts_.push_back(current_);
        std::lock_guard<std::mutex> lock(headerMutex_);
        ++header_.splitCount;
    }
    LA_LOG_HEADER copy;
    {
        std::lock_guard<std::mutex> lock(headerMutex_);
        // A run that closed no part at all ends now.
        header_.endTime = !parts_.empty() ? parts_.back().endTime : nowSeconds();
        // Work on the file uses this copy, so the lock is not held during disk writes.
        copy = header_;
    }
    if (file_.isOpen()) {
        // The entries are appended right behind the raw data. The header at the start is replaced
        // after that, and only then does the file get its final name.
        for (const LA_LOG_SPLIT_INFO &p : parts_)
            if (file_.append(&p, sizeof p) != sizeof p) {
                writeFailed();
                break;
            }
        if (!file_.writeAt(0, &copy, sizeof copy))
            writeFailed();
        std::string error;
        if (!file_.closeAs(finalName(), error)) {
            {
                std::lock_guard<std::mutex> lock(headerMutex_);
                failure_ += (failure_.empty() ? "" : "; ") + error;
            }
            jxusb::hostMessage("The logger file could not be put in place: " + error, "Error");
        }
    }
    std::lock_guard<std::mutex> lock(headerMutex_);
    header_.endTime = nowSeconds();
}

void LA_Logger::endThread()
{
    // Overwrites a cancelled state too, so Finished is the last state of a run. It is set before
    // the flag, so whoever the flag wakes already sees it.
    state_ = LogFinished;
    std::lock_guard<std::mutex> lock(waitMutex_);
    threadEnded_ = 1;
    waitCv_.notify_all();
}

// ---- block writer ---------------------------------------------------------------------------

void LA_Logger::blockWriter()
{
    LoggerDevice &dev = *device_;
    threadEnded_ = 0;
    dev.sendMode(dev.modeWord());
    std::memset(status_, 0, sizeof status_);
    startPart();
    lastWriteMs_ = jxusb::nowMs();
    bool firstPass = true;
    uint64_t lastPassMs = 0;
    while (running_.load() && !writeError_) {
        int32_t got = 0;
        {
            // Held over the status pass and the read together, so that other users of the device
            // cannot get between the mode commands and the reads that belong to them.
            std::lock_guard<std::recursive_timed_mutex> lock(dev.mutex());
            const uint64_t now = jxusb::nowMs();
            // A stop request does not wait for the interval; it forces a status pass in the next
            // round.
            if (firstPass || now - lastPassMs > statusIntervalMs || stopRequest_.load()) {
                statusPass();
                lastPassMs = jxusb::nowMs();
                firstPass = false;
            }
            // The status pass may just have ended the run, in which case nothing more is read.
            if (running_.load())
                got = dev.read(data_.data(), static_cast<int32_t>(readSize_));
        }
        if (got > 0) {
            if (!appendRaw(data_.data(), static_cast<size_t>(got)))
                break;
            lastWriteMs_ = jxusb::nowMs();
        }
        closePartIfDue();
    }
    // The file is completed before the device is stopped, so it does not depend on how the device
    // answers the stop.
    finish();
    for (int i = 0; i < 2; ++i) {
        dev.sendStop();
        if (dev.isReal())
            dev.drain();
    }
    endThread();
}

void LA_Logger::statusPass()
{
    LoggerDevice &dev = *device_;
    // Data still waiting is fetched before the switch to status mode. The normal mode is restored
    // at the end, before a stop is handled.
    dev.sendMode(0);
    const int32_t got = dev.read(pass_.data(), static_cast<int32_t>(pass_.size()));
    if (got > 0)
        appendRaw(pass_.data(), static_cast<size_t>(got));
    dev.sendMode(2);
    readStatusBlock();
    dev.sendMode(dev.modeWord());
    // Comes after the status was read, because the stop keeps that status as the point up to which
    // data is expected.
    if (stopRequest_.load())
        stopProcessing();
    const bool stalled = jxusb::nowMs() - lastWriteMs_ > kStallMs;
    // False comes only in the pass after the run was found drained, so the loop reads once more in
    // between.
    if (!updateProgress(stalled))
        running_ = 0;
}

// The device ends what it sends with a status block that starts at an aligned marker word; the
// bytes before the marker are still data.
void LA_Logger::readStatusBlock()
{
    LoggerDevice &dev = *device_;
    uint8_t piece[kStatusSize];
    const uint64_t started = jxusb::nowMs();
    for (int pieces = 0; pieces < kMaxStatusPieces && !writeError_; ++pieces) {
        const int32_t n = dev.readStatusPiece(piece);
        if (n <= 0)
            return;   // nothing comes: this pass has no new status
        int32_t k = -1;
        // Only a full piece is searched; a shorter one is treated as data.
        if (n == static_cast<int32_t>(kStatusSize))
            for (int32_t i = 0; i < 256; ++i)
                if (getU32(piece + 4 * i) == kStatusMarker) {
                    k = 4 * i;
                    break;
                }
        if (k < 0) {
            appendRaw(piece, static_cast<size_t>(std::min<int32_t>(n, kStatusSize)));
            if (jxusb::nowMs() - started > kStatusSearchMs)
                return;
            continue;
        }
        if (k == 0) {
            std::memcpy(status_, piece, kStatusSize);
            return;
        }
        // With the marker at byte 16, the first 16 bytes go to the file and the status takes the
        // rest. The first 16 bytes of the next piece complete it, and what follows those is data
        // again. If that piece is shorter than 16 bytes, the end of the status keeps its old
        // content.
        appendRaw(piece, static_cast<size_t>(k));
        std::memcpy(status_, piece + k, kStatusSize - static_cast<size_t>(k));
        dev.sendMode(dev.modeWord());
        const int32_t m = dev.readStatusPiece(pass_.data());
        if (m > 0) {
            const int32_t rest = std::min(m, k);
            std::memcpy(status_ + (kStatusSize - static_cast<size_t>(k)), pass_.data(), static_cast<size_t>(rest));
            if (m > k)
                appendRaw(pass_.data() + k, static_cast<size_t>(m - k));
        }
        return;
    }
}

void LA_Logger::stopProcessing()
{
    LoggerDevice &dev = *device_;
    // updateProgress takes from this copy the write position that the reading has to reach.
    std::memcpy(finalStatus_, status_, kStatusSize);
    dev.sendMode(0x80);
    // Later passes send the mode word again, so it has to hold the stop value, or they would
    // switch the device back to its old mode.
    dev.setModeWord(0x80);
    for (uint64_t i = 0; i < kMaxDrainPieces && !writeError_; ++i) {
        const int32_t n = dev.read(data_.data(), static_cast<int32_t>(kStatusSize));
        if (n > 0)
            appendRaw(data_.data(), static_cast<size_t>(n));
        // A short piece means that the device has nothing more waiting.
        if (n < static_cast<int32_t>(kStatusSize))
            break;
    }
    // Only a running log ends here. In a memory-full run the move fails, and the log goes on until
    // it is drained.
    if (moveState(LogRunning, LogStopping))
        running_ = 0;
    std::lock_guard<std::mutex> lock(waitMutex_);
    // Clearing the request is what releases the caller waiting in requestStop.
    stopRequest_ = 0;
    waitCv_.notify_all();
}

bool LA_Logger::updateProgress(bool stalled)
{
    const int64_t R = ringSize_;
    const int64_t W = getU16(status_ + 44);
    const int64_t P = getU16(status_ + 46);
    const uint32_t word = getU32(status_ + 48);
    const int64_t Wf = getU16(finalStatus_ + 44);
    bool result = true;
    const uint32_t s = state_.load();
    if (s == LogRunning) {
        if (word & 1u) {
            // The status of this moment fixes the write position that the following passes drain
            // up to.
            if (moveState(LogRunning, LogMemoryFull))
                std::memcpy(finalStatus_, status_, kStatusSize);
        } else {
            std::lock_guard<std::mutex> lock(headerMutex_);
            // Fill level of the ring in percent, across the wrap: W = 1000, P = 65000 and R =
            // 65536 give 1536 bytes, or 2 percent.
            header_.progress = static_cast<uint16_t>(modRing(W - P, R) * 100 / R);
        }
    } else if (s == LogStopping || s == LogMemoryFull) {
        const bool drained = P == W && (word & 2u);
        bool done = true;
        if (!stalled && !drained) {
            // While P is below W, the target is reached once P is at or past it. When W has
            // wrapped and P has not, P counts as past the target only if it is the smaller. P =
            // 65000, W = 200 and Wf = 100 leave 636 bytes.
            const bool reached = P < W ? P >= Wf : P < Wf;
            const int64_t remaining = reached ? 0 : modRing(Wf - P, R);
            std::lock_guard<std::mutex> lock(headerMutex_);
            header_.progress = static_cast<uint16_t>(remaining * 100 / R);
            // Tests the bytes and not the percentage: 636 of 65536 already shows as 0 percent but
            // is not done.
            done = remaining == 0;
        }
        if (done)
            moveState(s, LogDrained);
    } else if (s == LogDrained) {
        result = false;
    }
    std::lock_guard<std::mutex> lock(headerMutex_);
    const uint64_t now = nowSeconds();
    // A clock set back behind the start time gives 0 seconds, and the rate is then 0 instead of a
    // division by zero.
    const uint64_t seconds = now > header_.startTime ? now - header_.startTime : 0;
    header_.averageRate = seconds ? static_cast<uint32_t>(header_.rawLength / seconds) : 0;
    return result;
}

// ---- stream writer --------------------------------------------------------------------------

void LA_Logger::markStreamEnd()
{
    // Sets the same bit that updateProgress takes as memory full, then ends the loop. After a
    // cancel the state stays as it is, because the move expects a running log.
    uint32_t word = getU32(status_ + 48) | 1u;
    std::memcpy(status_ + 48, &word, 4);
    moveState(LogRunning, LogStopping);
    running_ = 0;
}

void LA_Logger::streamWriter()
{
    LoggerDevice &dev = *device_;
    threadEnded_ = 0;
    dev.streamStart();
    startPart();
    // Number of bytes collected in data_ and not yet written. Parts grow only when these are
    // written, so in this mode a part can close only after a flush.
    size_t s = 0;
    while (running_.load() && !writeError_) {
        if (stopRequest_.load()) {
            if (dev.isReal())
                dev.streamStop();
            {
                std::lock_guard<std::mutex> lock(waitMutex_);
                stopRequest_ = 0;
                waitCv_.notify_all();
            }
            // No further chunk is read in this round; what has been collected is written after the
            // loop.
            if (moveState(LogRunning, LogStopping))
                running_ = 0;
        }
        bool added = false;
        bool endByFlags = false;
        {
            std::lock_guard<std::recursive_timed_mutex> lock(dev.mutex());
            if (running_.load()) {
                // Flush before a chunk could overrun the buffer, whatever the chunk lengths.
                if (s + chunkSize_ > data_.size()) {
                    if (!appendRaw(data_.data(), s))
                        break;
                    s = 0;
                }
                const int32_t n = dev.readChunk(data_.data() + s, static_cast<int32_t>(chunkSize_));
                if (n <= 0) {
                    markStreamEnd();
                } else {
                    if (n >= 8) {
                        // The last 8 bytes of a chunk hold two status words. They are only looked
                        // at and stay part of the recorded data.
                        const uint32_t flags = getU32(data_.data() + s + static_cast<size_t>(n) - 8);
                        const uint32_t w = getU32(data_.data() + s + static_cast<size_t>(n) - 4);
                        if (flags & 5u) {
                            markStreamEnd();
                            endByFlags = true;
                        }
                        if ((w & 0x80000000u) && !(flags & 2u))
                            markStreamEnd();
                        std::lock_guard<std::mutex> hl(headerMutex_);
                        // The low 28 bits as a share of the ring: 16777216 in a ring of 67108864
                        // gives 25 percent.
                        header_.progress = static_cast<uint16_t>(static_cast<double>(w & 0x0FFFFFFFu) * 100.0 / ringSize_);
                    }
                    s += static_cast<size_t>(std::min<int32_t>(n, static_cast<int32_t>(chunkSize_)));
                    added = true;
                }
            }
        }
        // A full buffer is written at once, except when the flags ended the stream; the write
        // after the loop then takes it.
        if (added && !endByFlags && s == data_.size()) {
            if (!appendRaw(data_.data(), s))
                break;
            s = 0;
        }
        closePartIfDue();
    }
    // Writes the remainder. After a failed write the buffer still holds the refused bytes, and
    // they must not be tried again.
    if (!writeError_)
        appendRaw(data_.data(), s);
    finish();
    dev.fullStop();
    if (dev.isReal())
        dev.drain();
    endThread();
}

} // namespace acqlink
