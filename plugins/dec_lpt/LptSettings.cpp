#include "plugins/dec_lpt/LptSettings.h"

using namespace Lpt;

namespace {

constexpr int kPackedFirst = 12; // +456: the first packed word of the channel map

} // namespace

LptSettings::LptSettings(_PLUGINCFG *cfg) : m_cfg(cfg)
{
    m_enabled[kInit] = cfg->dwSettings[0] & (1u << 8);
    m_enabled[kIntr] = cfg->dwSettings[0] & (1u << 9);
    for (int n = 0; n < kRequired; ++n)
        m_channels[n] = cfg->iChannelMap[n];
    int packed = kPackedFirst;
    for (int n = kInit; n <= kIntr; ++n)
        m_channels[n] = m_enabled[n] ? cfg->iChannelMap[packed++] : 0;
}

void LptSettings::SetChannel(int n, int32_t channel)
{
    if (n < 0 || n >= kSignals)
        return;
    m_channels[n] = channel;
    if (n < kRequired) {
        m_cfg->iChannelMap[n] = channel;
        return;
    }
    if (m_enabled[n])
        repack();
}

void LptSettings::SetEnabled(int n, bool on)
{
    if (n < kRequired || n >= kSignals)
        return;
    m_enabled[n] = on;
    m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0xF00u) | (m_enabled[kInit] ? 1u << 8 : 0u) |
                           (m_enabled[kIntr] ? 1u << 9 : 0u);
    repack();
}

void LptSettings::repack()
{
    int packed = kPackedFirst;
    for (int n = kInit; n <= kIntr; ++n)
        if (m_enabled[n])
            m_cfg->iChannelMap[packed++] = m_channels[n];
    m_cfg->dwInputCount = uint32_t(packed);
}

void LptSettings::SetColor(int i, int index)
{
    if (i < 0 || i > 7)
        return;
    m_cfg->dwSettings[1] = (m_cfg->dwSettings[1] & ~(0xFu << (4 * i))) | uint32_t(index & 0xF) << (4 * i);
}

void LptSettings::SetAddressTableReport(bool on)
{
    m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~(1u << 12)) | (on ? 1u << 12 : 0u);
}

int LptSettings::SignalOfInput(const _PLUGINCFG *cfg, int k)
{
    if (k >= 0 && k < kRequired)
        return k;
    int seen = kRequired;
    for (int n = kInit; n <= kIntr; ++n)
        if ((cfg->dwSettings[0] & (1u << (8 + n - kInit))) && seen++ == k)
            return n;
    return -1;
}

void LptSettings::SetDefaults()
{
    SetEnabled(kInit, false);
    SetEnabled(kIntr, false);
    for (int n = 0; n < kSignals; ++n)
        SetChannel(n, n);
    SetAddressTableReport(false);
    for (int i = 0; i < 4; ++i)
        SetColor(i, i);
    SetFrom(0);
    SetTo(0);
}
