// The reader's view of a slot's device object: its transfers, command-3 requests and the
// paRun / paStop steps.
#pragma once

#include "libs/acqlink/readqueue/ReadSource.h"

namespace acqlink {

class PA_VModle;

class DeviceReadSource : public ReadSource
{
public:
    explicit DeviceReadSource(PA_VModle &device) : device_(device) {}

    std::recursive_timed_mutex &mutex() override;
    int32_t family() const override;
    bool isDemo() const override;
    bool laMode() const override;
    uint32_t protocolId() const override;
    uint32_t modelId() const override;
    uint64_t sampleRate() const override;
    void prepare(uint32_t readTimeoutMs) override;
    bool refreshPresent() override;
    int32_t linkCheck() override;
    int32_t read(uint8_t *buffer, int32_t length) override;
    int32_t receiveDirect(uint8_t *buffer, int32_t length) override;
    uint16_t modeWord() const override;
    void setModeWord(uint16_t word) override;
    bool ddrCapture() const override;
    bool sendMode(uint16_t mode) override;
    bool run() override;
    bool stop() override;
    bool streamStart() override;
    bool stopped() const override;
    void clearStopped() override;
    void wake() override;
    void setTransferBlockSize(int32_t bytes) override;
    void setTrigInfo(const uint8_t *block1024) override;

private:
    PA_VModle &device_;
};

// The device link check (0 usable, -5 missing, -4 gone or replaced).
int32_t deviceLinkCheck(PA_VModle &device);

} // namespace acqlink
