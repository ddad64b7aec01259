#pragma once
// The monitor page of a protocol-analyser window: while the instrument captures into its own
// memory the page shows what the device does (preparing, waiting, pre- and post-trigger, memory
// full), how full the memory is and whether it is still written, and has the Stop button. It
// carries out the mode settings' choice for a trigger: stop at once, wait some seconds, or let
// the memory fill.
//
// The capture thread writes the status, progress, write position and amount; they are atomic
// and the page reads them on its timer.

#include "apps/mixscope/protocol/capture/PACapturePages.h"

#include <QDateTime>
#include <QDialog>
#include <mutex>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class Ui_cPAMonitor;

class cPAMonitor : public QDialog, public PAMonitorPage
{
    Q_OBJECT
public:
    static constexpr int kTimerMs = 500;
    enum TriggeredAction { kFillMemory = 0, kStopImmediately = 1, kWaitSeconds = 2 };

    explicit cPAMonitor(QWidget *parent = nullptr);
    ~cPAMonitor() override;

    // ---- Set-up by the window before a capture -----------------------------------------------
    void SetProtocolId(uint32_t id) { m_uProtocolId.store(id); }
    void SetProtocolName(const QString &name);
    void SetMemory(int mib, int triggerPosition);
    void SetWaitMode(int mode) { m_iWaitMode.store(mode); }
    void SetDeviceMemory(int64_t bytes) { m_i64DeviceBytes.store(bytes); }
    void SetTriggeredAction(int choice) { m_iAction.store(choice); }
    // 1-300; 0 (and less) is taken as 1, more than 300 as 300.
    void SetWaitSeconds(int n);

    // ---- The capture worker's operations (capture thread) -------------------------------------
    void SetStatus(int index) override;
    void SetProgress(int percent) override { m_iProgress.store(percent); }
    void SetWritePosition(int position) override { m_iWritePos.store(position); }
    void SetTransferred(int64_t bytes) override { m_i64Transferred.store(bytes); }
    void SetNoTrigger(bool noTrigger) override { m_fNoTrigger.store(noTrigger); }
    bool NoTrigger() const override { return m_fNoTrigger.load(); }
    int MemoryMiB() const override { return m_iMemoryMiB.load(); }
    int TriggerPosition() const override { return m_iTriggerPos.load(); }
    bool WaitsForTrigger() const override { return m_iWaitMode.load() == 1; }
    int64_t DeviceMemoryBytes() const override { return m_i64DeviceBytes.load(); }
    void SignalRun(bool run) override { emit sig_Run(run); }

    // ---- What the window and the tests read ---------------------------------------------------
    static QString StatusText(int index);
    int Status() const { return m_iStatus.load(); }
    int Progress() const { return m_iProgress.load(); }
    int64_t Transferred() const { return m_i64Transferred.load(); }
    int WaitSeconds() const { return m_iWaitSeconds.load(); }
    int TriggeredActionChoice() const { return m_iAction.load(); }
    // Half-seconds since the first "Post-Trigger..." while waiting; -1 when not counting.
    int SecondsCounter() const { return m_iCounter.load(); }
    QString ProtocolName() const;
    Ui_cPAMonitor *Form() const { return m_pUi.get(); }
    QTimer *Timer() { return &m_timer; }

signals:
    void sig_Run(bool run);
    void sig_MonitorStop();

public slots:
    void UpdateUI();
    void On_Run(bool run);

private slots:
    void on_m_btnStop_clicked();

protected:
    void changeEvent(QEvent *e) override;
    // Escape and the title bar's close stop the capture as Stop does.
    void reject() override { on_m_btnStop_clicked(); }

private:
    void stop();

    std::unique_ptr<Ui_cPAMonitor> m_pUi;
    QTimer m_timer;
    QDateTime m_start;             // GUI thread only

    mutable std::mutex m_lock;
    QString m_strName;

    std::atomic<uint32_t> m_uProtocolId{0};
    std::atomic<int> m_iMemoryMiB{0};
    std::atomic<int> m_iTriggerPos{50};
    std::atomic<int> m_iWaitMode{0};
    std::atomic<bool> m_fNoTrigger{false};
    std::atomic<int64_t> m_i64DeviceBytes{0};
    std::atomic<int> m_iAction{kFillMemory};
    std::atomic<int> m_iWaitSeconds{1};
    std::atomic<int> m_iStatus{0};
    std::atomic<int> m_iProgress{0};
    std::atomic<int> m_iWritePos{0};
    int m_iLastWritePos = 0;       // GUI thread only
    std::atomic<int64_t> m_i64Transferred{0};
    std::atomic<int> m_iCounter{-1};
};
