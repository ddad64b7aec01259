#include "plugins/dec_duz3/Duz3Settings.h"

void Duz3Settings::Build(_PLUGINCFG *cfg)
{
    Refresh(cfg);
    m_cfg = cfg;
}

void Duz3Settings::Refresh(const _PLUGINCFG *cfg)
{
    m_channelCount = cfg->dwMaxCh;
    m_dlgResult = cfg->iDlgResult;
    m_lineCount = cfg->dwInputCount;
    m_flags = cfg->wDecoderFlags;
    for (int n = 0; n < 4; ++n)
        m_words[n] = cfg->dwSettings[n];
    for (int i = 0; i < 3; ++i)
        m_channels[i] = cfg->iChannelMap[i];
}

int Duz3Settings::Colour(int k) const
{
    if (k < 0 || k >= kColourFields)
        return 0;
    return k < 8 ? int((m_words[1] >> (4 * k)) & 0xF) : int((m_words[2] >> (4 * (k - 8))) & 0xF);
}

int Duz3Settings::SvcTimeoutChoice() const
{
    return SettingsVersion() == 2 ? int(m_words[3] & 3) : int((m_words[2] >> 22) & 3);
}

void Duz3Settings::SetRangeFrom(int v)
{
    m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0xFu) | (uint32_t(v) & 0xF);
}

void Duz3Settings::SetRangeTo(int v)
{
    m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0xF0u) | ((uint32_t(v) & 0xF) << 4);
}

void Duz3Settings::SetTargetCount(int v)
{
    m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0x3F00u) | ((uint32_t(v) & 0x3F) << 8);
}

void Duz3Settings::SetChannels(int32_t svc, int32_t svd, int32_t svt)
{
    m_cfg->iChannelMap[0] = svc;
    m_cfg->iChannelMap[1] = svd;
    m_cfg->iChannelMap[2] = svt;
}

void Duz3Settings::SetColour(int k, int v)
{
    if (k < 0 || k >= kColourFields)
        return;
    uint32_t &word = m_cfg->dwSettings[k < 8 ? 1 : 2];
    const int shift = 4 * (k < 8 ? k : k - 8);
    word = (word & ~(0xFu << shift)) | ((uint32_t(v) & 0xF) << shift);
}

void Duz3Settings::SetSvcTimeout(int v)
{
    m_cfg->dwSettings[3] = (m_cfg->dwSettings[3] & ~3u) | (uint32_t(v) & 3);
}

void Duz3Settings::SetTargetCountEnable(bool on)
{
    m_cfg->dwSettings[3] = on ? (m_cfg->dwSettings[3] | 4u) : (m_cfg->dwSettings[3] & ~4u);
}

void Duz3Settings::SetRevision(int v)
{
    m_cfg->dwSettings[3] = (m_cfg->dwSettings[3] & ~0x18u) | ((uint32_t(v) & 3) << 3);
}

void Duz3Settings::SetSettingsVersion(int v)
{
    m_cfg->wDecoderFlags = uint16_t((m_cfg->wDecoderFlags & 0x0FFF) | ((uint32_t(v) & 0xF) << 12));
}

void Duz3Settings::SetConfigured()
{
    m_cfg->wDecoderFlags = uint16_t(m_cfg->wDecoderFlags | kConfigured);
}

void Duz3Settings::SetFlag(uint16_t bit, bool on)
{
    m_cfg->wDecoderFlags = uint16_t(on ? (m_cfg->wDecoderFlags | bit) : (m_cfg->wDecoderFlags & ~bit));
}

void Duz3Settings::SetFlagsWord(uint16_t flags)
{
    m_cfg->wDecoderFlags = flags;
}

void Duz3Settings::ResetDecoderWords()
{
    SetChannels(0, 1, 2);
    SetRangeFrom(0);
    SetRangeTo(0);
    for (int k = 0; k < kColourFields; ++k)
        SetColour(k, k == 8 ? 13 : k);
    SetFlagsWord(0x0400 | 0x0008 | 0x0010 | 0x0020);
}

const VrScaleEntry &Duz3Settings::Entry(int address) const
{
    return m_table.slot[(address < 0 || address > 6) ? 0 : address];
}
