/*
 * Turns the value of a decoder call into one code and fills in a label's colours and text. The
 * returned 1 or 0, not the text, tells a labelled record from one without a label, because either
 * may hold an empty text.
 */
#include "plugins/framework/format/LabelText.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/export/RecordList.h"

LabelCode LabelCodeOf(const _PLUGINCFG *cfg, uint64_t value)
{
    LabelCode out;
    if (!(cfg->dwFlags & kCfgRecordList)) {
        out.valid = true;
        out.code = uint32_t(value);
        out.count = 1;
        return out;
    }
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list)
        return out;
    const uint32_t count = list[0];
    if (count < 1 || count > kMaxListedCodes)
        return out;
    out.valid = true;
    out.count = count;
    // list[0] is the count itself, so the codes run from list[1] to list[count]: with a count of 3
    // the last one is list[3].
    out.code = list[count];
    return out;
}

void SetPaletteLabel(_PLUGINCFG *cfg, int index, uint32_t mode)
{
    cfg->dwLabelFillColor = CColorPicker::GetColor(index);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(index);
    cfg->dwLabelStyle = mode;
}

int32_t PutLabel(char *text, int32_t size, const std::string &label)
{
    if (text && size > 0)
        PutText(text, size, label);
    return 1;
}

int32_t NoLabel(char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
    return 0;
}
