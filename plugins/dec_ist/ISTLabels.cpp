/*
 * Turns one record into the text and colour the host draws for it. The value is first resolved to
 * a record code, whose top four bits choose the wording and the colour slot; the slot is then
 * looked up in the settings. Values that do not resolve and kinds without a case both end in
 * NoLabel.
 */
#include "plugins/dec_ist/ISTLabels.h"

#include "plugins/dec_ist/ISTSettings.h"
#include "plugins/dec_ist/VoIST.h"

#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace Ist {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    char out[64];
    Colour colour;
    switch (code & 0xF0000000u) {
    case kSync:
        std::snprintf(out, sizeof out, "SYNC");
        colour = kSyncColour;
        break;
    case kRw:
        std::snprintf(out, sizeof out, RwOf(code) ? "Read" : "Write");
        colour = kRwColour;
        break;
    case kAddress:
        std::snprintf(out, sizeof out, "Addr:%02Xh", unsigned(AddressOf(code)));
        colour = kAddressColour;
        break;
    case kDummy:
        std::snprintf(out, sizeof out, "DUM");
        colour = kDummyColour;
        break;
    case kData:
        std::snprintf(out, sizeof out, "Data:%02Xh", unsigned(DataOf(code)));
        colour = kDataColour;
        break;
    case kCrcOk:
        std::snprintf(out, sizeof out, "CRC:%Xh OK", unsigned(CrcOf(code)));
        colour = kCrcOkColour;
        break;
    case kCrcErr:
        // Shows both the received and the expected check, so received 3 against expected 5 reads
        // "CRC:3h Error(Exp 5h)".
        std::snprintf(out, sizeof out, "CRC:%Xh Error(Exp %Xh)", unsigned(CrcOf(code)), unsigned(ExpectedCrc(code)));
        colour = kCrcErrColour;
        break;
    case kFramingError:
        std::snprintf(out, sizeof out, "Framing Err");
        // Framing errors have no colour of their own and share that of a wrong check.
        colour = kCrcErrColour;
        break;
    default: return NoLabel(text, size);
    }
    // Every case that gets here has set both the text and the colour; a new case must do the same.
    SetPaletteLabel(cfg, ColourOf(cfg, colour));
    return PutLabel(text, size, out);
}

} // namespace Ist
