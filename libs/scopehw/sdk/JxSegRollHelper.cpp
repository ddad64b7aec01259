/*
 * Carries a segmented capture from the instruments to disk and back. reader() copies whole
 * acquisitions into ring_, writer() drains them into log files, and Fetch() picks one by number,
 * decodes it and copies out its codes. The workers meet through pending_, the bytes waiting in the
 * ring: the reader raises it after copying in, the writer lowers it after a successful write. The
 * writer and Fetch() meet through logs_ and inNewestLog_ under logsMutex_. A capture runs
 * Prepare(), Release(), Fetch(); Stop() frees the ring but keeps the logs, which last until the
 * next Prepare() or destruction.
 */
#include "libs/scopehw/sdk/JxSegRollHelper.h"

#include "common/scope/wave/WaveBase.h"
#include "libs/scopehw/scopehw.h"
#include "libs/scopehw/sdk/SdkState.h"

#include <QFile>
#include <QFileInfo>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

using namespace std::chrono_literals;

namespace {

// The largest block one read of a segmented image brings, per device.
constexpr int64_t kLargestRead = 0x200000;

} // namespace

JxSegRollHelper::JxSegRollHelper(DsoHwCtrl *ctrl, QString folder)
    : ctrl_(ctrl), clock_([] { return QDateTime::currentDateTime(); }), folder_(std::move(folder))
{
}

JxSegRollHelper::~JxSegRollHelper()
{
    // Both workers use this object, and the writer may still be adding names to logs_, so they
    // must have ended before the list is walked without its lock.
    Stop();
    for (const QString &name : logs_)
        QFile::remove(name);
}

void JxSegRollHelper::SetContext(scopesdk::SdkContext *context)
{
    // A null context leaves the earlier one in place. Only the pointer is kept, so the context
    // must outlive the captures and fetches that use it.
    if (context)
        context_ = context;
}

void JxSegRollHelper::setFlag(uint32_t f, bool on)
{
    // Notified under the lock: once a worker clears its bit, Stop (and the destructor after it)
    // may go on, so the worker must not touch the helper after the lock is released.
    std::lock_guard<std::mutex> lock(flagsMutex_);
    flags_ = on ? flags_ | f : flags_ & ~f;
    flagsChanged_.notify_all();
}

// With several bits in f one set bit is enough, which running() relies on.
bool JxSegRollHelper::flag(uint32_t f) const
{
    std::lock_guard<std::mutex> lock(flagsMutex_);
    return flags_ & f;
}

bool JxSegRollHelper::running() const
{
    return flag(Reading | Writing);
}

// With 1000 acquisitions per log, acquisition 2500 lies in log 2 at position 500.
void JxSegRollHelper::Locate(int64_t a, int64_t perLog, int64_t *log, int64_t *position)
{
    *log = perLog > 0 ? a / perLog : 0;
    *position = perLog > 0 ? a % perLog : a;
}

bool JxSegRollHelper::Prepare()
{
    // The old workers must be gone first, because deviceBytes_, U_ and the ring's size are read by
    // them without a lock.
    Stop();
    {
        std::lock_guard<std::mutex> lock(logsMutex_);
        for (const QString &name : logs_)
            QFile::remove(name);
        logs_.clear();
        inNewestLog_ = 0;
        read_ = 0;
        writerDone_ = false;
        header_ = WAVE_DATA();
    }
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        pending_ = 0;
    }
    status_ = Ok;
    deviceBytes_.clear();
    U_ = 0;
    // Without a context there are no devices, U_ stays 0 and the call fails below.
    const int devices = context_ ? context_->deviceCount : 0;
    for (int d = 0; d < devices; ++d) {
        int64_t bytes = 0;
        if (!ctrl_->GetDeviceParam(d, DsoHwQuery::kSegmentBytes, &bytes) || bytes <= 0)
            return false;
        deviceBytes_.push_back(bytes);
        U_ += bytes;
    }
    if (U_ <= 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(ringMutex_);
        writePos_ = readPos_ = 0;
        // Room for the ring's acquisitions, and at least for the largest read and one more.
        const int64_t perRead = std::max<int64_t>(1, kLargestRead / (U_ / devices)) * U_;
        // For two devices of 512 KiB each, U_ is 1 MiB and a read brings up to 4 acquisitions, so
        // the ring needs at least 4 + 1 = 5 MiB; the default 2048 acquisitions ask for 2 GiB and
        // win.
        const int64_t size = std::max(limits_.ringAcquisitions * U_, perRead + U_);
        try {
            ring_.assign(size_t(size), 0);
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    {
        // The workers' bits are set here, before they start, so that a Stop that comes before
        // they run still waits for them.
        std::lock_guard<std::mutex> lock(flagsMutex_);
        // Both workers block on this until Release() or Stop() clears it, so the reader does not
        // query the instruments before they are armed.
        hold_ = true;
        // Assigning the whole word also drops a NearlyFull left by the previous capture.
        flags_ = Run | Reading | Writing;
    }
    QThreadPool::globalInstance()->start(QRunnable::create([this] { reader(); }));
    QThreadPool::globalInstance()->start(QRunnable::create([this] { writer(); }));
    return true;
}

void JxSegRollHelper::Release()
{
    {
        std::lock_guard<std::mutex> lock(flagsMutex_);
        hold_ = false;
    }
    flagsChanged_.notify_all();
}

void JxSegRollHelper::Stop()
{
    std::unique_lock<std::mutex> lock(flagsMutex_);
    // The hold and Run go down under one lock, so a reader still held wakes to find Run clear and
    // takes nothing.
    hold_ = false;
    while (flags_ & (Reading | Writing)) {
        flags_ &= ~Run;
        flagsChanged_.notify_all();
        pendingChanged_.notify_all();
        // The wait gives up flagsMutex_, which the workers need to clear their bits.
        flagsChanged_.wait_for(lock, 100ms);
    }
    lock.unlock();
    std::lock_guard<std::mutex> ring(ringMutex_);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(ring_);
}

void JxSegRollHelper::reader()
{
    {
        std::unique_lock<std::mutex> lock(flagsMutex_);
        flagsChanged_.wait(lock, [this] { return !hold_; });
    }
    const int64_t ringSize = int64_t(ring_.size());
    const int64_t target = context_ && context_->segmentCount > 1 ? context_->segmentCount : 1;
    const int devices = int(deviceBytes_.size());
    int64_t count = 0;
    bool idle = false;   // the last look found nothing whole to take
    while (flag(Run) && count < target) {
        // The pause is taken here, outside ctrlMutex_, so that Fetch() and users of
        // controllerMutex() can reach the controller between polls.
        if (idle) {
            idle = false;
            waitStatusPoll();
            continue;
        }
        {
            std::unique_lock<std::mutex> lock(pendingMutex_);
            // Above nine tenths full the reader leaves the instruments alone and lets the writer
            // catch up. The lock is dropped before setFlag(), so flagsMutex_ is not taken inside
            // pendingMutex_.
            if (double(pending_) > 0.9 * double(ringSize)) {
                lock.unlock();
                setFlag(NearlyFull, true);
                std::unique_lock<std::mutex> again(pendingMutex_);
                pendingChanged_.wait_for(again, 1ms);
                continue;
            }
        }
        setFlag(NearlyFull, false);
        const WAVE_DATA *w = nullptr;
        int64_t k = 0;
        {
            std::lock_guard<std::mutex> lock(ctrlMutex_);
            if (ctrl_->GetAcqStatus() != 4) {
                idle = true;
                continue;
            }
            // The waveform is read and copied out within one hold of ctrlMutex_, so no other user
            // of that lock comes in between.
            w = ctrl_->ReadWaveform(1);
            if (!w || w->buffers.size() < devices || w->bufferSizes.size() < devices) {
                idle = true;
                continue;
            }
            // The acquisitions this read brought: what every device delivered whole.
            k = target - count;
            // With 3 acquisitions still wanted and two devices delivering 5 and 2 whole blocks, k
            // becomes 2. A missing buffer makes it 0, which counts as nothing to take.
            for (int d = 0; d < devices; ++d)
                k = std::min(k, w->buffers[d] ? w->bufferSizes[d] / deviceBytes_[size_t(d)] : 0);
            if (k <= 0) {
                idle = true;
                continue;
            }
            // Room for them: the writer frees it (or the capture is being stopped).
            std::unique_lock<std::mutex> lock2(pendingMutex_);
            // ctrlMutex_ stays held during this wait, so the writer must not need it to free room,
            // or both would hang.
            while (pending_ + k * U_ > ringSize && flag(Run))
                pendingChanged_.wait_for(lock2, 1ms);
            if (pending_ + k * U_ > ringSize)
                break;
            lock2.unlock();
            {
                std::lock_guard<std::mutex> ring(ringMutex_);
                // Acquisition by acquisition, device by device: Fetch() computes its file offset
                // from this order.
                for (int64_t j = 0; j < k; ++j)
                    for (int d = 0; d < devices; ++d) {
                        const int64_t n = deviceBytes_[size_t(d)];
                        const uint8_t *from = w->buffers[d]->data() + j * n;
                        // In a ring of 100 bytes with writePos_ at 90, a 30-byte block puts 10
                        // bytes at the end and 20 at the start, leaving writePos_ at 20. Without a
                        // wrap the second copy has length 0.
                        const int64_t first = std::min(n, ringSize - writePos_);
                        std::memcpy(ring_.data() + writePos_, from, size_t(first));
                        std::memcpy(ring_.data(), from + first, size_t(n - first));
                        writePos_ = (writePos_ + n) % ringSize;
                    }
            }
            std::lock_guard<std::mutex> logs(logsMutex_);
            // Stored before pending_ is raised, so a header is in place by the time the writer can
            // list these acquisitions. Fetch() combines it with sample bytes from the logs.
            header_ = *w;
            header_.buffers.clear();
            count += k;
            read_ = count;
        }
        {
            std::lock_guard<std::mutex> lock(pendingMutex_);
            // Raised only once the bytes are in the ring, since the writer takes whatever this
            // count covers.
            pending_ += k * U_;
        }
        pendingChanged_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(ctrlMutex_);
        ctrl_->Stop();
    }
    pendingChanged_.notify_all();
    setFlag(Reading, false); // the reader's last touch of the helper
}

void JxSegRollHelper::waitStatusPoll()
{
    std::unique_lock<std::mutex> lock(flagsMutex_);
    const auto stopping = [this] { return !(flags_ & Run); };
    // Tested before waiting because pollWait_ is not given the condition.
    if (stopping())
        return;
    if (pollWait_)
        pollWait_(flagsChanged_, lock, kStatusPollMs);
    else
        flagsChanged_.wait_for(lock, std::chrono::milliseconds(kStatusPollMs), stopping);
}

QString JxSegRollHelper::nextLogName(int *number) const
{
    // Names already taken are skipped, so an existing file is not appended to. If 1 and 2 exist,
    // *number ends at 3 and the writer counts on from there.
    for (;; ++*number) {
        const QString name = folder_ + QStringLiteral("/Log_%1_%2.bin").arg(stamp_).arg(*number);
        if (!QFileInfo::exists(name))
            return name;
    }
}

void JxSegRollHelper::writer()
{
    {
        std::unique_lock<std::mutex> lock(flagsMutex_);
        flagsChanged_.wait(lock, [this] { return !hold_; });
    }
    stamp_ = clock_().toString(QStringLiteral("yyyyMMdd.HHmmss"));
    int number = 1;
    QString name = nextLogName(&number);
    const int64_t E = std::max<int64_t>(acquisitionsPerLog(), 1);
    const int64_t ringSize = int64_t(ring_.size());
    int64_t inLog = 0;
    bool listed = false;
    int failures = 0;
    for (;;) {
        // Read before pending_: in the other order the reader could add its last batch and finish
        // in between, and the writer would leave with data still in the ring.
        const bool readerDone = !flag(Reading);
        int64_t pending;
        {
            std::unique_lock<std::mutex> lock(pendingMutex_);
            if (pending_ < U_ && !readerDone)
                pendingChanged_.wait_for(lock, 5ms);
            pending = pending_;
        }
        // Everything the reader left is written before the writer ends.
        if (pending < U_) {
            if (readerDone)
                break;
            continue;
        }
        // The next log is begun only when there is data for it, so a capture that ends exactly at
        // a log's end adds no empty one.
        if (inLog == E) {
            ++number;
            name = nextLogName(&number);
            inLog = 0;
            listed = false;
        }
        // A log takes exactly E acquisitions, as the fetch counts them.
        const int64_t k = std::min(pending / U_, E - inLog);
        // With E = 1024, 1000 already in the log and 50 pending, k is 24; the other 26 go to the
        // next log on the following pass.
        const int64_t bytes = k * U_;
        QFile log(name);
        bool ok = log.open(QIODevice::WriteOnly | QIODevice::Append);
        if (ok) {
            const qint64 before = log.size();
            {
                std::lock_guard<std::mutex> ring(ringMutex_);
                const int64_t first = std::min(bytes, ringSize - readPos_);
                ok = log.write(reinterpret_cast<const char *>(ring_.data() + readPos_), first) == first
                     && log.write(reinterpret_cast<const char *>(ring_.data()), bytes - first) == bytes - first
                     && log.flush();
                // After a failure readPos_ and pending_ stay as they were, so the next try writes
                // the same bytes again.
                if (ok)
                    readPos_ = (readPos_ + bytes) % ringSize;
            }
            if (!ok)
                log.resize(before);   // nothing half-written stays behind
            log.close();
        }
        if (!ok) {
            // Only failures in a row count, as a good write resets the number. Clearing Run then
            // also releases a reader waiting for room.
            if (++failures >= 4) {
                status_ = WriteFailed;
                setFlag(Run, false);
                break;
            }
            std::unique_lock<std::mutex> lock(pendingMutex_);
            pendingChanged_.wait_for(lock, 5ms);
            continue;
        }
        failures = 0;
        {
            std::lock_guard<std::mutex> lock(pendingMutex_);
            pending_ -= bytes;
        }
        pendingChanged_.notify_all();
        inLog += k;
        {
            std::lock_guard<std::mutex> lock(logsMutex_);
            // A log is listed after its first successful write, together with the reset of
            // inNewestLog_, so Fetch() cannot pair a new name with the old log's count.
            if (!listed) {
                logs_ << name;
                inNewestLog_ = 0;
                listed = true;
            }
            inNewestLog_ += k;
        }
        logsChanged_.notify_all();
    }
    // Only a writer that gave up leaves anything behind.
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        std::lock_guard<std::mutex> ring(ringMutex_);
        if (ringSize > 0)
            readPos_ = (readPos_ + pending_) % ringSize;
        pending_ = 0;
    }
    {
        std::lock_guard<std::mutex> lock(logsMutex_);
        // Set under the lock Fetch() holds while testing it, so the notification cannot slip
        // between its test and its wait.
        writerDone_ = true;
    }
    logsChanged_.notify_all();
    setFlag(Writing, false);
}

QStringList JxSegRollHelper::logs() const
{
    std::lock_guard<std::mutex> lock(logsMutex_);
    return logs_;
}

// The caller holds logsMutex_. With three logs listed, any position in logs 0 and 1 counts as
// written, while log 2 reaches only up to inNewestLog_.
bool JxSegRollHelper::available(int64_t log, int64_t position) const
{
    const int64_t n = logs_.size();
    return log < n && (log < n - 1 || position < inNewestLog_);
}

bool JxSegRollHelper::Fetch(int device, int64_t segment, int count, uint16_t *out, int timeoutMs, int32_t *status)
{
    *status = status_;
    // A write or read failure sticks: later fetches are refused until Prepare() resets the status.
    if (*status > 0)
        return false;
    if (device < 0 || size_t(device) >= deviceBytes_.size() || segment < 0 || count < 0)
        return false;
    int64_t log = 0, position = 0;
    Locate(segment, acquisitionsPerLog(), &log, &position);
    // A timeout of 0 gives a single look. A negative one also yields 0 here, but the loop then
    // ignores the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    QString name;
    WAVE_DATA w;
    {
        std::unique_lock<std::mutex> lock(logsMutex_);
        while (!available(log, position)) {
            // A segment the ended capture did not write will never come; a writer that gave up
            // says so.
            if (writerDone_ || (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline)) {
                *status = status_;
                return false;
            }
            if (timeoutMs >= 0)
                logsChanged_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + 5s));
            else
                logsChanged_.wait_for(lock, 5s);
        }
        // Name and header are copied out so that the file is read without blocking the writer,
        // which may go on appending behind the bytes wanted here.
        name = logs_[int(log)];
        w = header_;
    }
    QFile file(name);
    // With device blocks of 300 and 200 bytes, position 3 of device 1 starts at 3 * 500 + 300 =
    // 1800.
    int64_t at = position * U_;
    for (int d = 0; d < device; ++d)
        at += deviceBytes_[size_t(d)];
    const int64_t bytes = deviceBytes_[size_t(device)];
    WaveBuffer buffer = MakeWaveBuffer(bytes);
    if (!buffer || !file.open(QIODevice::ReadOnly) || !file.seek(at)
        || file.read(reinterpret_cast<char *>(buffer->data()), bytes) != bytes) {
        status_ = ReadFailed;
        *status = ReadFailed;
        return false;
    }
    const int devices = int(deviceBytes_.size());
    w.buffers.clear();
    w.bufferSizes.clear();
    // The other devices get empty entries so that the block keeps its own device's index.
    for (int d = 0; d < devices; ++d) {
        w.buffers.append(d == device ? buffer : WaveBuffer());
        w.bufferSizes.append(d == device ? bytes : 0);
    }
    {
        std::lock_guard<std::mutex> lock(ctrlMutex_);
        ctrl_->SetDeviceParam(device, DsoHwParam::kDecodeFrameTrailer, &w);
    }
    for (int k = 0; k < 4; ++k) {
        // For device 1, k = 2 is global channel 6, and its codes start at out + 2 * count. The
        // block of a skipped channel is left untouched.
        const int ch = 4 * device + k;
        const bool on = context_ && ch < scopesdk::kMaxChannels && !(context_->flags[size_t(ch)] & scopesdk::kChannelOff);
        if (!on || ch >= w.analogCodes.size() || w.analogCodes[ch] == 0)
            continue;
        uint16_t *to = out + int64_t(count) * k;
        // Zeros remain wherever the record is shorter than count, or throughout when no view could
        // be created.
        std::fill(to, to + count, uint16_t(0));
        std::unique_ptr<WaveBase> view(w.CreateWave(ch));
        const int n = view ? std::min(count, view->GetLength()) : 0;
        for (int j = 0; j < n; ++j)
            to[j] = uint16_t(view->GetSample(j));
    }
    return true;
}
