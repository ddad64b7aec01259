#pragma once
// The start-up choice between one oscilloscope and an ordered stack of them linked by MCX
// cables. In stack mode the dialog checks every 800 ms, through its link-check thread, that each
// instrument after the head receives REF-IN and TRIG-IN from the one before it, and enables OK
// only for a right chain. Auto Detect derives the order from the cables. The last confirmed order
// is kept in the user environment under "LP4W_Device_Stack_Order".

#include "apps/scopeapp/files/ScopeSettingKeys.h"
#include "libs/scopehw/core/DevInfo.h"

#include "core/stacking/StackDeviceDialog.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

#include <vector>

class AcqHardware;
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
    static constexpr int kMaxDevices = 64;
    static constexpr int kCheckIntervalMs = 800;
    static constexpr const char *kOrderKey = dso::keys::kDeviceStackOrder;

    cMultiDevDlg(AcqHardware *hw, int n, const _DEV_INFO *records, bool stackAllowed, QWidget *parent = nullptr);
    ~cMultiDevDlg() override;

    static bool IsStackable(int productId);

    // Device indexes: the checked row in single mode; the stack order in stack mode.
    QList<int> GetSelectedDevices() { return chosenPositions(m_identities); }
    bool connectionOk() const { return m_fChainOk; }
    MultiDevHwCtrlThread *worker() const;
    QTimer *checkTimer() const { return m_pTimer; }
    // Starts the link-check thread (exec does it before its event loop).
    void StartCheck() { startLinkCheck(); }
    void StopCheck() { stopLinkCheck(); }

public slots:
    int exec() override;
    void on_ChkTimer();
    void on_bnAuto_clicked();
    void on_okButton_clicked();
    void on_CancelButton_clicked();

protected:
    void retranslateExtra() override;
    void applyConnectionMode() override;

private:
    void buildForm();
    void saveOrder();

    QRadioButton *raSingle = nullptr;
    QRadioButton *raStack = nullptr;
    QLabel *lbImageSingle = nullptr;
    QLabel *lbStackConnection = nullptr;
    QLabel *lbImageStack = nullptr;
    QTableView *m_DevListview = nullptr;
    QTableView *m_DevListview_Stack = nullptr;
    QStandardItemModel *m_singleModel = nullptr;
    QStandardItemModel *m_stackModel = nullptr;
    QPushButton *bnAuto = nullptr;

    AcqHardware *m_hw;
    int m_iDevCount = 0;
    std::vector<_DEV_INFO> m_devices;
    QStringList m_identities;   // by device index
    QStringList m_modelNames;
    bool m_fBlink = false;
};
