#pragma once
// The settings dialog of the UART decoder, over the host's _PLUGINCFG. OK stores every field;
// Cancel and closing leave 2 in the result word; a block of another size is refused (Refused())
// with a message and left as it was. As the decoder has always done, "Default" writes channels 0
// and 1 and the result word at once, and opening with Rx off sets channel 1 to 1.

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/FieldBinder.h"
#include "plugins/framework/dialog/PluginSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class CColorPicker;

class CUartDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CUartDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    QSpinBox *TxSpin() const { return m_channels->Spin(kTx); }
    QSpinBox *RxSpin() const { return m_channels->Spin(kRx); }
    QLabel *TxLabel() const { return m_channels->Label(kTx); }
    QLabel *RxLabel() const { return m_channels->Label(kRx); }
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
    QComboBox *From() const { return m_range->From(); }
    QComboBox *To() const { return m_range->To(); }

public slots:
    void OnRx();
    void OnAutoDetect();
    void OnDataBits();
    void OnLineWrap();
    void OnPattern2();
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum Line { kTx, kRx };

    void OnInitDialog();

    ChannelRows *m_channels;
    QLabel *m_bitRange, *m_pattern1Text;
    QCheckBox *m_rx, *m_autoDetect, *m_msbFirst, *m_invert, *m_showSP, *m_showScale, *m_idleWrap, *m_asciiOnly,
        *m_lineWrap, *m_pattern2;
    QComboBox *m_baud, *m_polarity, *m_dataBits, *m_parity, *m_stopBits, *m_decode, *m_reportSize;
    QLineEdit *m_pattern1Edit, *m_pattern2Edit;
    CColorPicker *m_txColour, *m_rxColour, *m_patternColour;
    DecodeRangeBox *m_range;
    FieldBinder m_fields;
    QWidget *m_picture;
};
