#pragma once
// "SD Error Trigger Settings": the error checks of the SD trigger, edited straight into its
// clause structure (the CRC7 and CRC16 triggers with their read and write command lists, one
// of four time-out triggers with its limit, and the commands that arm the time-out). The values
// reach the record with the trigger dialog's next encode. A first opening (no confirmed error
// settings yet) writes the first-open defaults into the clause at once; only OK confirms.

#include <QDialog>

class SD_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class SD_ErrorSettingDlg : public QDialog
{
    Q_OBJECT

public:
    SD_ErrorSettingDlg(SD_ClauseStruct *clause, QWidget *parent = nullptr);

    QTabWidget *tabWidget = nullptr;
    QCheckBox *ckByPassCmd13 = nullptr;
    QCheckBox *ckAuxCRC = nullptr;
    QCheckBox *ckCRC7_Err = nullptr;
    QGroupBox *gbCRC16_Err = nullptr;
    QComboBox *cbRdCmd[4] = {};
    QComboBox *cbWrCmd[4] = {};
    QGroupBox *gbEnableTimeout = nullptr;
    QRadioButton *rbchkData2Data = nullptr;
    QRadioButton *rbChkCmdBusy = nullptr;
    QRadioButton *rbchkData2Crcs = nullptr;
    QRadioButton *rbchkCrcs2Data = nullptr;
    QGroupBox *gbTrigDataTimeout = nullptr;
    QGroupBox *gbTrigCBusyTimeout = nullptr;
    QGroupBox *gbTrigCRCStatusTimeout = nullptr;
    QGroupBox *gbTrigBusyTimeout = nullptr;
    QLineEdit *edDataTimeoutTime = nullptr;
    QLineEdit *edCBusyTimeoutTime = nullptr;
    QLineEdit *edCRCStatusTimeoutTime = nullptr;
    QLineEdit *edBusyTimeoutTime = nullptr;
    QComboBox *cbDataTimeoutTimeUnit = nullptr;
    QComboBox *cbCBusyTimeoutTimeUnit = nullptr;
    QComboBox *cbCRCStatusTimeoutTimeUnit = nullptr;
    QComboBox *cbBusyTimeoutTimeUnit = nullptr;
    QComboBox *cbBusyTimeoutSel[4] = {};
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_rbchkData2Data_clicked();
    void on_rbchkData2Crcs_clicked();
    void on_rbchkCrcs2Data_clicked();
    void on_gbEnableTimeout_toggled(bool on);
    void on_rbChkCmdBusy_clicked();

private:
    void BuildForm();
    void InitClauseDefaults();
    void LoadSettings();
    // The choice's radio button checked, its group enabled and the others not.
    void Choose(int choice);

    SD_ClauseStruct *m_clause;
};
