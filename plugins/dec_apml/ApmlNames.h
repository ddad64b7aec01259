#pragma once
// The SB-TSI and SB-RMI vocabulary the waveform labels and the report share: register names,
// mailbox commands, the SB-TSI data labels and the SB-RMI status texts.

#include <cstdint>
#include <string>

namespace Apml {

// Null for a register without a name.
const char *TsiShortName(uint32_t reg);
const char *TsiLongName(uint32_t reg);
// "Data:CpuTempInt(" ..., "Data:Register Value(" for other listed registers, null otherwise.
const char *TsiDataLabel(uint32_t reg);
// Empty for a register without a name.
std::string RmiShortName(uint32_t reg);
std::string RmiLongName(uint32_t reg);
// Mailbox commands 0x71-0x73; null for other bytes.
const char *MailboxWaveName(uint32_t cmd);
const char *MailboxReportName(uint32_t cmd);
const char *MailboxLongName(uint32_t cmd);
const char *RmiStatusText(uint32_t status);

} // namespace Apml
