#pragma once
// The LCD1602 settings dialog ("LCD1602 Ver. 1.0 Settings") over the host's _PLUGINCFG: the RS,
// RW, E and DB0 .. DB7 channels, the 8- or 4-line interface, the merged report, a colour per
// instruction kind and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QRadioButton;

class LCD1602Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit LCD1602Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QRadioButton *EightLines() const { return m_eight; }
    QRadioButton *FourLines() const { return m_four; }
    QCheckBox *Merge() const { return m_merge; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onLines();

    ChannelRows *m_channels;
    QRadioButton *m_eight, *m_four;
    QCheckBox *m_merge;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
