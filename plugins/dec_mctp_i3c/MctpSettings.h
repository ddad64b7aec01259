#pragma once
// Where the MCTP-over-I3C decoder keeps its settings in the host's block (decoder words of
// PluginSettingsV2::dwSettings), and its defaults.

#include "plugins/framework/export/ExportLayer.h"

#include <string>

namespace mctp {

constexpr uint32_t kDefaultColours1 = 0x76543210u; // colour slots 0..7
constexpr uint32_t kDefaultColours2 = 0x0000BA98u; // colour slots 8..11, no advanced decoding
constexpr uint32_t kDefaultSignatureSize = 256, kDefaultHashSize = 32, kDefaultExtAsymCount = 1,
                   kDefaultExtHashCount = 1;
constexpr int kAddressListWord = 7; // words 7..22: the packed address list

// SCL on 0, SDA on 1, the decode range of the whole buffer (the other bits of word 0 kept), the
// colours and the SPDM sizes; the option word, the address list and words 23..31 stay.
void ApplyMctpDefaults(PluginSettingsV2 *settings);

// "mctp_address.txt" in the data folder the host gave with SetMsgInfo; empty when it gave none
// (then there is no file to read or write).
std::string HostAddressFilePath();

} // namespace mctp
