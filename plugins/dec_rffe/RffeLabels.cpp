/*
 * Turns one decoded record code into the text and colour of its label. A table row chosen by the
 * kind bits gives the name, the colour source and the number of value bits; error flags in the
 * same code can then override the colour, and the value-only setting drops the prefix.
 */
#include "plugins/dec_rffe/RffeLabels.h"

#include "common/scope/ev/RffeRecords.h"
#include "plugins/dec_rffe/RffeNames.h"
#include "plugins/dec_rffe/RffeSettings.h"

#include <cstdio>

namespace rffe {

namespace {

constexpr int kErrorColour = 14;
constexpr int kIdleColour = 15;

struct LabelRow {
    uint32_t kind;
    const char *name;
    int group;       // colour nibble, or -1 for the fixed colour below
    int fixed;
    // A negative count marks the row whose value is a command name instead of a number.
    int bits;        // value bits shown, 0 for none
    uint32_t error;  // the row's error flag
};

const LabelRow kRows[] = {
    {kIdle, "IDLE", -1, kIdleColour, 0, 0},
    {kSsc, "SSC", kGroupSsc, 0, 0, 0},
    {kCommandParity, "P", kGroupParity, 0, 1, kParityError},
    {kAddressParity, "P", kGroupParity, 0, 1, kParityError},
    {kDataParity, "P", kGroupParity, 0, 1, kParityError},
    {kSlaveAddress, "SA", kGroupSa, 0, 4, 0},
    {kCommand, "Command", kGroupCommand, 0, -1, 0},
    {kByteCount, "BC", kGroupBc, 0, 4, 0},
    {kAddress, "Address", kGroupAddress, 0, 8, 0},
    {kMask, "Mask", kGroupAddress, 0, 8, 0},
    {kUpperAddress, "Upper-Addr.", kGroupAddress, 0, 8, 0},
    {kLowerAddress, "Lower-Addr.", kGroupAddress, 0, 8, 0},
    {kData, "Data", kGroupData, 0, 8, 0},
    {kBusParkLow, "BP", kGroupBusPark, 0, 1, 0},
    {kBusParkHigh, "BP", -1, kErrorColour, 1, kBusParkByteCountError},
    {kUnknown, "Unknown", -1, kErrorColour, 0, 0},
};

} // namespace

void RffeLabel(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size, int32_t *colour)
{
    if (!text || size <= 0)
        return;
    text[0] = 0;
    const LabelRow *row = nullptr;
    // The first row sharing a bit with the code wins, so the table order decides when a code
    // matches several rows.
    for (const LabelRow &r : kRows)
        if (code & r.kind) {
            row = &r;
            break;
        }
    if (!row) {
        *colour = -1;
        return;
    }
    int c = row->group >= 0 ? ColourOf(s, row->group) : row->fixed;
    // A byte count error recolours whichever row was chosen, while a row's own flag counts for
    // that row alone.
    if (code & kByteCountError)
        c = kErrorColour;
    if (row->bits != 0 && row->error && (code & row->error))
        c = kErrorColour;
    *colour = c;
    const bool valueOnly = s.dwFlags & kCfgValueOnly;
    if (row->bits < 0) {
        const char *name = CommandShortName(code & kCommandKindMask);
        if (valueOnly)
            std::snprintf(text, size_t(size), "%s", name);
        else
            std::snprintf(text, size_t(size), "Command: %s", name);
        return;
    }
    // Rows without a value show their name even in value-only mode, as there is nothing else to
    // show.
    if (row->bits == 0) {
        std::snprintf(text, size_t(size), "%s", row->name);
        return;
    }
    char value[64] = {};
    const bool mid = row->kind == kSlaveAddress && (code & kMasterId);
    // The value sits in the low bits: 4 bits give the mask 0xF and 8 bits 0xFF. A master id keeps
    // two, so a low nibble of 0xE is shown as 2.
    const uint32_t mask = mid ? 0x3u : (1u << row->bits) - 1;
    FwFormatValue(code & mask, s.dwRadix, mid ? 2 : row->bits, value, int32_t(sizeof value));
    if (valueOnly)
        std::snprintf(text, size_t(size), "%s", value);
    else if (mid)
        std::snprintf(text, size_t(size), "MID: %s", value);
    else
        std::snprintf(text, size_t(size), "%s: %s", row->name, value);
}

} // namespace rffe
