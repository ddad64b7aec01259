#pragma once
// The settings dialog of the MDDI decoder, over the host's _PLUGINCFG: the STB and D0 channels
// and which wire of D0 is probed, the colours of lengths, headers and data, the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QRadioButton;

class JxMDDI_Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxMDDI_Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QRadioButton *PlusWire() const { return m_plus; }
    QRadioButton *MinusWire() const { return m_minus; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QRadioButton *m_plus;
    QRadioButton *m_minus;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
