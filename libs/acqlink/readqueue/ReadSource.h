// What the reader and queue threads ask of the device they read: the transfers, the command-3
// requests and the stop/run steps of the slot's device object. The threads see the device only
// through this interface, so they run against a device object or a test script alike.
#pragma once

#include <cstdint>
#include <mutex>

namespace acqlink {

class ReadSource
{
public:
    virtual ~ReadSource() = default;

    // Held by the reader for its whole loop and by the queue thread around each block read.
    virtual std::recursive_timed_mutex &mutex() = 0;
    virtual int32_t family() const = 0;
    virtual bool isDemo() const = 0;
    virtual bool laMode() const = 0;             // family 4 or 9 running a logic-analyser mode
    virtual uint32_t protocolId() const = 0;
    virtual uint32_t modelId() const = 0;
    virtual uint64_t sampleRate() const = 0;

    // Selects the device's entry and sets its bulk-IN time-out.
    virtual void prepare(uint32_t readTimeoutMs) = 0;
    // Re-evaluates the device's presence; the result.
    virtual bool refreshPresent() = 0;
    // The link check: 0 usable, -5 missing, -4 gone or replaced.
    virtual int32_t linkCheck() = 0;

    // One device read of `length` bytes (packets until a short one); the bytes read.
    virtual int32_t read(uint8_t *buffer, int32_t length) = 0;
    // One bulk-IN transfer of at most `length` bytes; 0 for a demo device or no data.
    virtual int32_t receiveDirect(uint8_t *buffer, int32_t length) = 0;

    virtual uint16_t modeWord() const = 0;
    virtual void setModeWord(uint16_t word) = 0;
    virtual bool ddrCapture() const = 0;
    // Command 3 carrying `mode` plus the DDR bit when DDR capture is set; the stored word stays.
    // Sent whatever the stopped flag says (the read thread's tail follows its own stop): the
    // queue keeps its own requests from going out after a stop.
    virtual bool sendMode(uint16_t mode) = 0;
    // The capture started as paRun starts it.
    virtual bool run() = 0;
    // The capture stopped as paStop stops it (the caller holds the mutex or not: it is recursive).
    virtual bool stop() = 0;
    // The stream start of an LA-mode family-4 device.
    virtual bool streamStart() = 0;
    // Set by paStop: the queue fetches nothing while it is set.
    virtual bool stopped() const = 0;
    virtual void clearStopped() = 0;
    // Cuts a pending bulk-IN read short (callable from any thread, without the mutex).
    virtual void wake() = 0;
    // Bytes per transfer block of the device (the queue's block size).
    virtual void setTransferBlockSize(int32_t bytes) = 0;
    // The device's last trigger-information block.
    virtual void setTrigInfo(const uint8_t *block1024) = 0;
};

} // namespace acqlink
