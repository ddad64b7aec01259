#pragma once
// The stacking dialog: the brand of the external oscilloscope, USB or TCP/IP with an IPv4
// address, and the connection test that creates the brand's driver as the program's current one.

#include "apps/mixscope/stacking/dso/StackDso.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The drivers by brand number, filled at start-up (brands without one cannot be connected).
using StackDsoFactory = std::function<std::unique_ptr<StackDso>()>;
void RegisterStackDsoDriver(int brand, StackDsoFactory factory);
// The dialog as the capture engine's stacking-dialog runner, and the VISA drivers that exist.
void RegisterStackDsoDialog();

class cLaSetDsoStackDlg : public QDialog
{
    Q_OBJECT
public:
    cLaSetDsoStackDlg(const StackDsoSettings &settings, QWidget *parent = nullptr);

    // The record copy, read by the capture engine after acceptance.
    const StackDsoSettings &settings() const { return m_settings; }
    bool ConnectStackDso();

public slots:
    void on_cbDSOBrand_currentIndexChanged(int index);
    void on_rdUSB_clicked();
    void on_rdEthernet_clicked();
    void on_bnDsoConnect_clicked();
    void on_ed1stIP_textEdited(const QString &text);
    void on_ed2ndIP_textEdited(const QString &text);
    void on_ed3rdIP_textEdited(const QString &text);
    void on_ed4thIP_textEdited(const QString &text);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void SelectBrand(int index, bool useRecord);
    void FilterAddress(int edit, const QString &text);
    void WriteAddressFile();
    uint32_t PackedAddress() const;
    void Warn(const QString &text);

    StackDsoSettings m_settings;
    QComboBox *m_cbDSOBrand = nullptr;
    QGroupBox *m_gpConnectionType = nullptr;
    QRadioButton *m_rdUSB = nullptr;
    QRadioButton *m_rdEthernet = nullptr;
    QLineEdit *m_ip[4] = {};
    QLabel *m_lbDSOModel = nullptr;
    QPushButton *m_bnDsoConnect = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
