// A device for the reader and queue threads that hands out the blocks a test scripted, records
// the mode words sent, and tells the test when it has run out.
#pragma once

#include "libs/acqlink/readqueue/ReadSource.h"

#include "platform/usb/UsbClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class ScriptedReadSource : public acqlink::ReadSource
{
public:
    std::recursive_timed_mutex &mutex() override
    {
        if (beforeDevice)
            beforeDevice();
        return deviceMutex;
    }
    int32_t family() const override { return familyId; }
    bool isDemo() const override { return false; }
    bool laMode() const override { return la; }
    uint32_t protocolId() const override { return protocol; }
    uint32_t modelId() const override { return model; }
    uint64_t sampleRate() const override { return rate; }
    void prepare(uint32_t) override {}
    bool refreshPresent() override { return true; }
    int32_t linkCheck() override { return link.load(); }
    int32_t read(uint8_t *buffer, int32_t length) override
    {
        if (clock)
            clock->sleepMs(msPerRead);
        if (duringRead)
            duringRead();
        return take(buffer, length);
    }
    int32_t receiveDirect(uint8_t *buffer, int32_t length) override { return take(buffer, length); }
    uint16_t modeWord() const override { return storedMode; }
    void setModeWord(uint16_t word) override { storedMode = word; }
    bool ddrCapture() const override { return false; }
    bool sendMode(uint16_t mode) override
    {
        std::lock_guard<std::mutex> lock(m);
        modes.push_back(mode);
        commands.push_back(mode);
        return true;
    }
    bool run() override { ++runs; return true; }
    // As paStop: the flag first, then (with stopTakesDevice) the stop command under the device.
    bool stop() override
    {
        stoppedFlag = true;
        std::unique_lock<std::recursive_timed_mutex> device(deviceMutex, std::defer_lock);
        if (stopTakesDevice)
            device.lock();
        {
            std::lock_guard<std::mutex> lock(m);
            commands.push_back(kStopCommand);
            ++stops;
        }
        cv.notify_all();
        return true;
    }
    bool streamStart() override { return true; }
    bool stopped() const override { return stoppedFlag.load(); }
    void clearStopped() override { stoppedFlag = false; }
    void wake() override
    {
        {
            std::lock_guard<std::mutex> lock(m);
            woken = true;
        }
        cv.notify_all();
    }
    void setTransferBlockSize(int32_t bytes) override { transferBlockSize = bytes; }
    void setTrigInfo(const uint8_t *block) override
    {
        std::lock_guard<std::mutex> lock(m);
        trigInfo.assign(block, block + 1024);
    }

    void push(std::vector<uint8_t> block)
    {
        {
            std::lock_guard<std::mutex> lock(m);
            blocks.push_back(std::move(block));
        }
        cv.notify_all();
    }
    // Waits (bounded) until every scripted block was read.
    bool waitDrained(std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, bound, [this] { return blocks.empty() && emptyReads > 0; });
    }
    std::vector<uint16_t> sentModes()
    {
        std::lock_guard<std::mutex> lock(m);
        return modes;
    }
    // The mode words and stops in the order the device got them (a stop as kStopCommand).
    static constexpr int kStopCommand = -1;
    std::vector<int> sentCommands()
    {
        std::lock_guard<std::mutex> lock(m);
        return commands;
    }
    // Waits (bounded) until a stop has gone out.
    bool waitStopped(std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, bound, [this] { return stops.load() > 0; });
    }

    std::recursive_timed_mutex deviceMutex;
    jxusb::Clock *clock = nullptr;     // advanced by msPerRead on every read
    std::function<void()> duringRead;  // runs in the reading thread inside every read
    std::function<void()> beforeDevice; // runs in the calling thread before it takes the device
    bool stopTakesDevice = false;       // the stop waits for the device, as the real one does
    uint32_t msPerRead = 0;
    int32_t familyId = 3;
    bool la = false;
    uint32_t protocol = 0;
    uint32_t model = 313;
    uint64_t rate = 100000000;
    uint16_t storedMode = 0;
    bool blockWhenEmpty = false;      // an empty read waits for a block or a wake
    std::atomic<int32_t> link{0};
    std::atomic<int> runs{0};
    std::atomic<int> stops{0};
    std::atomic<bool> stoppedFlag{false};
    int32_t transferBlockSize = 0;
    std::vector<uint8_t> trigInfo;
    int emptyReads = 0;
    bool woken = false;

private:
    int32_t take(uint8_t *buffer, int32_t length)
    {
        std::unique_lock<std::mutex> lock(m);
        if (blocks.empty() && blockWhenEmpty) {
            cv.wait_for(lock, std::chrono::seconds(10), [this] { return !blocks.empty() || woken; });
            woken = false;
        }
        if (blocks.empty()) {
            ++emptyReads;
            lock.unlock();
            cv.notify_all();
            return 0;
        }
        std::vector<uint8_t> &b = blocks.front();
        const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(b.size()));
        if (n > 0) // an empty scripted block has no bytes to point at
            std::memcpy(buffer, b.data(), static_cast<size_t>(n));
        if (n < static_cast<int32_t>(b.size()))
            b.erase(b.begin(), b.begin() + n);
        else
            blocks.pop_front();
        return n;
    }

    std::mutex m;
    std::condition_variable cv;
    std::deque<std::vector<uint8_t>> blocks;
    std::vector<uint16_t> modes;
    std::vector<int> commands;
};

// Little-endian bytes of a run of words.
inline std::vector<uint8_t> bytesOf(const std::vector<uint32_t> &words)
{
    std::vector<uint8_t> b(words.size() * 4);
    std::memcpy(b.data(), words.data(), b.size());
    return b;
}
