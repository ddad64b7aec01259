/*
 * Keeps cached channels and optional switches beside the host's block and writes changes through
 * to it. A required signal's map slot is its own number, while the enabled optional ones are
 * packed from slot 12, so switching one can move the other. The constructor, repack and
 * SignalOfInput each walk that packing in signal order and must be changed together.
 */
#include "plugins/dec_lpt/LptSettings.h"

using namespace Lpt;

namespace {

constexpr int kPackedFirst = 12; // +456: the first packed word of the channel map

} // namespace

LptSettings::LptSettings(_PLUGINCFG *cfg) : m_cfg(cfg)
{
    // The switches are read first because they decide which packed slot belongs to which signal
    // below.
    for (int n = kInit; n <= kIntr; ++n)
        m_enabled[n] = (kOptionalSignals.get(cfg) >> (n - kInit)) & 1;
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
    // A disabled signal's channel stays in the cache only, and reaches the block once SetEnabled
    // turns the signal on.
    if (m_enabled[n])
        repack();
}

void LptSettings::SetEnabled(int n, bool on)
{
    if (n < kRequired || n >= kSignals)
        return;
    m_enabled[n] = on;
    uint32_t enabled = 0;
    for (int k = kInit; k <= kIntr; ++k)
        if (m_enabled[k])
            enabled |= 1u << (k - kInit);
    kOptionalSignals.set(m_cfg, enabled);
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
    kColourSlots[i].Set(m_cfg, uint32_t(index));
}

void LptSettings::SetAddressTableReport(bool on)
{
    kAddressTableField.set(m_cfg, on);
}

int LptSettings::SignalOfInput(const _PLUGINCFG *cfg, int k)
{
    if (k >= 0 && k < kRequired)
        return k;
    int seen = kRequired;
    // Only enabled signals advance seen: with /nIntr alone, k = 12 returns 13 and k = 13 returns
    // -1.
    for (int n = kInit; n <= kIntr; ++n)
        if (((kOptionalSignals.get(cfg) >> (n - kInit)) & 1) && seen++ == k)
            return n;
    return -1;
}

void LptSettings::SetDefaults()
{
    SetEnabled(kInit, false);
    SetEnabled(kIntr, false);
    // With both optional signals already off, channels 12 and 13 change only the cache.
    for (int n = 0; n < kSignals; ++n)
        SetChannel(n, n);
    WriteFieldDefaults(m_cfg, kFieldTable);
}
