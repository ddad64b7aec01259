/*
 * Holds the fixed name lists, the column layout and the default settings; titles and widths must
 * stay the same length, ten each.
 */
#include "plugins/dec_spdif/SpdifSettings.h"

namespace Spdif {

const char *const kNames[11] = {"S/PDIF",       "Frame",    "Preamble",       "Aux Data",   "Audio Data", "Validity bit",
                                "User bit",     "Channel Status", "Parity Bit", "Error",      "Information"};
const char *const kPreambleNames[3] = {"B", "M", "W"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    Framing(cfg) = 0;
    cfg->iChannelMap[0] = 0;
    WriteFieldDefaults(cfg, kFieldTable); // the colours' eighth nibble and the bit rate stay
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    // The first name belongs to the channel, not to a column, so the titles start at "Frame".
    return std::vector<std::string>(kNames + 1, kNames + 11);
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {90, 90, 90, 90, 110, 90, 130, 90, 90, 300};
}

} // namespace Spdif
