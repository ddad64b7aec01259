/*
 * Turns one record value into the text and palette colour of its label. LabelCodeOf unpacks the
 * value to a record code, whose top byte picks text and colour, and the two calls at the end store
 * them. Kinds without a case leave through the default branch.
 */
#include "plugins/dec_hdq/HdqLabels.h"

#include "plugins/dec_hdq/HDQ_Analysis.h"
#include "plugins/dec_hdq/HdqSettings.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace Hdq {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode which = LabelCodeOf(cfg, value);
    const uint32_t code = which.code;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    cfg->dwLabelStyle = 24;
    std::string label;
    int colour;
    char v[64];
    // An invalid value is switched on as kind 0, which no case has, so it takes the default
    // branch.
    switch (which.valid ? KindOf(code) : 0) {
    case KindOf(kBreak):
        label = brief ? "B" : "Break";
        colour = ColourIndex(cfg, kBreakColour);
        break;
    case KindOf(kRecovery):
        label = brief ? "BR" : "Break Recovery";
        colour = ColourIndex(cfg, kRecoveryColour);
        break;
    case KindOf(kAddress):
        // The mask drops the kind bits: 0x80000012 is formatted as 0x12.
        FormatValue(cfg->dwFlags, code & 0x7F, cfg->dwRadix, 8, v, sizeof v, nullptr);
        label = brief ? std::string(v) : "Address:" + std::string(v);
        colour = ColourIndex(cfg, kAddressColour);
        break;
    case KindOf(kRead):
        label = "R";
        colour = ColourIndex(cfg, kReadColour);
        break;
    case KindOf(kWrite):
        label = "W";
        colour = ColourIndex(cfg, kWriteColour);
        break;
    case KindOf(kData):
        FormatValue(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, v, sizeof v, nullptr);
        label = v;
        colour = ColourIndex(cfg, kDataColour);
        break;
    default:
        cfg->dwLabelFillColor = 0;
        cfg->dwLabelStyle = 0;
        // This path must return here, since colour has not been set on it.
        return NoLabel(text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

} // namespace Hdq
