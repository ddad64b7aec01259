// Parameter object of families 1, 2 and 6: the 340-byte parameter block, the 88-byte trigger block
// (command 6) with its four port records, sixteen group threshold settings, two group flags and a
// calibration record per probe port.
#pragma once

#include "libs/acqlink/param/cLaBlockParam.h"

namespace acqlink {

// Owns its blocks as plain arrays, so the pointers it hands out stay valid only as long as the
// object lives. Writes through them bypass the range checks of the setters.
class cRQTParam : public cLaBlockParam
{
public:
    static constexpr int32_t kBlockSize = 340;
    // 24 leading bytes plus four port records of 16 bytes.
    static constexpr int32_t kTriggerSize = 88;
    static constexpr int32_t kGroups = 16;
    // SetTuneValue addresses this table as 24 words, SetDeskew as packed 6-bit fields.
    static constexpr int32_t kTuneWords = 24;   // 96-byte table: 128 channels of 6 bits

    cRQTParam();

    void SetPackedThreshold(uint32_t value) override;
    void SetPureLaMode(bool on) override;
    void SetChannelMaskLo(uint32_t low, uint32_t high) override;
    void SetChannelMaskHi(uint32_t low, uint32_t high) override;
    void SetStateOptions(const uint8_t *record, int32_t length) override;
    void SetFreqOut(uint8_t value) override;
    void SetXcvrParam8(uint32_t v) override;
    void SetXcvrParam7(uint32_t v) override;
    void SetXcvrParam6(uint32_t v) override;
    void SetXcvrParam5(uint32_t v) override;
    void SetXcvrParam4(uint32_t v) override;
    void SetXcvrParam3(uint32_t v) override;
    void SetXcvrParam2(uint32_t v) override;
    void SetXcvrParam1(uint32_t v) override;
    void SetXcvrParam0(uint32_t v) override;
    int32_t BlockSize() const override { return kBlockSize; }
    uint8_t *Block() override { return block_; }
    int32_t TriggerBlockSize() const override { return kTriggerSize; }
    uint8_t *TriggerBlock() override { return trigger_; }
    uint8_t *PortRecord(int32_t port) override;
    uint32_t GetPortWord(int32_t port, int32_t word) override;
    void SetPortWord(int32_t port, int32_t word, uint32_t value) override;
    int32_t GetGroupThreshold(int32_t group) override;
    void SetGroupThreshold(int32_t group, int32_t value) override;
    int32_t GetGroupFlag(int32_t group) override;
    void SetGroupFlag(int32_t group, int32_t value) override;
    void ClearTuning() override;
    void SetTuneValue(int32_t i, uint32_t value) override;
    void SetTuneMark(int32_t i, uint32_t value) override;
    uint32_t GetTuneValue(int32_t i) override;
    uint32_t GetTuneMark(int32_t i) override;
    // Points at the same bytes SetTuneValue and SetDeskew write, so it shows whichever ran last.
    uint8_t *TuneTable() override { return block_ + 92; }
    int32_t TuneTableSize() const override { return 96; }
    void SetTuneParam0(uint32_t v) override;
    void SetTuneParam1(uint32_t v) override;
    void SetTuneParam2(uint32_t v) override;
    int32_t CountUnit() const override { return 64; }
    void SetDeskew(const int32_t *values, int32_t count) override;
    void SetCalRecord(int32_t port, const uint8_t *record) override;
    // Returns false, leaving both outputs untouched, for an index outside 0-3 or a port without a
    // marked record.
    bool GetCalibration(int32_t port, int32_t k, float *gain, float *offset) override;

    // Before a command-6 block: ports 0 and 1 get their fixed records and their threshold codes.
    void preparePortRecords();

private:
    // The port must be 0 or 1, since it indexes flags_ without a check.
    uint8_t thresholdCode(int32_t port) const;

    uint8_t block_[kBlockSize] = {};
    uint8_t trigger_[kTriggerSize] = {};
    // Millivolts, or a raw code plus kRawThresholdBase; preparePortRecords uses entries 0 and 1.
    int32_t settings_[kGroups] = {};
    // Nonzero makes thresholdCode take the setting directly; zero subtracts it from 4.096 first.
    // The two ports start out different.
    int32_t flags_[2] = {0, 1};
    // Zeroed at the start, so the marker at byte 32 is absent and GetCalibration fails until
    // SetCalRecord accepts a record.
    uint8_t calRecords_[4][64] = {};
};

} // namespace acqlink
