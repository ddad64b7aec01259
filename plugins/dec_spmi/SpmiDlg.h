#pragma once
// The settings dialog of the MIPI SPMI decoder, over the host's block: SCLK and SDATA, the
// decode range, the protocol version, arbitration off, the two report modes and the colours of
// the fourteen colour groups.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class cJxMipiSpmiDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxMipiSpmiDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    DecodeRangeBox *Range() const { return m_range; }
    QComboBox *Version() const { return m_version; }
    QCheckBox *ArbitrationOff() const { return m_arbitrationOff; }
    QCheckBox *Detailed() const { return m_detailed; }
    QCheckBox *Split() const { return m_split; }
    ColourPickerGrid *Colours() const { return m_colours; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    ChannelRows *m_channels;
    DecodeRangeBox *m_range;
    QComboBox *m_version;
    QCheckBox *m_arbitrationOff;
    QCheckBox *m_detailed;
    QCheckBox *m_split;
    QCheckBox *m_advanced;
    ColourPickerGrid *m_colours;
};
