// The stream-to-disk logger of one device slot (or the library's reader object): the file being
// written under its temporary name, the live header, the parts, the device status blocks, and the
// writer thread that feeds the file from a LoggerDevice.
#pragma once

#include "libs/acqlink/logger/LA_LogFile.h"
#include "libs/acqlink/logger/LA_LogFormat.h"
#include "libs/acqlink/logger/LoggerDevice.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace acqlink {

enum LA_LogState : uint32_t {
    LogCreated = 0,      // not started
    LogRunning = 1,      // logging
    LogStopping = 2,     // stopped by request or by the end of the stream; finishing
    LogCancelled = 3,    // cancelled; finishing
    LogFinished = 4,     // file complete under its final name, thread gone
    LogDrained = 5,      // device memory drained; the next status pass ends the loop
    LogMemoryFull = 6,   // device memory full, reading the remaining data
};

class LA_Logger
{
public:
    static constexpr uint32_t kBufferSize = 4194304;   // data and pass buffers
    static constexpr uint32_t kChunkSize = 32768;      // stream chunk
    static constexpr uint32_t kStatusSize = 1024;
    static constexpr uint32_t kStatusMarker = 0x96946217u;

    explicit LA_Logger(uint32_t ringSize = 0x10000);
    // Cancels a running writer and waits for it: past the bound with a host message, and then
    // on, since the writer uses this object and its device until it ends. Owners that can keep
    // the object call shutdown() first.
    ~LA_Logger();
    LA_Logger(const LA_Logger &) = delete;
    LA_Logger &operator=(const LA_Logger &) = delete;

    // Creates the file under its temporary name and starts the writer. False (and no thread)
    // when the arguments are unusable or the file cannot be created.
    bool start(std::unique_ptr<LoggerDevice> device, const char *directory, const uint8_t *userParam,
               int32_t userParamLength, char *nameBuffer, int32_t nameBufferSize, uint64_t splitSize);
    // How long the caller's thread waits for the writer. What holds a writer that long is a
    // device read that does not return (each real read has its own time-out) or a disk that
    // does not take the file; the wait then gives up with a host message rather than hang.
    static constexpr uint32_t kWaitBoundMs = 30000;

    // laLogStop: false outside state 1; waits for the writer unless the device streams. False
    // also when the writer has not taken the request within the bound (it stays asked for).
    bool requestStop(uint32_t boundMs = kWaitBoundMs);
    // laLogCancel: false when no writer runs; else state 3 and wait for the thread (false when
    // it has not ended within the bound: it ends once its device read returns).
    bool cancel(uint32_t boundMs = kWaitBoundMs);
    // Waits until the writer thread has ended (state 4), without asking it to; false when it
    // has not ended within the bound.
    bool waitFinished(uint32_t boundMs = kWaitBoundMs);
    // Cancels a writer that still runs and waits for it, whatever the state; false when it has
    // not ended within the bound.
    bool shutdown(uint32_t boundMs = kWaitBoundMs);
    // Copies the live header; returns the state.
    uint32_t info(LA_LOG_HEADER *header) const;
    uint32_t state() const { return state_.load(); }

    uint32_t ringSize() const { return ringSize_; }
    std::string tempName() const;
    std::string finalName() const;
    // The directory text of the last start (empty before one).
    std::string directory() const;
    // Why the writer stopped early (a failed write) or why its file could not be put in place
    // under the final name; empty when neither happened.
    std::string failure() const;

    // The library's reader object keeps its split base size here.
    int32_t splitBaseSize = -1;

    // Status interval in milliseconds (2000 when created).
    uint32_t statusIntervalMs = 2000;

private:
    void blockWriter();
    void streamWriter();
    void statusPass();
    void readStatusBlock();
    void stopProcessing();
    bool updateProgress(bool stalled);
    bool appendRaw(const uint8_t *data, size_t length);
    void startPart();
    void closePartIfDue();
    void finish();
    void endThread();
    void markStreamEnd();
    bool moveState(uint32_t from, uint32_t to);
    bool makeNames(const std::string &directory);
    // Waits on the writer until `done` holds or the bound passes; a host message then.
    template <typename Done>
    bool waitForWriter(Done done, uint32_t boundMs, const char *what);
    void join();
    void writeFailed();

    std::unique_ptr<LoggerDevice> device_;
    uint8_t status_[kStatusSize] = {};
    uint8_t finalStatus_[kStatusSize] = {};
    std::vector<uint8_t> data_;
    std::vector<uint8_t> pass_;
    uint32_t readSize_ = kBufferSize;
    uint32_t chunkSize_ = kChunkSize;

    std::atomic<uint8_t> stopRequest_{0};
    std::atomic<uint32_t> state_{LogCreated};
    std::atomic<uint8_t> running_{0};
    std::atomic<uint8_t> threadEnded_{1};

    LA_LogFile file_;
    std::string directory_, basePath_, tempName_, finalName_;
    mutable std::mutex headerMutex_;   // the live header, names and failure text
    LA_LOG_HEADER header_;
    uint64_t splitSize_ = 0;
    std::vector<LA_LOG_SPLIT_INFO> parts_;
    LA_LOG_SPLIT_INFO current_ = {};
    uint32_t ringSize_;
    uint64_t lastWriteMs_ = 0;
    bool writeError_ = false;
    std::string failure_;

    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    std::thread thread_;
};

// Units of the device memory ring for a model's memory value; false when the value is 0 (the
// halving would never end).
bool loggerRingSize(int32_t family, uint32_t memory, bool laModeFamily4, uint32_t &ring);

} // namespace acqlink
