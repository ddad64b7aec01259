#pragma once
// Where the SMBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 (inputs in use); 248: the dialog's result word
//   404 option word: 0x0001 written by the dialog, 0x0002 Timeout Check, 0x0004 PEC checking,
//       0x0008 clock-low measurement, 0x0010 MCTP, 0x0020 Smart Battery, 0x0040 SPD,
//       0x0080 Clock Stretching, 0x0F00 SPD memory type, 0x1000 and 0x2000 set by the dialog
//   408 SMBCLK channel, 412 SMBDATA channel
//   word 0 (1688): bits 0-3 range start marker, 4-7 range end marker, bit 12 8-bit addressing,
//       16-19 show Smart Battery, 20-23 SPD filter
//   word 1 (1692): colours of Command (0-3), Address (4-7), Write/Read (8-11); 12-15 Ignore
//       glitch; 16-19 show SPD; 20-23 SMBus
//   word 2 (1696): colours of Start/Stop/Sr (0-3), ACK/NACK (4-7), PEC/Word/Byte Count (8-11),
//       Data (12-15), Word Address (16-19); 20-24 memory-type buttons; 28-31 glitch width - 1
//   words 3-5 (1700, 1704, 1708): Timeout Check threshold in us: integer part, fraction times
//       10 to the power of word 5, that power

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SMBus {

constexpr uint16_t kOptDialog = 0x0001, kOptTimeoutCheck = 0x0002, kOptPec = 0x0004, kOptClockLow = 0x0008,
                   kOptMctp = 0x0010, kOptSbs = 0x0020, kOptSpd = 0x0040, kOptClockStretch = 0x0080;
constexpr uint32_t kEightBitAddressing = 1u << 12;
constexpr uint32_t kIgnoreGlitch = 1u << 12;
constexpr uint32_t kDefaultColours1 = 0x101BA5;
constexpr uint32_t kDefaultColours2 = 0x643DC;

void WriteDefaults(_PLUGINCFG *cfg);

// The option word a report reads: the hidden show-Smart-Battery and show-SPD choices of older
// settings ask for their interpreters as the check boxes do.
inline uint16_t ReportOptions(const _PLUGINCFG *cfg)
{
    uint16_t options = cfg->wDecoderFlags;
    if ((cfg->dwSettings[0] >> 16) & 0xF)
        options |= kOptSbs;
    if ((cfg->dwSettings[1] >> 16) & 0xF)
        options |= kOptSpd;
    return options;
}

// The Smart Battery report of its own: Smart Battery is the only interpreter asked for (and the
// byte-level report of Timeout Check is not).
inline bool SbsReportOnly(const _PLUGINCFG *cfg)
{
    const uint16_t options = ReportOptions(cfg);
    return !(options & kOptTimeoutCheck) && (options & (kOptSbs | kOptSpd | kOptMctp)) == kOptSbs;
}

// Timeout Check asks for the clock-low measurement as bit 0x0008 does.
inline bool MeasuresClockLow(uint16_t options) { return (options & (kOptClockLow | kOptTimeoutCheck)) != 0; }

} // namespace SMBus
