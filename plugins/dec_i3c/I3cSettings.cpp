#include "plugins/dec_i3c/I3cSettings.h"

namespace i3c {

int SettingsView::GetColorIndex(int slot) const
{
    if (slot < 0 || slot >= kColourSlots)
        return 0;
    return int(kColourSlotField[slot].Get(m_s));
}

void SettingsView::SetColorIndex(int slot, int v)
{
    if (slot < 0 || slot >= kColourSlots)
        return;
    kColourSlotField[slot].Set(m_s, uint32_t(v));
}

void SettingsView::ResetDefaults()
{
    SetSclChannel(0);
    SetSdaChannel(1);
    // The range and the colours; the rest of the block stays as it is.
    m_s->dwSettings[1] = DefaultWord(kFields, 1);
    m_s->dwSettings[2] = DefaultWord(kFields, 2);
    WriteFieldDefaults(m_s, kFieldTable);
}

int ColourSlotOf(const _PLUGINCFG *cfg, int slot) { return int(kColourSlotField[slot].Get(cfg)); }

} // namespace i3c
