#pragma once
// The PWM module's parameter set: its 688-byte parameter block (the common header, then up to
// six channels each with a pulse line and an optional direction line, the polarity of each
// direction line and the display: duty, frequency or periods per second), the decoder set-up
// records of the logic-analyser view, and the chart the decoder's points go to.

#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/modules/pwm/PWMChartBinding.h"

#include <cstdint>

namespace PWMParamBlock {
constexpr int kSize = 688;
constexpr uint32_t kProtocolId = 2370;
constexpr int kChannels = 6;
constexpr int kPort = 8;            // byte: only the RS-485 port lines are mapped
constexpr int kThreshold = 10;      // u16 mV
constexpr int kChartDisplay = 50;   // byte: the window shows the chart instead of the table
constexpr int kLineChannels = 408;  // 6 x {i32 pulse, i32 direction}: input channels
constexpr int kLinesInUse = 456;    // 12 bytes, in the order of the line channels
constexpr int kEnabled = 468;       // 6 bytes
constexpr int kDirection = 474;     // 6 bytes
constexpr int kBitIndex = 480;      // 12 bytes: sample bit of each line, 0xFF none
constexpr int kPolarity = 492;      // 6 x i32: 0 direction high is positive, 1 low is positive
constexpr int kDuty = 516;          // byte
constexpr int kFrequency = 517;     // byte
constexpr int kRPM = 518;           // byte
constexpr int kEnabledCount = 524;  // i32
constexpr int kLineCount = 528;     // i32: enabled channels plus enabled direction lines
constexpr int kRateChoice = 676;    // i32: index into the page's ten rates
constexpr int kRS485Tx = 680;       // byte
constexpr int kRS485Rx = 681;       // byte
constexpr uint8_t kNoLine = 0xFF;
constexpr int kFwSize = 1180;       // the logic-analyser trigger record in its reset state
constexpr int kHwRecord = 390;      // one decoder set-up record
constexpr int kHwSize = 8 * kHwRecord;
constexpr int kNameSize = 32;       // stride of the name slots the window hands
constexpr uint8_t kPortTxBit = 14, kPortRxBit = 15;
// The ten rates of the page, index 0 to 9.
constexpr uint64_t kRates[10] = {50000, 100000, 500000, 1000000, 5000000,
                                 10000000, 20000000, 50000000, 100000000, 200000000};
} // namespace PWMParamBlock

class cPWMParam : public cProtocolParam
{
public:
    cPWMParam();
    ~cPWMParam() override;

    // Null: the defaults; a stored block: the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The records into buffer (eight 390-byte slots) and "PWM" into tag's 32-byte name slots,
    // one per enabled channel.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The records into buffer; "PWM" and "Decode-PWM #n" for each enabled channel into the
    // decoder-name and label slots (32 bytes each, either may be null). The number of enabled
    // channels, or 0 (nothing copied) for a missing buffer or one under 3120 bytes.
    int GetHwConfig(uint8_t *buffer, int size, char *names, char *labels);
    // Binds the window's chart container (a JxGraphicContainer): true.
    bool AttachChart(QObject *chart) override;

    void SetDefaults();
    // A new[] block of the firmware: the trigger record reset for trigger type 0.
    static uint8_t *NewFwBlock();

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);
    PWMChartBinding &Chart() { return m_chart; }

private:
    uint8_t m_block[PWMParamBlock::kSize] = {};
    PWMChartBinding m_chart;
};
