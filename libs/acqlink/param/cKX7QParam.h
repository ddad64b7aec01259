// Parameter object of families 3 and 7 (and of every family while the self test runs): the
// 172-byte parameter block and one calibration record of four offsets and four gains.
#pragma once

#include "libs/acqlink/param/cLaBlockParam.h"

namespace acqlink {

class cKX7QParam : public cLaBlockParam
{
public:
    static constexpr int32_t kBlockSize = 172;
    static constexpr uint8_t kCalMarker = 0xAA;

    cKX7QParam();

    void SetLaThresholdCode(int32_t index, uint32_t code) override;
    void SetNoPaMode(bool on) override;
    void SetChannelMaskLo(uint32_t low, uint32_t high) override;
    void SetStateOptions(const uint8_t *record, int32_t length) override;
    void SetDdrCapture(bool on) override;
    int32_t BlockSize() const override { return kBlockSize; }
    uint8_t *Block() override { return block_; }
    int32_t GetGroupThreshold(int32_t group) override;
    void SetGroupThreshold(int32_t group, int32_t millivolts) override;
    void ClearTuning() override;
    void SetDeskewExtra(uint32_t value) override;
    void SetTuneParam2(uint32_t value) override;
    int32_t CountUnit() const override { return 16; }
    void SetDeskew(const int32_t *values, int32_t count) override;
    void SetCalRecord(int32_t port, const uint8_t *record) override;

    // Calibration record: offsets (f32 0-3), gains (f32 4-7), then 32 bytes with the marker first.
    float offset(int32_t group) const;
    float gain(int32_t group) const;
    void setOffsetGain(int32_t group, float offset, float gain);

protected:
    bool acceptsMarker(uint8_t marker) const { return marker == kCalMarker || (acceptsAltMarker_ && marker == 0xAB); }

    uint8_t block_[kBlockSize] = {};
    uint8_t calRecord_[64] = {};
    bool acceptsAltMarker_ = false;
};

} // namespace acqlink
