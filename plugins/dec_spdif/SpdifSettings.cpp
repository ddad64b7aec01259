#include "plugins/dec_spdif/SpdifSettings.h"

namespace Spdif {

const char *const kNames[11] = {"S/PDIF",       "Frame",    "Preamble",       "Aux Data",   "Audio Data", "Validity bit",
                                "User bit",     "Channel Status", "Parity Bit", "Error",      "Information"};
const char *const kPreambleNames[3] = {"B", "M", "W"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = kDefaultOptions;
    Framing(cfg) = kDefaultFraming;
    cfg->iChannelMap[0] = 0;
    // Colour k for record kind k; the eighth nibble is not the decoder's.
    Colours(cfg) = (Colours(cfg) & 0xF0000000u) | 0x06543210u;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return std::vector<std::string>(kNames + 1, kNames + 11);
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {90, 90, 90, 90, 110, 90, 130, 90, 90, 300};
}

} // namespace Spdif
