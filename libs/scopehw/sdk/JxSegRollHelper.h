// Segmented capture for the scope SDK: a reader on a pool thread takes the acquisitions off the
// instruments into a ring buffer, a writer on another streams them into capture logs
// ("Log_yyyyMMdd.HHmmss_N.bin": acquisitions back to back, U bytes each, device 0's raw block
// first), and Fetch returns any acquisition of the capture by its number from the logs. Every
// log holds exactly E = log limit / U acquisitions but the newest, so that acquisition a lives
// in log a / E at position a mod E.
#pragma once

#include "common/scope/AcqStatusPoll.h"
#include "common/scope/wave/WaveRecords.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class DsoHwCtrl;

namespace scopesdk {
struct SdkContext;
}

class JxSegRollHelper : public QObject
{
public:
    // The ring's size in acquisitions and the largest log; a test lowers them.
    struct Limits
    {
        int64_t ringAcquisitions = 2048;
        int64_t logBytes = int64_t(1) << 30;
    };
    enum Status : int32_t { Ok = 0, WriteFailed = 1, ReadFailed = 2 };
    // While the instruments have nothing to take, the reader reads their status once this often.
    static constexpr int kStatusPollMs = kAcqStatusPollMs;
    // One poll interval: wait on the flags' condition (its lock held) up to ms. The default waits
    // on the condition itself; tests put the interval on a clock of their own.
    using PollWait = std::function<void(std::condition_variable &, std::unique_lock<std::mutex> &, int ms)>;

    // The logs go to `folder`.
    JxSegRollHelper(DsoHwCtrl *ctrl, QString folder);
    ~JxSegRollHelper() override;

    void SetContext(scopesdk::SdkContext *context);
    void SetLimits(const Limits &limits) { limits_ = limits; }
    void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    void SetFolder(const QString &folder) { folder_ = folder; }
    // Set before the first capture.
    void SetPollWait(PollWait wait) { pollWait_ = std::move(wait); }

    // Stops a running capture, deletes the previous capture's logs, and starts the reader and
    // the writer held; false when the acquisition size is 0 or the ring cannot be had.
    bool Prepare();
    // Lets the held workers begin (the instruments are armed).
    void Release();
    // Ends both workers (the writer first writes what the reader left), then frees the ring.
    void Stop();
    // Acquisition `segment` of device d: for each channel of d with data and on in the context,
    // `count` codes at out + count * k. A segment not yet written is waited for up to timeoutMs
    // (negative: while the capture runs); false once the capture has ended without it.
    bool Fetch(int device, int64_t segment, int count, uint16_t *out, int timeoutMs, int32_t *status);

    // The caller's own uses of the controller while the reader may run go under this lock.
    std::mutex &controllerMutex() { return ctrlMutex_; }

    QStringList logs() const;
    int64_t acquisitionSize() const { return U_; }
    int64_t acquisitionsPerLog() const { return U_ > 0 ? limits_.logBytes / U_ : 0; }
    bool running() const;

    // Which log and where in it acquisition a lies: E per log.
    static void Locate(int64_t a, int64_t perLog, int64_t *log, int64_t *position);

private:
    enum Flag : uint32_t { Run = 1u, NearlyFull = 2u, Reading = 0x100u, Writing = 0x200u };

    void reader();
    // The reader's pause when the instruments had nothing whole to take, cut short when the
    // capture is being stopped.
    void waitStatusPoll();
    void writer();
    QString nextLogName(int *number) const;
    void setFlag(uint32_t flag, bool on);
    bool flag(uint32_t flag) const;
    bool available(int64_t log, int64_t position) const;

    DsoHwCtrl *ctrl_;
    scopesdk::SdkContext *context_ = nullptr;
    Limits limits_;
    std::function<QDateTime()> clock_;
    PollWait pollWait_;
    QString folder_;
    QString stamp_;                      // the writer's start, as the log names carry it
    std::mutex ctrlMutex_;               // the controller: the reader's reads, the fetch's decoding
    std::vector<int64_t> deviceBytes_;   // device parameter 10 of each device
    int64_t U_ = 0;                      // bytes of one acquisition over all devices

    // The hold, the flags and the status, with their waits.
    mutable std::mutex flagsMutex_;
    std::condition_variable flagsChanged_;
    bool hold_ = true;
    uint32_t flags_ = 0;
    std::atomic<int32_t> status_{Ok};

    // The ring and what is in it.
    mutable std::mutex ringMutex_;
    std::vector<uint8_t> ring_;
    int64_t writePos_ = 0, readPos_ = 0;
    std::mutex pendingMutex_;
    std::condition_variable pendingChanged_;
    int64_t pending_ = 0;

    // What the writer has written, and the header of the last acquisition read.
    mutable std::mutex logsMutex_;
    std::condition_variable logsChanged_;
    QStringList logs_;
    int64_t inNewestLog_ = 0;            // acquisitions
    int64_t read_ = 0;                   // acquisitions read off the instruments
    bool writerDone_ = false;            // the capture has ended: nothing more comes
    WAVE_DATA header_;
};
