#pragma once
// The device list of an analyser window: the instruments and demo models the run time sees,
// free or in use, from which the window connects its device or disconnects it. In protocol mode
// a connection selects the window's protocol on the device, creates the protocol module and runs
// the protocol settings dialog; in logic-analyser mode it switches the device to the
// logic-analyser firmware with default thresholds, sample rate and read time-out.

#include "apps/mixscope/services/binding/PA_DEV_MODEL_INFO.h"

#include <QDialog>

#include <vector>

class PADeviceDlgHost;
class QTableWidgetItem;
class QTimer;

namespace Ui {
class PADeviceDlg;
}

class PADeviceDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 3000;
    static constexpr int kChosenEvent = 89; // posted to the main window after a protocol was chosen
    static constexpr uint32_t kLogicAnalyserProtocol = 2730;

    PADeviceDlg(bool protocolMode, PADeviceDlgHost &host, QWidget *parent = nullptr, int reserved = 0);
    ~PADeviceDlg() override;

    const std::vector<PA_DEV_MODEL_INFO> &Devices() const { return m_devices; }
    int FirstRowInUse() const { return m_iUsedRow; }

public slots:
    void on_reflashButton_clicked();
    void on_connectButton_clicked();
    void on_cancelButton_clicked();
    void on_deviceTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_deviceTable_doubleClicked(const QModelIndex &index);
    void on_SelectRow();

private:
    void Refresh();
    void ConnectOrDisconnect();
    bool IsWindowsDevice(int row) const;
    QString SerialText(const PA_DEV_MODEL_INFO &info) const;
    void UpdateButton();

    Ui::PADeviceDlg *ui;
    PADeviceDlgHost &m_host;
    bool m_fProtocolMode;
    std::vector<PA_DEV_MODEL_INFO> m_devices;
    int m_iUsedRow = -1;
    QTimer *m_pTimer = nullptr;
};
