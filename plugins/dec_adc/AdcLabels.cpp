/*
 * Turns a record's code into the host's label text, returning 1 for a value and 0 for the idle
 * marker, each with its palette colour.
 */
#include "plugins/dec_adc/AdcLabels.h"

#include "plugins/dec_adc/AdcSettings.h"

#include "plugins/framework/format/LabelText.h"

namespace Adc {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    // ValueText below reads the radix this call may replace.
    MendDisplayFormat(cfg);
    if (label.code == IdleMarker(cfg)) {
        SetPaletteLabel(cfg, 15);
        PutLabel(text, size, "IDLE");
        return 0;
    }
    SetPaletteLabel(cfg, LabelColour(cfg));
    PutLabel(text, size, ValueText(cfg, label.code));
    return 1;
}

} // namespace Adc
