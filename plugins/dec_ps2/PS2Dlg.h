#pragma once
// The settings dialog of the PS/2 decoder, over the host's _PLUGINCFG: the Clock and Data
// channels, the mode (Keyboard, Mouse, Other) with its startup settings, the Matlab export of
// Other mode, the host and device colours and the decode range. It reads the older layouts of
// the settings and always writes the current one.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QRadioButton;

class PS2Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit PS2Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Matlab() const { return m_matlab; }
    QRadioButton *Keyboard() const { return m_keyboard; }
    QRadioButton *Mouse() const { return m_mouse; }
    QRadioButton *Other() const { return m_other; }
    QComboBox *ScanCodeSet() const { return m_scanSet; }
    QComboBox *MouseType() const { return m_mouseType; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void applyModeRule();

    ChannelRows *m_channels;
    QCheckBox *m_matlab;
    QRadioButton *m_keyboard, *m_mouse, *m_other;
    QComboBox *m_scanSet, *m_mouseType;
    ColourPickerGrid *m_colours; // 0 host, 1 device
    DecodeRangeBox *m_range;
};
