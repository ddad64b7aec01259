/*
 * Turns one record code into label text and a palette colour. The low 16 bits are the kind and the
 * high 16 its value, so 0x00410002 is a "Data:" record holding 0x41.
 */
#include "plugins/dec_cc/CcLabels.h"

#include "plugins/dec_cc/CcSettings.h"
#include "plugins/dec_cc/VoCC.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace Cc {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t raw, char *text, int32_t size)
{
    static const char *const kNames[] = {"Clock run-in", "Start", "Data:", "P", "Idle"};
    const LabelCode label = LabelCodeOf(cfg, raw);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t kind = label.code & 0xFFFF, value = label.code >> 16;
    std::string out;
    // With value-only labels an idle or passed parity record ends up with empty text, and a failed
    // parity with just ":Err".
    if (!(cfg->dwFlags & kCfgValueOnly))
        out = kNames[kind < 4 ? kind : 4];
    if (kind > 3) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, out);
        return 0;
    }
    // Kinds 0 to 3 double as palette nibble numbers; a failed parity moves to nibble 5.
    int nibble = int(kind);
    if (kind == kData) {
        char v[64];
        FormatValueDefault(cfg->dwFlags, value, cfg->dwRadix, 7, v, sizeof v);
        out += v;
    } else if (kind == kParity && value == 0) {
        out += ":Err";
        nibble = kColourParityFailed;
    }
    SetPaletteLabel(cfg, ColourIndex(cfg, nibble));
    return PutLabel(text, size, out);
}

} // namespace Cc
