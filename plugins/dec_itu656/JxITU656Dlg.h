#pragma once
// The settings dialog of the BT.656 decoder, over the host's _PLUGINCFG: the clock and the ten
// data channels, 8 or 10 data bits, the label colours, the decode range and the raw-data option.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class JxITU656Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit JxITU656Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *DataBits() const { return m_dataBits; }
    QComboBox *ChannelNumber() const { return m_channelNumber; }
    QCheckBox *SaveRaw() const { return m_saveRaw; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onDataBits(int index);

    ChannelRows *m_channels;
    QComboBox *m_dataBits;
    QComboBox *m_channelNumber;
    QCheckBox *m_saveRaw;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
