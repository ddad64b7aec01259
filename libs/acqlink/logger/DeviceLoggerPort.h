// The logger's view of a slot's device object: its command sender, device reads and stream steps
// (or the demo data of a demo model).
#pragma once

#include "libs/acqlink/logger/LoggerDevice.h"

namespace acqlink {

class PA_VModle;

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
    uint16_t modeWord() const override;
    void setModeWord(uint16_t word) override;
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
    PA_VModle &device_;
    bool demoStopped_ = false;   // a demo model gives nothing once the stop command went out
};

} // namespace acqlink
