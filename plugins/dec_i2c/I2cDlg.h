#pragma once
// The settings dialog of the I2C decoder, over the host's _PLUGINCFG. It writes the block only
// on OK; Cancel and closing leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class CColorPicker;
class cDoubleInputEdit;

class CI2cDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CI2cDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QSpinBox *SclSpin() const { return m_sclSpin; }
    QSpinBox *SdaSpin() const { return m_sdaSpin; }
    QSpinBox *GlitchSpin() const { return m_glitchSpin; }
    QLabel *SclLabel() const { return m_sclLabel; }
    QLabel *GlitchLabel() const { return m_glitchLabel; }
    QRadioButton *SevenBit() const { return m_sevenBit; }
    QRadioButton *EightBit() const { return m_eightBit; }
    QComboBox *Columns() const { return m_columns; }
    QCheckBox *ShowNack() const { return m_showNack; }
    QCheckBox *Unwrap() const { return m_unwrap; }
    QCheckBox *ClockStretch() const { return m_clockStretch; }
    QCheckBox *IgnoreGlitch() const { return m_ignoreGlitch; }
    cDoubleInputEdit *Timeout() const { return m_timeout; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    CColorPicker *Picker(int which) const { return m_pickers[which]; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    // Stored timeout as the edit shows it ("0.0" for none).
    static QString TimeoutText(const _PLUGINCFG *cfg);
    // Timeout text into the three timeout words.
    static void StoreTimeout(_PLUGINCFG *cfg, const QString &text);

    enum Picker { kStart, kRestart, kAddress, kDataWrite, kDataRead, kStop, kHidden1, kHidden2, kPickerCount };

public slots:
    void OnDefault();
    void OnClockStretch();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void updateLabels();

    _PLUGINCFG *m_cfg;
    QSpinBox *m_sclSpin, *m_sdaSpin, *m_glitchSpin;
    QLabel *m_sclLabel, *m_sdaLabel, *m_glitchLabel, *m_timeoutLabel, *m_usLabel;
    QRadioButton *m_sevenBit, *m_eightBit;
    QComboBox *m_columns, *m_from, *m_to;
    QCheckBox *m_showNack, *m_unwrap, *m_clockStretch, *m_ignoreGlitch;
    cDoubleInputEdit *m_timeout;
    CColorPicker *m_pickers[kPickerCount];
    QPushButton *m_default, *m_ok, *m_cancel;
};
