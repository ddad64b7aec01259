#pragma once
// Converts a logger file into project files without asking anything: the conversion starts at
// construction, the dialog shows the file, a progress bar and Cancel (the remote command's
// conversion).

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class LaLogCvtThread;
class QTimer;
class LoggerConversionHost;
class Ui_LaLogCvtDlg;

class LaLogCvtDlg : public QDialog
{
    Q_OBJECT
public:
    // parts (not owned, null for every part) must outlive the dialog's run.
    LaLogCvtDlg(const QString &logPath, const QString &outputFolder, const QList<int> *parts, int loadIndex,
                LoggerConversionHost *host, QWidget *parent = nullptr);
    ~LaLogCvtDlg() override;

    Ui_LaLogCvtDlg *form() const { return ui.get(); }
    int total() const { return m_total; }
    bool isConverting() const { return m_worker != nullptr; }

public slots:
    void onTimer();
    void onProcThreadFinished(QString strLoadFileName, int iFileCnt, bool fForceStop, bool fCvtOK);
    // Title bar and Escape only ask the worker to stop, as Cancel does: the worker fills the
    // main window's hidden window and reports here, so the dialog ends at its finish signal.
    void reject() override;

private:
    void startConversion();

    std::unique_ptr<Ui_LaLogCvtDlg> ui;
    QString m_logPath;
    QString m_outputFolder;
    const QList<int> *m_parts;
    int m_total = 0;
    int m_loadIndex;
    LoggerConversionHost *m_host;
    int m_dotsCounter = 3;
    QTimer *m_timer;
    LaLogCvtThread *m_worker = nullptr;
};
