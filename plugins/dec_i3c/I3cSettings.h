#pragma once
// Where the MIPI I3C plug-in keeps its settings in the layer's settings copy: the channels, the
// decode range, the ten colour slots, and the defaults.

#include "plugins/framework/engines/i3c/I3cAnalysis.h"

#include <cstdint>

namespace i3c {

constexpr int kColourSlots = 10;

class SettingsView
{
public:
    explicit SettingsView(PluginSettingsV2 *s) : m_s(s) {}
    uint32_t GetStartSelection() const { return m_s->dwSettings[0] & 0xF; }
    void SetStartSelection(uint32_t v) { m_s->dwSettings[0] = (m_s->dwSettings[0] & ~0xFu) | (v & 0xF); }
    uint32_t GetEndSelection() const { return (m_s->dwSettings[0] >> 4) & 0xF; }
    void SetEndSelection(uint32_t v) { m_s->dwSettings[0] = (m_s->dwSettings[0] & ~0xF0u) | (v & 0xF) << 4; }
    int GetSclChannel() const { return m_s->iChannelMap[0]; }
    void SetSclChannel(int v) { m_s->iChannelMap[0] = v; }
    int GetSdaChannel() const { return m_s->iChannelMap[1]; }
    void SetSdaChannel(int v) { m_s->iChannelMap[1] = v; }
    int GetColorIndex(int slot) const;
    void SetColorIndex(int slot, int v);
    void ResetDefaults();

private:
    PluginSettingsV2 *m_s;
};

// The same words read from a host block (the dialog works on one).
int ColourSlotOf(const _PLUGINCFG *cfg, int slot);

} // namespace i3c
