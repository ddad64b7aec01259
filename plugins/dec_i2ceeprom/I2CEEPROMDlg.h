#pragma once
// The settings dialog of the 24-series EEPROM decoder, over the host's _PLUGINCFG: the two
// channels, the device-address form, the word-address width, the 24LCS61/62 mode, the glitch
// filter, thirteen label colours and the decode range. A block of another size is refused.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class CColorPicker;

class I2CEEPROMDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    enum Channel { kScl, kSda };

    explicit I2CEEPROMDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *ChannelSpin(int which) const { return m_channels->Spin(which); }
    QLabel *ChannelLabel(int which) const { return m_channels->Label(which); }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QRadioButton *ControlCode() const { return m_control; }
    QRadioButton *Address7() const { return m_address7; }
    QRadioButton *Address8() const { return m_address8; }
    QComboBox *AddressWidth() const { return m_width; }
    QCheckBox *Lcs() const { return m_lcs; }
    QCheckBox *IgnoreGlitch() const { return m_glitch; }
    QCheckBox *Hidden8Bit() const { return m_hidden; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void onLcs();
    void onControlCode();
    void onOtherForm();
    void onHidden();

    ChannelRows *m_channels;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QRadioButton *m_control, *m_address7, *m_address8;
    QComboBox *m_width;
    QCheckBox *m_lcs, *m_glitch, *m_hidden;
};
