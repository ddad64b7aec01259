/*
 * Turns one decoded record into a short text and a palette colour. The code's top nibble picks the
 * text, and the model decides how that nibble is read. Codes that match no case, such as gaps,
 * leave through NoLabel before any colour is set.
 */
#include "plugins/dec_sdq/SdqLabels.h"

#include "plugins/dec_sdq/SdqSettings.h"
#include "plugins/dec_sdq/VoSDQ.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace Sdq {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode which = LabelCodeOf(cfg, value);
    if (!which.valid)
        return NoLabel(text, size);
    const uint32_t code = which.code;
    char t[32];
    int colour;
    const uint32_t top = code >> 28;
    // The model has to be tested before the code: 0xD0000000 is a 0 bit in this framing but Reset
    // in the other.
    if (GapFramed(cfg)) {
        const int own = (code & 0x0F000000u) == kDirectionOne ? ColourIndex(cfg, kDataColour)
                                                               : ColourIndex(cfg, kCommandColour);
        if (top == 0xF) {
            std::snprintf(t, sizeof t, "C: %02X", code & 0xFF);
            colour = own;
        } else if (top == 0xE) {
            std::snprintf(t, sizeof t, "%02X", code & 0xFF);
            colour = own;
        } else if (top == 0xD) {
            std::snprintf(t, sizeof t, "%d", int(code & 1));
            colour = ColourIndex(cfg, kCommandColour);
        } else {
            return NoLabel(text, size);
        }
    } else if (code == kReset) {
        std::snprintf(t, sizeof t, "Reset");
        colour = ColourIndex(cfg, kResetColour);
    } else if (code == kPresence) {
        std::snprintf(t, sizeof t, "PRESENCE");
        colour = ColourIndex(cfg, kPresenceColour);
    } else if (top == 0xE) {
        // n is the transaction's byte count and k this byte's index. Bytes before the last carry
        // kCrcGood too, so position is tested before the CRC flag: 0xE10A0312 (n 10, k 3) gives
        // "DAT: 12", 0xE10A0912 gives "CRC: 12" and 0xE00A0912 gives "CRC ERR: 12".
        const uint32_t n = (code >> 16) & 0xFF, k = (code >> 8) & 0xFF, v = code & 0xFF;
        if (k == 0) {
            std::snprintf(t, sizeof t, "CMD: %02X", v);
            colour = ColourIndex(cfg, kCommandColour);
        } else if (k + 1 < n || (code & kPlainLast)) {
            std::snprintf(t, sizeof t, "DAT: %02X", v);
            colour = ColourIndex(cfg, kDataColour);
        } else if (code & kCrcGood) {
            std::snprintf(t, sizeof t, "CRC: %02X", v);
            colour = ColourIndex(cfg, kCrcColour);
        } else {
            std::snprintf(t, sizeof t, "CRC ERR: %02X", v);
            colour = ColourIndex(cfg, kCrcErrorColour);
        }
    } else {
        return NoLabel(text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, t);
}

} // namespace Sdq
