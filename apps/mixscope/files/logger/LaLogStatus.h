#pragma once
// The status of a running stream-to-disk capture: file name, elapsed time, file size, transfer
// rate, how full the instrument's memory and the disk are, with Stop (end the run, keep the
// file) and Cancel (end the run, delete the file). Non-modal; one per capture engine, which
// creates it with its window as the only argument and feeds it the run time's logger header.

#include <QDialog>
#include <QString>

#include <memory>

class Ui_LaLogStatus;

class LaLogStatus : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kStateMemoryFull = 6;

    explicit LaLogStatus(QWidget *parent = nullptr);
    ~LaLogStatus() override;

    // state and the 152-byte header from laLogGetInfo; name: the new log file, or empty while
    // logging goes on.
    void updateStatus(int state, const void *header152, const QString &name);
    void resetForRun();
    void centerOn(QWidget *widget);
    void scheduleStop(int milliseconds);
    bool isCancelled() const { return m_cancelled; }

    Ui_LaLogStatus *form() const { return ui.get(); }
    QString diskFolder() const { return m_diskFolder; }

signals:
    void sig_StopClicked();
    void sig_CancelClicked();

public slots:
    void on_m_btnStop_clicked();
    void on_m_btnCancel_clicked();

private:
    std::unique_ptr<Ui_LaLogStatus> ui;
    QString m_diskFolder;
    bool m_cancelled = false;
};
