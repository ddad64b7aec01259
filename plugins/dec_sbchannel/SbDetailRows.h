#pragma once
// The register detail rows of the sideband report: the fields of an STX symbol and of the known
// registers, one field a row in the Payload(h) column.

#include "plugins/dec_sbchannel/SbChannelSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SbChannel {

// Line flags the Link Configuration register sets and the Gen 4 TxFFE rows read.
struct AsymmetricFlags {
    uint8_t tx = 0, rx = 0;
};

// The rows after an STX byte s (nothing for an STX of 0 that is no broadcast).
std::vector<std::string> StxRows(const _PLUGINCFG *cfg, uint8_t s, bool broadcast);
// The rows of data byte t (value v) of register reg under the rules in use.
std::vector<std::string> RegisterRows(const _PLUGINCFG *cfg, uint8_t reg, int t, uint8_t v, AsymmetricFlags &flags);

} // namespace SbChannel
