#pragma once
// The settings dialog of the 3-Wire decoder, over the host's _PLUGINCFG. It writes the block
// only on OK (the defaults it shows included); Cancel and closing leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class CColorPicker;

class Jx3WireDlg : public QDialog
{
    Q_OBJECT
public:
    enum Channel { kCs, kWr, kData, kRd, kChannelCount };
    enum Picker { kOperation, kAddress, kCommand, kDataColour, kStart, kPickerCount };

    explicit Jx3WireDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // True when the block was of another size: the dialog said so and must not run.
    bool Incompatible() const { return m_incompatible; }

    QSpinBox *ChannelSpin(int which) const { return m_spins[which]; }
    QLabel *ChannelLabel(int which) const { return m_values[which]; }
    QLabel *RowLabel(int which) const { return m_rowLabels[which]; }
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
    CColorPicker *Colour(int which) const { return m_pickers[which]; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

public slots:
    void OnDefault();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    // Shows settings words, channels and colours in the controls.
    void showSettings(const int32_t *channels, uint32_t w0, uint32_t w1, uint32_t w2);
    void applyMode();
    void updateLabels();

    _PLUGINCFG *m_cfg;
    bool m_incompatible = false;
    QSpinBox *m_spins[kChannelCount];
    QLabel *m_values[kChannelCount];
    QLabel *m_rowLabels[kChannelCount];
    QCheckBox *m_rdUsed;
    QRadioButton *m_led, *m_lcd, *m_eeprom, *m_csHigh, *m_csLow, *m_rising, *m_falling;
    QComboBox *m_chip, *m_part, *m_organisation, *m_from, *m_to;
    CColorPicker *m_pickers[kPickerCount];
    QPushButton *m_default, *m_ok, *m_cancel;
};
