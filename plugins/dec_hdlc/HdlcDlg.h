#pragma once
// The settings dialog of the HDLC decoder, over the host's _PLUGINCFG. It writes the block only
// on OK; Cancel and closing leave 2 in the result word.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class CColorPicker;

class HDLCDlg : public QDialog
{
    Q_OBJECT
public:
    enum Picker { kFlag, kAddress, kControl, kInformation, kFcs, kIFrame, kSFrame, kUFrame, kPickerCount };

    explicit HDLCDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // Control access for tests.
    QComboBox *Data() const { return m_data; }
    QComboBox *Mode() const { return m_mode; }
    QComboBox *Parity() const { return m_parity; }
    QComboBox *Baud() const { return m_baud; }
    QComboBox *AddressBits() const { return m_addressBits; }
    QComboBox *ControlBits() const { return m_controlBits; }
    QComboBox *FcsBits() const { return m_fcsBits; }
    QComboBox *Order() const { return m_order; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    CColorPicker *Colour(int which) const { return m_pickers[which]; }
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

    _PLUGINCFG *m_cfg;
    QComboBox *m_data, *m_mode, *m_parity, *m_baud, *m_addressBits, *m_controlBits, *m_fcsBits, *m_order;
    QComboBox *m_from, *m_to;
    CColorPicker *m_pickers[kPickerCount];
    QLabel *m_headings[3];
    QPushButton *m_default, *m_ok, *m_cancel;
};
