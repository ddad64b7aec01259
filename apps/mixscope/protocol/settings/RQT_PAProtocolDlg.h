#pragma once
// "Protocol Settings": the protocols of an analyser window, sorted by name, with the settings
// page of the selected protocol's module. Browsing selects each protocol on the window's device
// and loads its module with the block stored for it; the edits go into a working copy of the
// window's settings set, which replaces the window's set only on OK. Cancel (or the title bar's
// close) puts back the module of the protocol the window had when the dialog opened, loaded with
// the block the window itself stores for it, so that what was edited is cancelled.

#include <QDialog>

#include <cstdint>
#include <memory>

class PAProtocolDlgHost;
class PAProtocolSettingsSet;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QWidget;
class cCommonSetDlg;

class RQT_PAProtocolDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr uint32_t kSvidProtocol = 2420;
    static constexpr uint32_t kSvidBrowseProtocol = 2280; // what the device runs while SVID is browsed
    static constexpr uint64_t kBrowseRateLimit = 200000000;
    static constexpr uint32_t kProductMask = 0x30;        // both product bits
    static constexpr int kTimerMs = 200;

    explicit RQT_PAProtocolDlg(PAProtocolDlgHost *window);
    ~RQT_PAProtocolDlg() override;

    int SelectedId() const { return m_iSelectedId; }
    int Outcome() const { return m_iOutcome; }        // -1 open, 0 cancelled, 1 OK
    cCommonSetDlg *SettingPage() const { return m_pPage; }
    const PAProtocolSettingsSet *WorkingCopy() const { return m_pCopy.get(); }

signals:
    void okClick();
    void cancelClick();
    void applyClick();
    void defaultClick();

public slots:
    void on_protocolList_currentRowChanged(int currentRow);
    void on_okButton_clicked();
    void on_applyButton_clicked();
    void on_defaultButton_clicked() { emit defaultClick(); }
    void on_CancelButton_clicked();
    void on_protocolList_itemDoubleClicked(QListWidgetItem *) {}
    void on_TimeOut() {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void BuildForm();
    void DropPage();
    void StoreLiveBlock();
    void SelectOnDevice(uint32_t id, bool browsing);
    void Restore();

    PAProtocolDlgHost *m_pWindow;
    int m_iSelectedId = 0;
    uint32_t m_uOpeningId = 0;
    std::unique_ptr<PAProtocolSettingsSet> m_pCopy;
    cCommonSetDlg *m_pPage = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_iOutcome = -1;

    QListWidget *m_pList = nullptr;
    QWidget *m_pGridWidget = nullptr;
    QGridLayout *m_pGrid = nullptr;
    QPushButton *m_pDefault = nullptr;
    QPushButton *m_pApply = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
    QLabel *m_pRecentLabel = nullptr;
    QComboBox *m_pRecent = nullptr;
};
