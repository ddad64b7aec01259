#include "plugins/dec_i3c/I3cSettings.h"

namespace i3c {

int SettingsView::GetColorIndex(int slot) const
{
    if (slot < 0 || slot >= kColourSlots)
        return 0;
    const uint32_t word = slot < 8 ? m_s->dwSettings[1] : m_s->dwSettings[2];
    return int((word >> (4 * (slot & 7))) & 0xF);
}

void SettingsView::SetColorIndex(int slot, int v)
{
    if (slot < 0 || slot >= kColourSlots)
        return;
    uint32_t &word = slot < 8 ? m_s->dwSettings[1] : m_s->dwSettings[2];
    const int shift = 4 * (slot & 7);
    word = (word & ~(0xFu << shift)) | (uint32_t(v) & 0xF) << shift;
}

void SettingsView::ResetDefaults()
{
    SetSclChannel(0);
    SetSdaChannel(1);
    SetStartSelection(0);
    SetEndSelection(0);
    m_s->dwSettings[1] = 0x76543210;
    m_s->dwSettings[2] = 0xD8;
}

int ColourSlotOf(const _PLUGINCFG *cfg, int slot)
{
    const uint32_t word = slot < 8 ? cfg->dwSettings[1] : cfg->dwSettings[2];
    return int((word >> (4 * (slot & 7))) & 0xF);
}

} // namespace i3c
