// Parameter object of families 4 and 9 (mixed-signal instruments): the 172-byte block of
// cKX7QParam, plus the packed 79-byte secondary block the register path reads and the two
// analog-front-end threshold settings.
#pragma once

#include "libs/acqlink/param/cKX7QParam.h"

namespace acqlink {

class cZUVParam : public cKX7QParam
{
public:
    static constexpr int32_t kSecondarySize = 79;

    explicit cZUVParam(bool stacked = false);

    bool stacked() const { return stacked_ != 0; }

    void SetSampleDivider(uint32_t high, uint32_t low) override;
    void SetAnalogDivider(uint32_t high, uint32_t low) override;
    void SetChannelMask(uint32_t mask) override;
    void SetTrigIn(bool on) override;
    void SetPassCount(uint32_t count) override;
    int32_t SecondaryBlockSize() const override { return kSecondarySize; }
    uint8_t *SecondaryBlock() override { return secondary_; }
    int32_t GetGroupThreshold(int32_t group) override;
    void SetGroupThreshold(int32_t group, int32_t millivolts) override;
    void SetGlitch(const uint8_t *bitmap, int32_t bytes, int32_t value) override;
    void SetSchmitt(bool) override {}
    bool GetSchmitt() override { return false; }

private:
    uint32_t codeOf(int32_t group) const;

    uint8_t stacked_ = 0;
    uint8_t secondary_[kSecondarySize] = {};
    int64_t thresholds_[2] = {1600, 1600};
};

} // namespace acqlink
