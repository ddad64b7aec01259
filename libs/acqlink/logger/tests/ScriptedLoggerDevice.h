// A device for the logger's writers that hands out scripted reads, status pieces and stream
// chunks, and records what it was asked.
#pragma once

#include "libs/acqlink/logger/LoggerDevice.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class ScriptedLoggerDevice : public acqlink::LoggerDevice
{
public:
    using Bytes = std::vector<uint8_t>;

    std::recursive_timed_mutex &mutex() override { return mutex_; }
    bool isReal() const override { return real; }
    bool laMode() const override { return la; }
    uint32_t protocolId() const override { return protocol; }
    uint32_t modelId() const override { return model; }
    uint16_t modeWord() const override { return word; }
    void setModeWord(uint16_t w) override { word = w; }
    bool sendMode(uint16_t mode) override
    {
        std::lock_guard<std::mutex> l(m_);
        modes.push_back(mode);
        return true;
    }
    bool sendStop() override
    {
        std::lock_guard<std::mutex> l(m_);
        ++stops;
        return true;
    }
    int32_t read(uint8_t *buffer, int32_t length) override
    {
        if (onRead)
            onRead();
        return take(reads, buffer, length);
    }
    int32_t readStatusPiece(uint8_t *buffer) override
    {
        if (onStatus)
            onStatus();
        {
            std::lock_guard<std::mutex> l(m_);
            ++statusReads;
        }
        // A device that keeps reporting the same state answers its last piece at every read.
        return take(status, buffer, 1024, repeatStatus);
    }
    void drain() override { ++drains; }
    bool streamStart() override { return ++streamStarts > 0; }
    int32_t readChunk(uint8_t *buffer, int32_t length) override
    {
        if (onChunk)
            onChunk();
        return take(chunks, buffer, length);
    }
    void streamStop() override { ++streamStops; }
    void fullStop() override { ++fullStops; }

    // Blocks until every scripted read and chunk has been handed out.
    void waitDrained()
    {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return reads.empty() && chunks.empty(); });
    }

    // The status reads so far, read under the device's lock (the writer counts them).
    int StatusReads()
    {
        std::lock_guard<std::mutex> l(m_);
        return statusReads;
    }

    // True once every scripted read and chunk has been handed out.
    bool drained()
    {
        std::lock_guard<std::mutex> l(m_);
        return reads.empty() && chunks.empty();
    }

    bool real = false;
    bool la = false;
    uint32_t protocol = 300;
    uint32_t model = 200;
    uint16_t word = 0;
    std::deque<Bytes> reads, status, chunks;
    // The last scripted status piece is answered again and again instead of running out.
    bool repeatStatus = false;
    std::function<void()> onRead, onStatus, onChunk;
    std::vector<uint16_t> modes;
    int stops = 0, statusReads = 0, drains = 0, streamStarts = 0, streamStops = 0, fullStops = 0;

private:
    int32_t take(std::deque<Bytes> &q, uint8_t *buffer, int32_t length, bool keepLast = false)
    {
        std::lock_guard<std::mutex> l(m_);
        if (q.empty())
            return 0;
        const bool keep = keepLast && q.size() == 1;
        Bytes b = keep ? q.front() : std::move(q.front());
        if (!keep)
            q.pop_front();
        const size_t n = std::min(b.size(), static_cast<size_t>(length));
        std::memcpy(buffer, b.data(), n);
        if (reads.empty() && chunks.empty())
            cv_.notify_all();
        return static_cast<int32_t>(n);
    }

    std::recursive_timed_mutex mutex_;
    std::mutex m_;
    std::condition_variable cv_;
};
