#pragma once
// The settings dialog of the FlexRay decoder, over the host's _PLUGINCFG: the signal source and
// its two inputs, the enable line, the FlexRay channel, the data rate or its detection, the bit
// scale, the 15 label colours and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;

class cJxDlgFlexRaySet : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgFlexRaySet(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QComboBox *Source() const { return m_source; }
    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *UseEnable() const { return m_useEnable; }
    QLabel *Note() const { return m_note; }
    QCheckBox *AutoRate() const { return m_autoRate; }
    QComboBox *Rate() const { return m_rate; }
    QComboBox *Channel() const { return m_channel; }
    QCheckBox *Scale() const { return m_scale; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

    // The rate text as the stored field (10 kbit/s): a number of Mbit/s times 100, 100..2000.
    static uint32_t RateFieldOf(const QString &text);

public slots:
    void OnDefault() override;
    void OnSourceChange();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void refreshLabels();

    ChannelRows *m_channels;
    QComboBox *m_source;
    QCheckBox *m_useEnable;
    QLabel *m_note;
    QCheckBox *m_autoRate;
    QComboBox *m_rate;
    QComboBox *m_channel;
    QCheckBox *m_scale;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    int m_inputs = 1;
};
