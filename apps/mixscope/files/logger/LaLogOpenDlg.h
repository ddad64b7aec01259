#pragma once
// The logger-file open dialog: what the file holds (times, recorded size, its parts), which
// parts become project files, which of them is opened afterwards and where they are written;
// then the conversion on LaLogCvtThread with a progress bar and Stop.

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>

class LaLogCvtThread;
class LoggerConversionHost;
class QButtonGroup;
class QRadioButton;
class QTimer;
class Ui_LaLogOpenDlg;

class LaLogOpenDlg : public QDialog
{
    Q_OBJECT
public:
    // Reads the file at once; check isLoaded before showing the dialog. host converts the
    // chosen parts (the main window, which is also the parent).
    LaLogOpenDlg(const QString &logPath, LoggerConversionHost *host, QWidget *parent);
    ~LaLogOpenDlg() override;

    bool isLoaded() const { return m_loaded; }
    int modelFamily() const { return m_modelFamily; }
    // The project file to open after an accepted dialog; empty otherwise.
    QString loadFileName() const { return m_loadName; }

    Ui_LaLogOpenDlg *form() const { return ui.get(); }
    QRadioButton *radioAt(int row) const;
    bool isConverting() const { return m_worker != nullptr; }

public slots:
    void on_tbCvtSel_clicked(const QModelIndex &index);
    void on_bnSelAll_clicked();
    void on_bnDeSelAll_clicked();
    void on_bnCancel_clicked();
    void on_bnCvt_clicked();
    void on_bnBrowse_clicked();
    void onTimer();
    void onProcThreadFinished(QString strLoadFileName, int iFileCnt, bool fForceStop, bool fCvtOK);

    // While a run goes on, the title bar and Escape ask the worker to stop; the dialog closes
    // at its finish signal, never before (the worker reads the part list and reports here).
    void reject() override;

private:
    void loadLogInfo();
    void refreshRows();
    void setSelecting(bool selecting);
    void setAllChecked(bool checked);
    void showFinishedMessage(const QString &shown, int files, bool complete);

    std::unique_ptr<Ui_LaLogOpenDlg> ui;
    LoggerConversionHost *m_host;
    QString m_logPath;
    QString m_baseName;
    QString m_suffixFormat;
    int m_headerParts = 0;   // the header's part count, which numbers the project files
    QString m_loadName;
    bool m_loaded = false;
    int m_modelFamily = 0;
    int m_dotsCounter = 3;
    QTimer *m_timer;
    QList<int> m_parts;
    LaLogCvtThread *m_worker = nullptr;
    QButtonGroup *m_radios;
    bool m_closeAfterRun = false;
};

// Shown times of a logger file: local time of the low 32 bits as seconds since 1970.
QString LoggerTimeText(uint64_t seconds);

// The logger file's base name: after the last "\" (else "/"), without a final ".log".
QString LogBaseName(const QString &path);
