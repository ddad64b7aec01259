// The logger's view of a slot's device object: command blocks, device reads and the stream steps
// of the instrument (or the demo data of a demo model).
#pragma once

#include "libs/acqlink/logger/LoggerDevice.h"

#include <functional>

namespace acqlink {

class PA_VModle;

// The capture side fills these at start-up with its own command sender and stream steps; until
// then the port sends bare command blocks (tag, command, mode word) and the stream steps do
// nothing.
struct LoggerDeviceHooks
{
    std::function<bool(PA_VModle &, uint8_t command, uint16_t modeWord)> sendCommand;
    std::function<bool(PA_VModle &)> streamStart;
    std::function<void(PA_VModle &)> streamStop;
    std::function<void(PA_VModle &)> fullStop;
};

LoggerDeviceHooks &loggerDeviceHooks();

class DeviceLoggerPort : public LoggerDevice
{
public:
    explicit DeviceLoggerPort(PA_VModle &device);

    std::recursive_timed_mutex &mutex() override;
    bool isReal() const override;
    bool laMode() const override;
    uint32_t protocolId() const override;
    uint32_t modelId() const override;
    void prepare() override;
    uint16_t modeWord() const override { return modeWord_; }
    void setModeWord(uint16_t word) override { modeWord_ = word; }
    bool sendMode(uint16_t mode) override;
    bool sendStop() override;
    int32_t read(uint8_t *buffer, int32_t length) override;
    int32_t readStatusPiece(uint8_t *buffer1024) override;
    void drain() override;
    bool streamStart() override;
    int32_t readChunk(uint8_t *buffer, int32_t length) override;
    void streamStop() override;
    void fullStop() override;

private:
    bool sendCommand(uint8_t command, uint16_t mode);
    int32_t demoRead(uint8_t *buffer, int32_t length);

    PA_VModle &device_;
    uint16_t modeWord_ = 0;
    bool demoStopped_ = false;   // a demo model gives nothing once the stop command went out
};

// The LA-mode test of a device: family 4 or 9 running a logic-analyser mode.
bool isLaModeDevice(const PA_VModle &device);

} // namespace acqlink
