/*
 * Moves the decoder's settings between the host's block and the accessor's own copies. Build and
 * Refresh fill the copies that the getters decode, while the setters write straight into the block
 * kept by Build, so a changed value reaches the getters only after another Refresh. The setters
 * use m_cfg without a null test, so Build must have run first.
 */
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
    // The slot names both the word and the bits: colour 9 sits in word 2, bits 4 to 7.
    const SettingsField &slot = Duz3Fields::kColourSlots[k];
    return int(slot.From(m_words[slot.Word()]));
}

int Duz3Settings::SvcTimeoutChoice() const
{
    // Version 2 keeps the choice in word 3, bits 0 and 1; any other version uses word 2, bits 22
    // and 23. SetSvcTimeout writes only the word 3 place.
    return SettingsVersion() == 2 ? int(Duz3Fields::kSvcTimeout.From(m_words[3]))
                                  : int(Duz3Fields::kOldSvcTimeout.From(m_words[2]));
}

void Duz3Settings::SetRangeFrom(int v)
{
    Duz3Fields::kRangeFrom.set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetRangeTo(int v)
{
    Duz3Fields::kRangeTo.set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetTargetCount(int v)
{
    Duz3Fields::kTargetCount.set(m_cfg, uint32_t(v));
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
    Duz3Fields::kColourSlots[k].Set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetSvcTimeout(int v)
{
    Duz3Fields::kSvcTimeout.set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetTargetCountEnable(bool on)
{
    Duz3Fields::kTargetCountEnable.set(m_cfg, on);
}

void Duz3Settings::SetRevision(int v)
{
    Duz3Fields::kRevision.set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetSettingsVersion(int v)
{
    Duz3Fields::kSettingsVersion.set(m_cfg, uint32_t(v));
}

void Duz3Settings::SetConfigured()
{
    Duz3Fields::kConfiguredFlag.set(m_cfg, true);
}

void Duz3Settings::SetFlag(uint16_t bit, bool on)
{
    // Starts from the block's word, not from m_flags, so several calls in a row add up without a
    // Refresh between them.
    m_cfg->wDecoderFlags = uint16_t(on ? (m_cfg->wDecoderFlags | bit) : (m_cfg->wDecoderFlags & ~bit));
}

void Duz3Settings::SetFlagsWord(uint16_t flags)
{
    m_cfg->wDecoderFlags = flags;
}

void Duz3Settings::ResetDecoderWords()
{
    SetChannels(0, 1, 2);
    WriteFieldDefaults(m_cfg, Duz3Fields::kFieldTable);
}

const VrScaleEntry &Duz3Settings::Entry(int address) const
{
    // A negative address gets slot 0 too, which keeps the index within the seven slots.
    return m_table.slot[(address < 0 || address > 6) ? 0 : address];
}
