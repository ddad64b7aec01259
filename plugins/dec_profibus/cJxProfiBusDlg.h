#pragma once
// The settings dialog of the PROFIBUS decoder, over the host's _PLUGINCFG: the line's channel and
// polarity, the bit rate measured or typed, the bit order, the field colours (START, STOP and
// PARITY kept by hidden pickers) and the decode range.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;

class cJxProfiBusDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxProfiBusDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    ChannelRows *Channel() const { return m_channel; }
    QComboBox *Option() const { return m_option; }
    QCheckBox *AutoDetect() const { return m_auto; }
    QComboBox *BaudRate() const { return m_baud; }
    QCheckBox *MsbFirst() const { return m_msbFirst; }
    QCheckBox *ShowScale() const { return m_scale; }
    // Pickers in the order of ProfiBus::Colour (the last three hidden).
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    // The defaults into the block at once, then into the controls.
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The controls from a channel, the three settings words and the option word.
    // The controls from a block.
    void load(const _PLUGINCFG *cfg);

    ChannelRows *m_channel;
    QComboBox *m_option;
    QCheckBox *m_auto;
    QComboBox *m_baud;
    QCheckBox *m_msbFirst;
    QCheckBox *m_scale;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
