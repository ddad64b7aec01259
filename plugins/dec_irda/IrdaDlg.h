#pragma once
// The settings dialog of the IrDA decoder, over the host's _PLUGINCFG. Nothing is written before
// OK, and OK writes nothing while the data rate is above the sample rate; Cancel and closing
// leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CColorPicker;

class IrDADlg : public QDialog
{
    Q_OBJECT
public:
    explicit IrDADlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    enum Picker { kStart, kData, kStop, kAddress, kCheck, kPickerCount };

    QComboBox *Channel() const { return m_channel; }
    QCheckBox *Invert() const { return m_invert; }
    CColorPicker *ColourPicker(int which) const { return m_pickers[which]; }
    QRadioButton *Sir() const { return m_sir; }
    QRadioButton *Hdlc() const { return m_hdlc; }
    QRadioButton *Fir() const { return m_fir; }
    QLineEdit *SirRate() const { return m_sirRate; }
    QLineEdit *HdlcRate() const { return m_hdlcRate; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    // The data rate the controls ask for, limited to the mode's range.
    uint32_t ChosenRate() const;

public slots:
    void OnSir();
    void OnHdlc();
    void OnFir();
    void OnDefault();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

private:
    void OnInitDialog();

    _PLUGINCFG *m_cfg;
    QComboBox *m_channel, *m_from, *m_to;
    QCheckBox *m_invert;
    CColorPicker *m_pickers[kPickerCount];
    QRadioButton *m_sir, *m_hdlc, *m_fir;
    QLabel *m_sirLabel, *m_sirUnit, *m_hdlcLabel, *m_hdlcUnit;
    QLineEdit *m_sirRate, *m_hdlcRate;
    QPushButton *m_default, *m_ok, *m_cancel;
};
