#pragma once
// The DisplayPort AUX module's parameter set: its 680-byte parameter block (the common header,
// then the AUX and HPD channels, the detail switch and the DisplayPort / eDP version choice), the
// 918-byte firmware block of the instrument's AUX engine and the channel-label records.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace DPAUXParamBlock {
constexpr int kSize = 680;
constexpr uint32_t kProtocolId = 2480;
constexpr int kPort = 8;                // byte: the AUX line is the analyser's own input (channel 15)
constexpr int kPortMask = 30;           // u16: bit 15 and the HPD channel's bit, with the port byte
constexpr int kFixed = 408;             // i32: always 6
constexpr int kAuxChannel = 412;        // i32
constexpr int kShowDetail = 420;        // byte: DPCD, sideband and EDID rows in the report
constexpr int kVersionChoice = 424;     // 248 bytes (DpVersionChoice)
constexpr int kVersionChoiceSize = 248;
constexpr int kHpdChannel = 672;        // i32
constexpr int kHpdEnabled = 676;        // byte: the HPD line is captured and evaluated
constexpr int kFwSize = 918;
constexpr int kFwArea = 910;            // built behind eight zero bytes
constexpr int kHwRecordSize = 390;
constexpr int kHwNameStride = 32;       // the window's name slots
constexpr int kPortChannel = 15;
constexpr uint16_t kDefaultThreshold = 1600;
constexpr uint32_t kDefaultBitRate = 1000000;
constexpr uint64_t kSampleRate = 200000000;
} // namespace DPAUXParamBlock

// The 248-byte version choice of the version picker (the rest of it is zero).
namespace DpVersionChoice {
constexpr int kValid = 0;      // i32: 1 once chosen
constexpr int kEdp = 4;        // i32: 1 eDP, 0 DisplayPort
constexpr int kDpIndex = 8;    // i32: 0-8 ("1.0" ... "2.1")
constexpr int kEdpIndex = 12;  // i32: 0-5 ("1.2" ... "1.5")
constexpr int kCoding = 16;    // i32: 0 8b/10b, 1 128b/132b
constexpr int kDpCount = 9, kEdpCount = 6, kCodingCount = 2;
// The index the picker opens on when nothing was chosen yet ("1.4a").
constexpr int kDefaultDpIndex = 6;
} // namespace DpVersionChoice

// The decoder's version masks of a choice: one bit per DisplayPort version, one per eDP version
// (0 for DisplayPort), one per channel coding. A choice never made (valid 0) reads as the
// picker's default, DisplayPort 1.4a with 8b/10b; indexes outside the lists as the first entry.
struct DpAuxVersionMasks
{
    uint32_t dp = 64;
    uint32_t edp = 0;
    uint32_t coding = 1;
};
DpAuxVersionMasks DpAuxMasksOfChoice(const uint8_t *choice);

class cDP_AUXParam : public cProtocolParam
{
public:
    cDP_AUXParam();

    // Null: the defaults (true). A stored block: the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // Both label records when the buffer holds them, else 0; the group names at the tag.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The records (1, or 2 with the HPD line) into buffer (when given), the group name "DP_AuxCh"
    // and the labels "Aux" / "HPD" into the name slots (32 bytes each) when given.
    int GetHwConfig(uint8_t *buffer, char *groupNames, char *labels) const;
    int HwRecordCount() const;

    void SetDefaults();
    // Builds the 918-byte firmware block; its length.
    int BuildFwConfig();
    const uint8_t *FwBlock() const { return m_fw; }

    int32_t AuxChannel() const;   // 15 with the port byte
    int32_t HpdChannel() const;
    bool ShowDetail() const;
    bool HpdEnabled() const;

private:
    uint8_t m_block[DPAUXParamBlock::kSize] = {};
    uint8_t m_area[DPAUXParamBlock::kFwArea] = {};
    uint8_t m_fw[DPAUXParamBlock::kFwSize] = {};
};
