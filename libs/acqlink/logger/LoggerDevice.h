// What the logger's writer threads ask of the device they log: the writers are fed through this
// interface only, so they run against a device object, a simulated source or a test script alike.
#pragma once

#include <cstdint>
#include <mutex>

namespace acqlink {

class LoggerDevice
{
public:
    virtual ~LoggerDevice() = default;

    // Held around each status pass and device read.
    virtual std::recursive_timed_mutex &mutex() = 0;
    virtual bool isReal() const = 0;
    // LA-mode devices stream; the others are read in blocks with status passes.
    virtual bool laMode() const = 0;
    virtual uint32_t protocolId() const = 0;
    virtual uint32_t modelId() const = 0;

    // Before the file is created: select the device's entry, long bulk-IN time-out.
    virtual void prepare() {}

    // ---- block writer
    virtual uint16_t modeWord() const = 0;
    virtual void setModeWord(uint16_t word) = 0;
    // Command 3 carrying `mode` (the sender adds the DDR bit where the device needs it).
    virtual bool sendMode(uint16_t mode) = 0;
    // Command 5.
    virtual bool sendStop() = 0;
    // One device read of up to `length` bytes; the bytes read.
    virtual int32_t read(uint8_t *buffer, int32_t length) = 0;
    // One 1024-byte status-request read (direct); the bytes read.
    virtual int32_t readStatusPiece(uint8_t *buffer1024) = 0;
    // Empties the bulk-IN endpoint (real devices).
    virtual void drain() {}

    // ---- stream writer
    virtual bool streamStart() = 0;
    // One bulk-IN transfer of at most `length` bytes; 0 for a demo device or no data.
    virtual int32_t readChunk(uint8_t *buffer, int32_t length) = 0;
    // Asks the device to end the stream (bridge command 0x88).
    virtual void streamStop() = 0;
    // The full stop after a stream.
    virtual void fullStop() = 0;
};

} // namespace acqlink
