#pragma once
// The USB PD page of the protocol settings: the CC1 and CC2 channels with the data rate, the
// threshold, and the VDM option with the user's definition file "USBPD_VDM.txt" shown, opened
// in the desktop's editor and reloaded.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

class cUSB_PDParam;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class cUSB_PDSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cUSB_PDSetDlg(cUSB_PDParam *param, QWidget *parent = nullptr);
    ~cUSB_PDSetDlg() override;

    // The definition file in the settings folder.
    static QString DefinitionPath();
    // Writes the built-in definitions when no file exists yet (a user's file is never
    // replaced), through an atomic save; false when it could not be written.
    static bool EnsureDefinitionFile();

    QPlainTextEdit *m_edVDM = nullptr;
    QCheckBox *m_ckVDM = nullptr;
    QPushButton *m_bnEditCustom = nullptr;
    QPushButton *m_bnRefreshCustom = nullptr;
    QCheckBox *m_CK_5b = nullptr;

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_m_ckVDM_clicked();
    void on_m_bnEditCustom_clicked();
    void on_m_bnRefreshCustom_clicked();

private:
    void showFile();
    cUSB_PDParam *m_pParam;
};
