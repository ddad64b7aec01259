#pragma once
// The settings dialog of the IrDA decoder, over the host's _PLUGINCFG. Nothing is written before
// OK, and OK writes nothing while the data rate is above the sample rate; Cancel and closing
// leave 2 in the result word.

#include "plugins/framework/dialog/ColourPickerGrid.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CColorPicker;

class IrDADlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit IrDADlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    enum Picker { kStart, kData, kStop, kAddress, kCheck, kPickerCount };

    QComboBox *Channel() const { return m_channel; }
    QCheckBox *Invert() const { return m_invert; }
    CColorPicker *ColourPicker(int which) const { return m_colours->Picker(which); }
    QRadioButton *Sir() const { return m_sir; }
    QRadioButton *Hdlc() const { return m_hdlc; }
    QRadioButton *Fir() const { return m_fir; }
    QLineEdit *SirRate() const { return m_sirRate; }
    QLineEdit *HdlcRate() const { return m_hdlcRate; }
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

    // The data rate the controls ask for, limited to the mode's range.
    uint32_t ChosenRate() const;

public slots:
    void OnSir();
    void OnHdlc();
    void OnFir();
    void OnDefault() override;

protected:
    // Refused, with a message, while the data rate is above the sample rate.
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void OnInitDialog();

    QComboBox *m_channel;
    QCheckBox *m_invert;
    ColourPickerGrid *m_colours;
    DecodeRangeBox *m_range;
    QRadioButton *m_sir, *m_hdlc, *m_fir;
    QLabel *m_sirLabel, *m_sirUnit, *m_hdlcLabel, *m_hdlcUnit;
    QLineEdit *m_sirRate, *m_hdlcRate;
};
