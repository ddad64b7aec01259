#pragma once
// The settings dialog of the J1850 decoder, over the host's _PLUGINCFG: the line's channel, bit
// order, inversion and manufacturer, the eight label colours, the decode range, the transfer
// method and the timing values of that method in microseconds.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QString>

class ChannelRows;
class ColourPickerGrid;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class J1850Dlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit J1850Dlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    static constexpr int kPwmEdits = 9, kVpwEdits = 6;

    ChannelRows *Channel() const { return m_channel; }
    QRadioButton *LsbFirst() const { return m_lsb; }
    QRadioButton *MsbFirst() const { return m_msb; }
    QCheckBox *Invert() const { return m_invert; }
    QComboBox *Manufacturer() const { return m_manufacturer; }
    ColourPickerGrid *Colours() const { return m_colours; }
    DecodeRangeBox *Range() const { return m_range; }
    QRadioButton *PwmMethod() const { return m_pwm; }
    QRadioButton *VpwMethod() const { return m_vpw; }
    QLineEdit *PwmEdit(int word) const { return m_pwmEdits[word]; }
    QLineEdit *VpwEdit(int word) const { return m_vpwEdits[word]; }
    QGroupBox *PwmTiming() const { return m_pwmGroup; }
    QGroupBox *VpwTiming() const { return m_vpwGroup; }

    // An edit's text as nanoseconds: the number of microseconds it holds, when the whole text is
    // one number not above 10000; false otherwise.
    static bool ParseTiming(const QString &text, int32_t *nanoseconds);

public slots:
    void OnDefault() override;
    void OnPwm();
    void OnVpw();

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void showTimings(const int32_t *words, bool pwm);
    int32_t readTiming(QLineEdit *edit, const QLabel *label, int32_t fallback);

    ChannelRows *m_channel;
    QRadioButton *m_lsb, *m_msb;
    QCheckBox *m_invert;
    QComboBox *m_manufacturer;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QRadioButton *m_pwm, *m_vpw;
    QGroupBox *m_pwmGroup, *m_vpwGroup;
    QLineEdit *m_pwmEdits[kPwmEdits];
    QLineEdit *m_vpwEdits[kVpwEdits];
    QLabel *m_pwmLabels[kPwmEdits];
    QLabel *m_vpwLabels[kVpwEdits];
    int m_lastManufacturer = 0; // the row kept when the combo has none selected at OK
};
