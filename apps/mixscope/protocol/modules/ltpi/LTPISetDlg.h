#pragma once
// The LTPI page of the protocol settings dialog: which probe input carries each link signal and
// whether it is inverted, the vendor-field parsing switches with the vendor file's buttons, the
// tunneled UARTs' line settings, and the trigger group (CRC, symbol and disparity errors, a data
// pattern of up to sixteen bytes in one direction).

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class cLTPIParam;
struct LTPIPatternRecord;

// Fills the pattern record's values and masks from hexadecimal bytes separated by blanks or
// commas (at most sixteen; parts that are no number are skipped); its count in byte 3.
void LTPIParsePattern(const QString &text, LTPIPatternRecord &record);
QString LTPIPatternText(const LTPIPatternRecord &record);

class LTPISetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit LTPISetDlg(cLTPIParam *param, QWidget *parent = nullptr);

    int Scaled(int n) const;

    QComboBox *m_cbSignal[4] = {};
    QToolButton *m_bnPolarity[4] = {};
    QCheckBox *ckVendorParsing = nullptr;
    QCheckBox *ckVendorAdvanced = nullptr;
    QPushButton *bnVendorOpen = nullptr;
    QPushButton *bnVendorReload = nullptr;
    QComboBox *cbBaud = nullptr;
    QComboBox *cbDataBits = nullptr;
    QComboBox *cbParity = nullptr;
    QComboBox *cbStopBits = nullptr;
    QComboBox *cbPolarity = nullptr;
    QGroupBox *gbTrigger = nullptr;
    QCheckBox *ckCrcError = nullptr;
    QCheckBox *ckSymbolError = nullptr;
    QCheckBox *ckDisparityError = nullptr;
    QCheckBox *ckPattern = nullptr;
    QComboBox *cbPatternDir = nullptr;
    QLineEdit *lePattern = nullptr;

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void OnVendorOpen();
    void OnVendorReload();
    void OnPolarityToggle();
    void OnChannelSwap();

private:
    void BuildPage();
    void LoadPage();
    void StoreTrigger();
    void setPolarity(int row, bool checked);

    cLTPIParam *m_pParam;
    bool m_fUpdating = false;
};
