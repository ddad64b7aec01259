#include "plugins/dec_sgpio/SgpioLabels.h"

#include "plugins/dec_sgpio/SgpioSettings.h"
#include "plugins/dec_sgpio/VoSGPIO.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace Sgpio {

namespace {

uint32_t reversed3(uint32_t v) { return (v & 1) << 2 | (v & 2) | (v >> 2 & 1); }

int32_t driverLabel(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    int colour = 0;
    if (code & kDrive) {
        const bool in = DisplayIn(cfg);
        uint32_t v = in ? (code >> 4) & 0xF : code & 0xF;
        if (cfg->dwSettings[kRangeWord] & kMsbFirst)
            v = reversed3(v & 7);
        char digits[64];
        FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, 3, digits, sizeof digits);
        PutLabel(text, size, std::string(in ? "DI: " : "DO: ") + digits);
        colour = in ? InColour(cfg) : OutColour(cfg);
    } else if (code & kMarker) {
        PutLabel(text, size, "unknown");
        SetPaletteLabel(cfg, 0, 0);
        return 1;
    } else if (code & kEnd) {
        return 0; // the end mark has no label
    }
    SetPaletteLabel(cfg, colour);
    return 1;
}

int32_t userLabel(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const bool in = DisplayIn(cfg);
    if (cfg->dwFlags & kCfgRecordList) {
        const LabelCode label = LabelCodeOf(cfg, value);
        if (!label.valid)
            return 1;
        const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        const uint32_t n = list[0];
        const uint32_t *codes = list + 1;
        const uint32_t shownHeader = in ? kInWord : kOutWord;
        for (uint32_t i = 0; i + 1 < n; i += 2) {
            const uint32_t header = codes[i], kind = header & 0xF0000000u;
            if (kind == shownHeader) {
                std::string out;
                if (!(cfg->dwFlags & kCfgValueOnly))
                    out = std::string((header & 1) ? "Start " : "") + (in ? "DI: " : "DO: ");
                out += FormatHexDigitsH(WordBits(cfg), codes[i + 1]);
                PutLabel(text, size, out);
                SetPaletteLabel(cfg, (header & 1) ? LoadColour(cfg) : in ? InColour(cfg) : OutColour(cfg));
                return 1;
            }
            if (kind == kMarker) {
                PutLabel(text, size, "Unknown");
                SetPaletteLabel(cfg, 0);
            } else if (header == 0) {
                PutLabel(text, size, "");
            }
        }
        return 1;
    }
    if (uint32_t(value) & kMarker) {
        PutLabel(text, size, "Unknown");
        SetPaletteLabel(cfg, 0, 0);
    }
    return 1;
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (UserMode(cfg))
        return userLabel(cfg, value, text, size);
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return driverLabel(cfg, label.code, text, size);
}

} // namespace Sgpio
