// The modal window shown while a file job runs on a pool thread: the file's name, the job's
// progress and a Cancel button that raises the job's cancel flag. The caller closes it when
// the job's watcher reports the end.
#pragma once

#include "apps/scopeapp/files/jobs/FileJobs.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QTimer;
class QVBoxLayout;

class JxSaveLoadWaitDlg : public QDialog
{
    Q_OBJECT

public:
    // Without a cancel flag the Cancel button is hidden.
    JxSaveLoadWaitDlg(const QString &fileName, bool saving, const _FILE_SAVE_PROGRESS *progress,
                      FileJobCancel *cancel, QWidget *parent = nullptr);
    ~JxSaveLoadWaitDlg() override;

    QLabel *fileLabel() const { return lbFileProc; }
    QProgressBar *progressBar() const { return pbProgress; }
    QPushButton *cancelButton() const { return bnCancel; }

    // The grey look the suite's dialogs share.
    static QString sharedDialogStyleSheet();

public slots:
    void onTimer();
    void on_bnCancel_clicked();

private:
    void setupUi();
    void retranslateUi(const QString &fileName, bool saving);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *lbFileProc = nullptr;
    QProgressBar *pbProgress = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *bnCancel = nullptr;
    QTimer *m_timer = nullptr;
    const _FILE_SAVE_PROGRESS *m_progress;
    FileJobCancel *m_cancel;
};

// How the save-as and open operations run a job: the dialog on the heap, modal, shown and
// raised; the job started on a pool thread once the event loop has run; the job's watcher
// closes the dialog when the job ends, whatever Cancel did; the dialog deleted afterwards.
// *cancelled (when given) tells whether the user pressed Cancel. Returns the job's result.
using FileJob = std::function<bool(_FILE_SAVE_PROGRESS &, FileJobCancel &)>;
bool RunFileJobUnderWaitDialog(const QString &fileName, bool saving, const FileJob &job, bool *cancelled = nullptr);
