/*
 * Turns a record code into its label text and palette colour. LabelText compares the whole code
 * with the kinds that carry no data, then takes values up to 0xFF as command bytes, and last looks
 * at the upper 16 bits, with the byte rebuilt from the half-bits below them. LabelOf hands that
 * result to the host, while the report calls LabelText itself, so both show the same words.
 */
#include "plugins/dec_unio/UnioLabels.h"

#include "plugins/dec_unio/CCVoUnio.h"
#include "plugins/dec_unio/UnioSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

namespace Unio {

namespace {

std::string formatted(const _PLUGINCFG *cfg, uint32_t value)
{
    char t[64];
    FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, 8, t, sizeof t);
    return t;
}

// Paired by index with kCommands, so both tables must keep one order: index 3 is 0x67 and
// "(SETAL)".
const char *const kCommandNames[9] = {"(READ)", "(RDSR)", "(CRRD)", "(SETAL)", "(WRITE)",
                                      "(ERAL)", "(WRSR)", "(WRDI)", "(WREN)"};

} // namespace

std::string LabelText(const _PLUGINCFG *cfg, uint32_t code, int *colour)
{
    const uint8_t byte = UnioHalfBitsToByte(code);
    auto kind = [&](int which, const std::string &text) {
        *colour = ColourIndex(cfg, which);
        return text;
    };
    switch (code) {
    case kStartHeader: return kind(kHeaderColour, "Start Header");
    case kMak: return kind(kMakColour, "MAK");
    case kNoMak: return kind(kMakColour, "NMAK");
    case kSak: return kind(kSakColour, "SAK");
    case kNoSak: return kind(kSakColour, "NSAK");
    case kUnknown: return kind(kUnknownColour, "Unknown");
    case kHold: return kind(kHoldColour, "Hold");
    case kStandby: return kind(kStandbyColour, "Standby Pulse");
    default: break;
    }
    // A command has no kind bits, so it is matched before the mask below, which would reduce it to
    // 0.
    if (code <= 0xFF) {
        for (int c = 0; c < 9; ++c)
            if (code == kCommands[c])
                return kind(kCommandColour, formatted(cfg, code) + kCommandNames[c]);
        return kind(kUnknownColour, "Unknown");
    }
    switch (code & 0xFFFF0000u) {
    case kDevice:
        if (cfg->wDecoderFlags & kTwelveBit)
            return kind(kAddressColour, "  Device:" + formatted(cfg, byte));
        // One byte holds both parts here, and the family nibble keeps its place: 0xA3 gives family
        // 0xA0 and device 0x03.
        return kind(kAddressColour, "Family: " + formatted(cfg, byte & 0xF0) + "  Device:" + formatted(cfg, byte & 0x0F));
    case kFamily: return kind(kAddressColour, "Family: " + formatted(cfg, byte & 0x0F));
    case kAddressHigh:
    case kAddressLow: return kind(kWordAddressColour, formatted(cfg, byte));
    case kData: return kind(kDataColour, formatted(cfg, byte));
    default: return kind(kUnknownColour, "Unknown");
    }
}

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    int colour = 0;
    const std::string label = LabelText(cfg, code, &colour);
    SetPaletteLabel(cfg, colour);
    PutLabel(text, size, label);
    return 1;
}

} // namespace Unio
