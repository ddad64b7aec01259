#pragma once
// The settings dialog of the UART decoder, over the host's _PLUGINCFG. OK stores every field;
// Cancel and closing leave 2 in the result word. As the decoder has always done, "Default" writes
// channels 0 and 1 and the result word at once, and opening with Rx off sets channel 1 to 1.

#include "common/plugin/PluginContract.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class CColorPicker;

class CUartDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CUartDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    // True when the block was of another size: the box was shown and the result word is 2.
    bool Refused() const { return m_refused; }

    QSpinBox *TxSpin() const { return m_txSpin; }
    QSpinBox *RxSpin() const { return m_rxSpin; }
    QLabel *TxLabel() const { return m_txLabel; }
    QLabel *RxLabel() const { return m_rxLabel; }
    QCheckBox *Rx() const { return m_rx; }
    QCheckBox *AutoDetect() const { return m_autoDetect; }
    QComboBox *BaudRate() const { return m_baud; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *DataBits() const { return m_dataBits; }
    QComboBox *Parity() const { return m_parity; }
    QComboBox *StopBits() const { return m_stopBits; }
    QLabel *BitRange() const { return m_bitRange; }
    QCheckBox *MsbFirst() const { return m_msbFirst; }
    QCheckBox *InvertBits() const { return m_invert; }
    QCheckBox *ShowSP() const { return m_showSP; }
    QCheckBox *ShowScale() const { return m_showScale; }
    QComboBox *Decode() const { return m_decode; }
    QCheckBox *IdleWrap() const { return m_idleWrap; }
    QCheckBox *AsciiOnly() const { return m_asciiOnly; }
    QComboBox *ReportSize() const { return m_reportSize; }
    QCheckBox *LineWrap() const { return m_lineWrap; }
    QCheckBox *Pattern2() const { return m_pattern2; }
    QLineEdit *Pattern1Edit() const { return m_pattern1Edit; }
    QLineEdit *Pattern2Edit() const { return m_pattern2Edit; }
    CColorPicker *TxColour() const { return m_txColour; }
    CColorPicker *RxColour() const { return m_rxColour; }
    CColorPicker *PatternColour() const { return m_patternColour; }
    QComboBox *From() const { return m_from; }
    QComboBox *To() const { return m_to; }
    QPushButton *DefaultButton() const { return m_default; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

public slots:
    void OnRx();
    void OnAutoDetect();
    void OnDataBits();
    void OnLineWrap();
    void OnPattern2();
    void OnDefault();
    void accept() override; // OnOK
    void reject() override; // OnCancel and closing

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void updateLabels();

    _PLUGINCFG *m_cfg;
    bool m_refused = false;
    QSpinBox *m_txSpin, *m_rxSpin;
    QLabel *m_txLabel, *m_rxLabel, *m_bitRange, *m_pattern1Text;
    QCheckBox *m_rx, *m_autoDetect, *m_msbFirst, *m_invert, *m_showSP, *m_showScale, *m_idleWrap, *m_asciiOnly,
        *m_lineWrap, *m_pattern2;
    QComboBox *m_baud, *m_polarity, *m_dataBits, *m_parity, *m_stopBits, *m_decode, *m_reportSize, *m_from, *m_to;
    QLineEdit *m_pattern1Edit, *m_pattern2Edit;
    CColorPicker *m_txColour, *m_rxColour, *m_patternColour;
    QWidget *m_picture;
    QPushButton *m_default, *m_ok, *m_cancel;
};
