#pragma once
// What the MIPI two-wire modules' parameter sets share (RFFE, SPMI): the SCLK and SDATA channels
// after the common header, the bus defaults, the null-block load, the one-byte summary, the frame
// of the 390-byte hardware record and of the firmware block of the instrument's trigger engine,
// and the trigger flag handed to the block builder. Each module adds its own trigger bytes.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace MipiTwoWireBlock {
constexpr int kSclkChannel = 408;       // i32
constexpr int kSdataChannel = 412;      // i32
constexpr int kHwRecordSize = 390;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;
// The largest option and condition records a module hands the block builder.
constexpr int kMaxOptionsSize = 8;
constexpr int kMaxConditionSize = 64;
} // namespace MipiTwoWireBlock

class cMipiTwoWireParam : public cProtocolParam
{
public:
    // Null: the defaults (true). A stored block: the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte record into buffer (1), or 0 when the buffer is missing or short; the module's
    // tag is written first whenever one is given.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    virtual void SetDefaults() = 0;
    // Builds the firmware block for the capture's mode word into the area; the signed length
    // (negative when no trigger condition is set).
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwArea() const { return m_pFw; }
    int FwSize() const { return m_iFwSize; }
    // The trigger flag BuildFwConfig hands the block builder, for the mode word: 0 without a
    // condition; a monitor capture without the trigger flag still triggers on a packet condition.
    int TriggerFlag(uint32_t modeWord) const;

    int32_t Field(int offset) const;

protected:
    cMipiTwoWireParam(uint8_t *block, int size, uint8_t *fw, int fwSize, int32_t trigType, int packetTrigAt);

    // The header reset, LA-side capture on every channel, SCLK 0 and SDATA 1, the sample rate
    // and both thresholds, Schmitt trigger off.
    void SetBusDefaults(uint64_t rate, uint16_t threshold);

    virtual bool HasTriggerCondition() const = 0;
    // The module's 16-byte tag, with its terminator.
    virtual const char *HwConfigTag() const = 0;
    // The module's words of the hardware record, into the cleared buffer (none by default).
    virtual void PutHwConfigWords(uint8_t *buffer) const;
    // The option and condition records of the firmware block, into zeroed buffers of the largest
    // sizes.
    virtual void BuildTriggerRecords(uint8_t *options, uint8_t *condition) const = 0;

private:
    uint8_t *m_pFw;
    int m_iFwSize;
    int m_iPacketTrigAt;   // the byte that turns the packet condition on
};
