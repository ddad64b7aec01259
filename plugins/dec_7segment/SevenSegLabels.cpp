/*
 * Turns a record's value into label text and sets the label's style and colour in the
 * configuration block.
 */
#include "plugins/dec_7segment/SevenSegLabels.h"

#include "plugins/dec_7segment/SegmentPatternTable.h"
#include "plugins/dec_7segment/SevenSegSettings.h"

#include "plugins/framework/format/LabelText.h"

#include <string>

namespace SevenSeg {

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    cfg->dwLabelStyle = 24;
    // Codes 0 to 15 are plain digits and 16 to 31 the same with the point: 26 gives row 10 and
    // reads "A.".
    if (!label.valid || label.code > 31) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    std::string out(1, kSegmentPatternTable[label.code % 16].character);
    if (label.code >= 16)
        out += '.';
    SetPaletteLabel(cfg, ColourIndex(cfg));
    return PutLabel(text, size, out);
}

} // namespace SevenSeg
