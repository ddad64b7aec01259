#pragma once
// The MDIO module's parameter set: its 432-byte parameter block (the common header, then the
// MDC and MDIO channels, the turnaround-error bypass and the preamble length), the firmware
// configuration block of the instrument's MDIO engine and its hardware configuration block.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace MDIOParamBlock {
constexpr int kSize = 432;
constexpr uint32_t kProtocolId = 2330;
constexpr int kExtPort = 8;           // byte, always 0
constexpr int kColumnLayout = 14;     // byte: 32 once confirmed or captured (the current columns)
constexpr int kMarker = 408;          // i32, always 6
constexpr int kMdc = 412;             // i32
constexpr int kMdio = 416;            // i32
constexpr int kBypassTa = 420;        // byte: bypass turnaround errors
constexpr int kPreambleBits = 424;    // i32, 3 to 32
constexpr int kFwSize = 374;
constexpr int kHwConfigSize = 390;
constexpr int64_t kDefaultRate = 50000000;
} // namespace MDIOParamBlock

// The page's sampling rates, by combo index.
extern const int64_t kMDIOSampleRates[2];

class cMDIOParam : public cProtocolParam
{
public:
    cMDIOParam();

    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    // The extended-port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block and the tag "MDIO"; 0 (only the tag written) for a null or
    // short buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Writes the 374-byte firmware block into the area and returns its length.
    int BuildFwConfig();
    const uint8_t *FwArea() const { return m_fw; }

    int32_t Mdc() const;
    int32_t Mdio() const;
    // The stored preamble length within 3 to 32 (a stored block may hold anything).
    int32_t PreambleBits() const;

private:
    uint8_t m_block[MDIOParamBlock::kSize] = {};
    uint8_t m_fw[MDIOParamBlock::kFwSize] = {};
};
