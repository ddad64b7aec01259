#pragma once
// The Modbus settings dialog ("Modbus Settings") over the host's _PLUGINCFG: the Tx and Rx lines
// with the frame gap of a shared line, the transmission mode, the UART format (detected or
// manual), the checksum check, the report options, six colours and the decode range. A block of
// another size is refused with a message and only its result word written (2). "Default" writes
// the defaults into the block at once, as the decoder always has; OK writes every setting.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

class CColorPicker;
class DecodeRangeBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CModbusDlg : public PluginSettingsDialog
{
    Q_OBJECT
public:
    explicit CModbusDlg(_PLUGINCFG *cfg, QWidget *parent = nullptr);

    enum Colour { kTxRx, kAddress, kFunction, kData, kHeader, kEnd, kColours };

    QSpinBox *TxSpin() const { return m_spin[0]; }
    QSpinBox *RxSpin() const { return m_spin[1]; }
    QLabel *TxLabel() const { return m_label[0]; }
    QLabel *RxLabel() const { return m_label[1]; }
    QCheckBox *Rx() const { return m_rx; }
    QLineEdit *FrameGap() const { return m_gap; }
    QLabel *FrameGapCaption() const { return m_gapCaption; }
    QRadioButton *AsciiMode() const { return m_ascii; }
    QRadioButton *RtuMode() const { return m_rtu; }
    QRadioButton *AutoDetect() const { return m_auto; }
    QRadioButton *Manual() const { return m_manual; }
    QComboBox *BaudRate() const { return m_baud; }
    QComboBox *Polarity() const { return m_polarity; }
    QComboBox *Parity() const { return m_parity; }
    QComboBox *DataBits() const { return m_dataBits; }
    QCheckBox *Check() const { return m_check; }
    QCheckBox *AdvancedReport() const { return m_advanced; }
    QCheckBox *MsbFirst() const { return m_msbFirst; }
    QComboBox *Decode() const { return m_decode; }
    QCheckBox *ShowScale() const { return m_showScale; }
    CColorPicker *ColourPicker(Colour c) const { return m_colour[c]; }
    QComboBox *From() const;
    QComboBox *To() const;

public slots:
    void OnDefault() override;

protected:
    bool StoreSettings(_PLUGINCFG *cfg) override;

private:
    void loadSettings(const _PLUGINCFG *cfg);
    void onRx();
    void onMode();
    void frameGapRule();
    void manualRule();
    void showChannel(int input, int channel);

    QSpinBox *m_spin[2];
    QLabel *m_label[2];
    QCheckBox *m_rx, *m_check, *m_advanced, *m_msbFirst, *m_showScale;
    QLabel *m_gapCaption, *m_gapUnit;
    QLineEdit *m_gap;
    QRadioButton *m_ascii, *m_rtu, *m_auto, *m_manual;
    QComboBox *m_baud, *m_polarity, *m_parity, *m_dataBits, *m_decode;
    CColorPicker *m_colour[kColours];
    DecodeRangeBox *m_range;
};
