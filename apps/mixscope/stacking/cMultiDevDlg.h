#pragma once
// The choice between one analyser and an ordered stack of analysers that capture together, when
// more than one answers. In stack mode the dialog checks every 800 ms, through the detection
// thread, that each device after the first receives its Clk-In and Trig-In from the device just
// before it, and shows the result on the connection picture. The last stack order is kept in
// "UserEnv_LA.kzr".

#include "apps/mixscope/services/binding/PA_DEV_MODEL_INFO.h"
#include "apps/mixscope/stacking/StackCableStatus.h"

#include "core/stacking/StackDeviceDialog.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

#include <vector>

class MultiDevHwCtrlThread;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class cMultiDevDlg : public StackDeviceDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxDevices = 8;
    static constexpr int kCheckIntervalMs = 800;

    // State of one input in the last check.
    enum InputState { NotConnected = 0, Incorrect = 1, ConnectionOk = 2 };

    // n records (at most 8) of the devices that answered; startDetection: check the cables of
    // stack-capable devices.
    cMultiDevDlg(int n, const PA_DEV_MODEL_INFO *records, bool startDetection, QWidget *parent = nullptr);
    ~cMultiDevDlg() override;

    // The chosen devices as positions in the records handed in.
    QList<int> selectedDevices() { return chosenPositions(m_serials); }

    // Starts the detection thread (exec does it before its event loop).
    void startDetection() { startLinkCheck(); }
    // Ends the timer and the thread; a second call does nothing.
    void stopDetection() { stopLinkCheck(); }

    bool stackConnectionOk() const { return m_fChainOk; }
    MultiDevHwCtrlThread *detectionThread() const;
    QTimer *detectionTimer() const { return m_pTimer; }

    // The settings file of the stack order; empty without a document folder.
    static QString settingsPath();

public slots:
    int exec() override;

protected:
    void done(int result) override;
    void applyConnectionMode() override;

private slots:
    void on_CancelButton_clicked();
    void on_okButton_clicked();
    void on_ChkTimer();

private:
    void buildForm();
    void redrawStackRows();
    void saveStackOrder();
    QStringList loadStackOrder() const;
    // Position of a device (list position) among the stack-capable devices; -1 when it is not one.
    int stackPosition(int listPosition) const;
    void drawStatus(const QList<int> &chain, int failing, InputState clk, InputState trig,
                    const QString &warning, bool lastValid);

    QRadioButton *raSingle = nullptr;
    QRadioButton *raStack = nullptr;
    QLabel *lbImageSingle = nullptr;
    QLabel *lbStackConnection = nullptr;
    QLabel *lbImageStack = nullptr;
    QTableView *m_DevListview = nullptr;
    QTableView *m_DevListview_Stack = nullptr;
    QStandardItemModel *m_singleModel = nullptr;
    QStandardItemModel *m_stackModel = nullptr;

    int m_iDevCount = 0;
    std::vector<PA_DEV_MODEL_INFO> m_devices;
    QStringList m_serials;
    QString m_modelNames[kMaxDevices];
    QList<int> m_stackRows;            // list positions of the stack-capable devices, in order
    bool m_fBlink = false;
};

// What the device manager runs: the dialog through the modal-dialog seam. Accepted gives the
// chosen positions; a cancelled dialog gives an empty choice, on which the caller takes the demo
// path.
struct MultiDevChoice
{
    bool accepted = false;
    QList<int> positions;
};
MultiDevChoice ChooseStackDevices(int n, const PA_DEV_MODEL_INFO *records, bool startDetection);
