#pragma once
// The SVID settings dialog ("SerialVID Settings") over the host's _PLUGINCFG: the SClk, SData and
// Alert channels, the Alert# line and its slew rates, one PWM spec for all regulators or one per
// address, the frame checks, ten record colours and the decode range.

#include "plugins/dec_svid/SvidSettings.h"

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class ChannelRows;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTableWidget;

class cJxDlgSVID : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit cJxDlgSVID(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    ChannelRows *Channels() const { return m_channels; }
    QCheckBox *Alert() const { return m_alert; }
    QRadioButton *Single() const { return m_single; }
    QRadioButton *Multiple() const { return m_multiple; }
    QCheckBox *StopPattern() const { return m_stopPattern; }
    QCheckBox *ClockDuty() const { return m_clockDuty; }
    QCheckBox *Preamble() const { return m_preamble; }
    QComboBox *PwmSpec() const { return m_pwmCombo; }
    QComboBox *FastRate() const { return m_fast; }
    QComboBox *SlowRate() const { return m_slow; }
    QTableWidget *AddressList() const { return m_addressList; }
    QListWidget *Chooser() const { return m_chooser; }
    // Colour row n (0 Start .. 9 Frame fill).
    CColorPicker *Picker(int row) const { return m_pickers[row]; }
    DecodeRangeBox *Range() const { return m_range; }

public slots:
    void OnDefault() override;
    void OnAlert();
    void OnSingle();
    void OnMultiple();
    void OnPwmChanged(int index);
    void OnAddressClicked(int row);
    void OnChosen(int spec);

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refillRates(int spec);
    void showAddressRows();
    void showChooser(bool open);

    int m_specs[Svid::kAddresses] = {};
    int m_editRow = -1;
    ChannelRows *m_channels;
    QCheckBox *m_alert;
    QRadioButton *m_single, *m_multiple;
    QCheckBox *m_stopPattern, *m_clockDuty, *m_preamble;
    QGroupBox *m_startup;
    QLabel *m_pwmLabel, *m_fastLabel, *m_fastUnit, *m_slowLabel;
    QComboBox *m_pwmCombo, *m_fast, *m_slow;
    QTableWidget *m_addressList;
    QListWidget *m_chooser;
    CColorPicker *m_pickers[Svid::kColourRows];
    QLabel *m_pickerLabels[Svid::kColourRows];
    DecodeRangeBox *m_range;
};
