#pragma once
// The I3C page of the protocol settings dialog: SCL and SDA channels, threshold, the startup
// mode, the SDR and HDR-DDR error triggers, the trigger packet (edited in the I3C trigger
// family's dialog behind its door), and the custom static addresses, kept in
// "I3C_CustomStaticAddr.bin"; confirming the page also writes "I3C_StatAddr.bin".

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <QList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QToolButton;
class cI3CParam;

class I3CSetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit I3CSetDlg(cI3CParam *param, QWidget *parent = nullptr);
    ~I3CSetDlg() override;

    // The checked static addresses, in box order.
    QList<uint8_t> CheckedStaticAddresses() const;
    const QList<QCheckBox *> &StaticAddressBoxes() const { return m_boxes; }
    // "CMD:" and "Any" or the packet's command pattern.
    QString PacketLabel() const;

    QGridLayout *m_ChannelGridLayout = nullptr;
    QGridLayout *m_ThresGridLayout = nullptr;
    QGridLayout *gridLayout_VoltDetect = nullptr;
    QGridLayout *glStaticAddr = nullptr;
    QComboBox *cbStartup = nullptr;
    QTabWidget *triggerTabWidget = nullptr;
    QCheckBox *ckTE[6] = {};
    QCheckBox *ckCRCErr = nullptr;
    QCheckBox *ckParityErr = nullptr;
    QCheckBox *ckPreambleErr = nullptr;
    QCheckBox *ckReadDdrNack = nullptr;
    QCheckBox *ckI3Cpacket = nullptr;
    QToolButton *bnI3Cpacket = nullptr;
    QPushButton *btnSelectAllI2C = nullptr;
    QPushButton *btnClearAllI2C = nullptr;

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_bnI3Cpacket_clicked();
    void on_ckI3Cpacket_clicked(bool checked);
    void on_btnSelectAllI2C_clicked();
    void on_btnClearAllI2C_clicked();

private:
    void BuildForm();
    void BuildStaticAddressPanel();
    void LoadCustomStaticAddresses();

    cI3CParam *m_pParam;
    QList<QCheckBox *> m_boxes;
};
