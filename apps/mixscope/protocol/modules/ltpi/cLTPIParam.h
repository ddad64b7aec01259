#pragma once
// The LTPI module's parameter set: its 568-byte parameter block (the common header, then the
// four probe inputs of the link signals, the rate mode, the tunneled UARTs' line settings, the
// listing and vendor-field switches, the firmware prefix options and the trigger group with its
// 36-byte data-pattern record), the firmware block of trigger type 52 and the hardware
// configuration records.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace LTPIParamBlock {
constexpr int kSize = 568;
constexpr uint32_t kProtocolId = 0x410060E;
constexpr int kLayout = 408;           // i32, 3
constexpr int kSignalInput = 412;      // i32[4]: Tx CLK, Tx DATA, Rx CLK, Rx DATA (inputs 32..35)
constexpr int kRateMode = 428;         // 0 SDR, 1 DDR, 2 from the Link Speed frames
constexpr int kHwOptionA = 432;
constexpr int kHwOptionB = 436;
constexpr int kUartBaud = 440;
constexpr int kUartDataBits = 444;
constexpr int kUartParity = 448;       // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
constexpr int kUartStopBits = 452;
constexpr int kUartPolarity = 456;     // idle level: 1 High, 0 Low
constexpr int kListFrames = 460;
constexpr int kDecodeTunnels = 464;
constexpr int kVendorParsing = 468;
constexpr int kVendorAdvanced = 472;
constexpr int kRawWaveform = 476;
constexpr int kFwOption0 = 480;
constexpr int kFwOption1 = 484;
constexpr int kFwOption2 = 488;
constexpr int kPolarityMask = 492;
constexpr int kFwOption10 = 496;
constexpr int kFwOption11 = 500;
constexpr int kFwOption12 = 504;
constexpr int kFwOption13 = 508;
constexpr int kFwOption14 = 512;
constexpr int kTriggerEnable = 516;
constexpr int kPatternEnable = 520;
constexpr int kErrorTriggers = 524;    // u16: bit 7 CRC, bit 6 symbol, bit 5 disparity error
constexpr int kErrorTriggers2 = 526;   // u8
constexpr int kPattern = 527;          // LTPIPatternRecord
constexpr int kPatternSize = 36;
constexpr int kFwSize = 592;
constexpr int kHwRecordSize = 390;
constexpr uint32_t kMonitorWithoutTrigger = 0x12349876;
constexpr uint64_t kSampleRate = 10000000000ull;
} // namespace LTPIParamBlock

// The data-pattern trigger condition: byte 3 bits 3..0 the byte count (16 stored as 0), bit 5
// the direction (1 Tx); bytes 4..19 the values, 20..35 their masks.
struct LTPIPatternRecord
{
    uint8_t zero[3];
    uint8_t control;
    uint8_t values[16];
    uint8_t masks[16];
};
static_assert(sizeof(LTPIPatternRecord) == 36, "the pattern record is a stored layout");
static_assert(LTPIParamBlock::kPattern + sizeof(LTPIPatternRecord) + 5 == LTPIParamBlock::kSize,
              "the pattern record ends five bytes before the block");

class cLTPIParam : public cProtocolParam
{
public:
    cLTPIParam();

    // Null: the defaults. A stored block: the core's copy; inputs outside 32..35 are set back to
    // the default inputs and the raw-waveform switch is always cleared.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The records into buffer (size bytes), the protocol tags (5 bytes apart: "LTPI" or "LA")
    // and the waveform channel names (32 bytes apart) into the given outputs.
    int HwConfig(uint8_t *buffer, int size, char *tags, char *names) const;

    void SetDefaults();
    // Builds the firmware block for the capture's mode word into the area; the signed length
    // (negative when no trigger condition is armed).
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwArea() const { return m_fw; }
    // The 16 prefix bytes of the firmware block.
    void Prefix(uint8_t out[16]) const;

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);
    int32_t SignalInput(int f) const { return Field(LTPIParamBlock::kSignalInput + 4 * (f & 3)); }

private:
    uint8_t m_block[LTPIParamBlock::kSize] = {};
    uint8_t m_fw[LTPIParamBlock::kFwSize] = {};
};
