#pragma once
// The logger page of a protocol-analyser window: while the capture worker streams the first
// device's raw data into logger part files, the page shows the elapsed time, the part's name and
// size, the transfer rate and the disk space, and has the Stop button. It also keeps what the
// parts are made of: the user-parameter block, the 160-byte header and the part names.
//
// The capture thread calls the PALoggerPage operations while the page's timer reads the same
// state in the GUI thread: the header, the names and the times sit behind one mutex, the sizes
// and flags are atomic.

#include "apps/mixscope/protocol/capture/PACapturePages.h"
#include "apps/mixscope/protocol/modes/PALoggerFileHeader.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <mutex>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class Ui_cPALogger;

class cPALogger : public QDialog, public PALoggerPage
{
    Q_OBJECT
public:
    static constexpr int kTimerMs = 1000;

    explicit cPALogger(QWidget *parent = nullptr);
    ~cPALogger() override;

    // ---- Set-up by the window before a capture -----------------------------------------------
    // The protocol id; the part counter starts again at 0.
    void SetProtocolId(uint32_t id);
    // The display name, and the short name for the file names (up to its first ".").
    void SetProtocolName(const QString &name);
    void SetSplitSize(int64_t mib) { m_i64SplitMiB.store(mib); }
    void SetUserParamBlock(const QByteArray &block);
    // The folder the parts go to ("/" at the end); the working folder unless set.
    void SetFolder(const QString &folder);

    // ---- The capture worker's operations (capture thread) -------------------------------------
    void SetFileSize(int64_t n) override;
    bool SplitDue() const override;
    int64_t HeaderAreaSize() const override;
    void FillHeaderArea(uint8_t *buffer) override;
    void StampEnd() override;
    QString PartFileName(bool finished) override;
    QString FinishPartName() override;
    int64_t StopFileSize() const override { return m_i64StopSize.load(); }
    bool StopFlag() const override { return m_fStop.load(); }
    void ClearStopFileSize() override { m_i64StopSize.store(-1); }
    void SignalRun(bool run) override { emit sig_Run(run); }

    // ---- The window's operations --------------------------------------------------------------
    // Set by the status update when the device memory is full: the stop that follows is a
    // device-full stop, and the size at the next size update is noted.
    void SetStopFlag(bool on) { m_fStop.store(on); }
    // A new part: start stamped, size 0; with full the header is written afresh.
    void ResetHeader(bool full);
    // Accepts the 160 bytes of a logger file's header when they carry the format mark.
    bool LoadHeader(const uint8_t *bytes, size_t length = PALoggerFileHeader::kSize);
    PALoggerFileHeader Header() const;
    // The current part's path without extension.
    QString CurrentPartPath() const;
    QString ProtocolName() const;
    QString ShortName() const;
    int64_t FileSize() const { return m_i64FileSize.load(); }
    int PartCounter() const { return int(m_iPart.load()); }
    int64_t SplitSizeMiB() const { return m_i64SplitMiB.load(); }
    // The last transfer rate shown, KiB/s.
    int64_t LastRate() const { return m_i64Rate.load(); }
    Ui_cPALogger *Form() const { return m_pUi.get(); }
    QTimer *Timer() { return &m_timer; }

signals:
    void sig_Run(bool run);
    void sig_LoggerStop(bool fStopFlag);

public slots:
    void UpdateUI();
    void On_Run(bool run);

private slots:
    void on_m_btnStop_clicked();

protected:
    void changeEvent(QEvent *e) override;
    // Escape and the title bar's close stop the logging as Stop does: the page is the only stop.
    void reject() override { on_m_btnStop_clicked(); }

private:
    void stop();
    QString formPartPath(const QDateTime &now) const;

    std::unique_ptr<Ui_cPALogger> m_pUi;
    QTimer m_timer;

    mutable std::mutex m_lock;          // what follows, up to the atomics
    PALoggerFileHeader m_header;
    QDateTime m_start;              // start of the current part
    QString m_strName, m_strShortName;
    QString m_strFolder;
    QString m_strPartPath;          // without extension
    QByteArray m_userBlock;
    uint32_t m_uProtocolId = 0;

    std::atomic<int64_t> m_i64FileSize{0};
    std::atomic<int64_t> m_i64StopSize{-1};
    std::atomic<bool> m_fStop{false};
    std::atomic<int64_t> m_i64SplitMiB{0};
    std::atomic<uint32_t> m_iPart{0};
    std::atomic<int64_t> m_i64Rate{0};
};
