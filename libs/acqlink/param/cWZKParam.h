// Parameter object of families 0, 5 and 8: the 108-byte parameter block.
#pragma once

#include "libs/acqlink/param/cParamBase.h"

namespace acqlink {

class cWZKParam : public cParamBase
{
public:
    static constexpr int32_t kBlockSize = 108;
    // Channel 23's nibble would fall on the threshold code at byte 72: the table ends at 22.
    static constexpr int32_t kGlitchChannels = 23;

    void SetSampleDivider(uint32_t high, uint32_t low) override;
    void SetLaThresholdCode(int32_t index, uint32_t code) override;
    void SetLaMode(bool on) override;
    void SetPureLaMode(bool on) override;
    void SetChannelMask(uint32_t mask) override;
    void SetExtPins(bool on) override;
    void SetExtPinSelect(int32_t value) override;
    void SetTrigIn(bool on) override;
    void SetPassCount(uint32_t count) override;
    void SetStateMode(bool on) override;
    void SetStateClock(uint8_t value) override;
    bool GetDdrCapture() override { return true; }
    int32_t BlockSize() const override { return kBlockSize; }
    uint8_t *Block() override { return block_; }
    int32_t CountUnit() const override { return 1; }
    void SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value) override;
    void SetI2cPort(bool on) override;

private:
    uint8_t block_[kBlockSize] = {};
};

} // namespace acqlink
