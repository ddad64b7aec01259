#pragma once
// The settings dialog of the Qi decoder, over the host's _PLUGINCFG: the signal's channel, the
// advanced decode option, the colours of the seven colour slots and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;

class QiDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit QiDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channel() const { return m_channel; }
    QCheckBox *Advanced() const { return m_advanced; }
    ColourPickerGrid *Colours() const { return m_colours; }
    // The picker of colour slot 0..6 (the grid shows them in two columns).
    static int PickerOfSlot(int slot);
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channel;
    QCheckBox *m_advanced;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
