/*
 * Holds the kind names, the colour lookup and the default settings that the labels and the report
 * draw on.
 */
#include "plugins/dec_lcd1602/Lcd1602Settings.h"

namespace Lcd1602 {

// Indexed by KindOf's result, so the order must stay that of kKindMasks.
const char *const kKindNames[kKinds] = {"Screen Clear", "Cursor Return", "Input Set", "Display Switch",
                                        "Shift", "Function Set", "CGRAM AD Set", "DDRAM AD Set",
                                        "Busy/AD Read CT", "CGRAM/DDRAM Data Write", "CDRAM/DDRAM Data Read"};

int ColourOf(const _PLUGINCFG *cfg, int kind)
{
    // Also catches the -1 that KindOf gives for an unknown code.
    if (kind < 0 || kind >= kKinds)
        return 0;
    return int(kColourSlots[kind].Get(cfg));
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    // The decoder word and the display flags stay as they are.
    cfg->dwInputCount = kSlots;
    for (int k = 0; k < kSlots; ++k)
        cfg->iChannelMap[k] = k;
    // Cleared before the field table writes its defaults into these words.
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace Lcd1602
