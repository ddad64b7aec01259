#pragma once
// The BSD settings dialog over the host's block: the bus line's channel, the bit rate, six label
// colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QComboBox;
struct PluginSettingsV2;

class cJxBSDDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxBSDDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QComboBox *BitRate() const { return m_bitRate; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    QComboBox *m_bitRate;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};

// ConfigDialog's entry: the dialog over the layer's settings view (cancelled without a display).
void RunBsdDialog(PluginSettingsV2 *settings);
