#pragma once
// The settings dialog of the 3-Wire decoder, over the host's _PLUGINCFG. It writes the block
// only on OK (the defaults it shows included); Cancel and closing leave 2 in the result word.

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

class Jx3WireDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    enum Channel { kCs, kWr, kData, kRd, kChannelCount };
    enum Picker { kOperation, kAddress, kCommand, kDataColour, kStart, kPickerCount };

    explicit Jx3WireDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // True when the block was of another size: the dialog said so and must not run (Refused()).
    bool Incompatible() const { return Refused(); }

    QSpinBox *ChannelSpin(int which) const { return m_channels->Spin(kRow[which]); }
    QLabel *ChannelLabel(int which) const { return m_channels->Label(kRow[which]); }
    QLabel *RowLabel(int which) const { return m_channels->Name(kRow[which]); }
    QCheckBox *RdUsed() const { return m_rdUsed; }
    QRadioButton *Led() const { return m_led; }
    QRadioButton *Lcd() const { return m_lcd; }
    QRadioButton *Eeprom() const { return m_eeprom; }
    QComboBox *Chip() const { return m_chip; }
    QComboBox *Part() const { return m_part; }
    QComboBox *Organisation() const { return m_organisation; }
    QRadioButton *CsHigh() const { return m_csHigh; }
    QRadioButton *CsLow() const { return m_csLow; }
    QRadioButton *Rising() const { return m_rising; }
    QRadioButton *Falling() const { return m_falling; }
    CColorPicker *Colour(int which) const { return m_colours->Picker(which); }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    // The dialog's row of each channel: CS, WR, then RD with its check box, then DATA.
    static constexpr int kRow[kChannelCount] = {0, 1, 3, 2};

    void OnInitDialog();
    // Shows settings words, channels and colours in the controls.
    void showSettings(const int32_t *channels, uint32_t w0, uint32_t w1, uint32_t w2);
    void applyMode();

    ChannelRows *m_channels;
    QCheckBox *m_rdUsed;
    QRadioButton *m_led, *m_lcd, *m_eeprom, *m_csHigh, *m_csLow, *m_rising, *m_falling;
    QComboBox *m_chip, *m_part, *m_organisation;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
};
