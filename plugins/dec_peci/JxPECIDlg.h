#pragma once
// The PECI settings dialog ("PECI Settings") over the host's _PLUGINCFG: the PECI line, the
// report layout, the SYNC options, five record colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QRadioButton;

class JxPECIDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxPECIDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    static constexpr int kPickers = 5;
    ChannelRows *Channels() const { return m_channels; }
    QRadioButton *Normal() const { return m_normal; }
    QRadioButton *Advance() const { return m_advance; }
    QCheckBox *NoSync() const { return m_noSync; }
    QCheckBox *NoCompare() const { return m_noCompare; }
    // Sync, Address, WL / RL, FCS, Data.
    CColorPicker *Picker(int i) const { return m_pickers[i]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QRadioButton *m_normal, *m_advance;
    QCheckBox *m_noSync, *m_noCompare;
    CColorPicker *m_pickers[kPickers];
    DecodeRangeBox *m_range;
};
