#pragma once
// The UFCS settings dialog ("UFCS Settings") over the host's _PLUGINCFG: the Tx and Rx channels,
// which line the waveform shows, the report colours of the two lines and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;

class CUFCSDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CUFCSDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *WaveformLine() const { return m_waveform; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QComboBox *m_waveform;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
