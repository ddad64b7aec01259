#pragma once
// The MCTP page of the protocol settings dialog (both transports): SCL and SDA channels, the
// threshold, the decode addresses (edited in the "Address Configuration" dialog) and the SPDM
// start-up sizes. Confirming it writes the MCTP part of the parameter
// block, "MCTP_StatAddr.bin" and "mctp_address.txt".

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class cMCTPParam;

class MCTPSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit MCTPSetDlg(cMCTPParam *param, QWidget *parent = nullptr);
    ~MCTPSetDlg() override;

    // "MCTP: ...   |   Static I2C: ..." from the two address maps.
    QString AddressSummary() const;
    void UpdateAddressSummary();
    // Checks the four SPDM entries in order, one warning per bad one, storing each value or
    // its default; true when all four were valid.
    bool ValidateSpdmSettings();

    // The address dialog's parts (members of the page while the dialog is open).
    // Both maps from "mctp_address.txt" when both are empty; otherwise nothing.
    void LoadAddressFile();
    void FillAddressTable();
    void AddAddressRow(int address, int kind);
    // "+ Add": the lowest free address of 08h..77h (30h when all are taken) as an I3C endpoint.
    void AddNextAddressRow();
    void UpdateDeviceCount();
    void ApplyAddressTable();

    // The OEM field dialog's parts (the table is set while the dialog is open).
    void LoadOemFieldTable();
    void AddOemFieldRow(const QString &type, const QString &selector, const QString &name, int byte, int bit,
                        int width, bool bigEndian);
    // The table into "mctp_oem.txt" (saved whole through a sibling file); false when it could
    // not be written, the old file then left as it was.
    bool SaveOemFieldFile();

    QGridLayout *m_ChannelGridLayout = nullptr;
    QGridLayout *m_ThresGridLayout = nullptr;
    QGroupBox *gbSpdm = nullptr;
    QLineEdit *leSpdm[4] = {};   // S, H, A, E
    QLabel *lbSummary = nullptr;
    QPushButton *btnMctpAddrDlg = nullptr;
    QTableWidget *m_pAddrTable = nullptr;   // set while the address dialog is open
    QLabel *m_pDeviceCount = nullptr;       // likewise
    QPushButton *btnMctpOemDlg = nullptr;    // kept hidden
    QTableWidget *m_pOemTable = nullptr;    // set while the OEM dialog is open

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_btnMctpAddrDlg_clicked();
    void on_btnMctpOemDlg_clicked();

private:
    void BuildForm();
    cMCTPParam *m_pParam;
};

// "MCTP_StatAddr.bin" in the settings folder (empty while no folder is known).
QString MctpStatAddrPath();
// A side file saved whole through a sibling renamed into place; false (the old file left as
// it was) when it could not be written.
bool MctpSaveSideFile(const QString &path, const QByteArray &bytes);
