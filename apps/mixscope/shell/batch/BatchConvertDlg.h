#pragma once
// The batch report conversion dialog: the user collects saved logic-analyser files, chooses the
// output folder and the report options and runs the conversion with a progress bar, a Stop
// button and a closing summary of every failure. While it exists the program is in demo mode,
// so that no instrument is opened by the conversion's private windows. It cannot be closed
// while a conversion runs: the worker reads its stop flag to the end.

#include "apps/mixscope/shell/batch/BatchConvertSettings.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>

class BatchConvertThread;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

class BatchConvertDlg : public QDialog
{
    Q_OBJECT
public:
    explicit BatchConvertDlg(QWidget *parent = nullptr);
    ~BatchConvertDlg() override;

    // The request the form describes now (what Start hands the worker).
    BatchConvertSettings Request() const;
    bool IsRunning() const { return !m_pWorker.isNull(); }
    const QString &ErrorLog() const { return m_strErrorLog; }

    QListWidget *listFile = nullptr;
    QPushButton *bnSelDir = nullptr, *bnSelFile = nullptr, *bnRemoveSel = nullptr, *bnMoveUp = nullptr,
                *bnMoveDown = nullptr, *bnOK = nullptr, *bnStop = nullptr, *bnCancel = nullptr;
    QLabel *label = nullptr, *label_3 = nullptr, *lbFileSeparate = nullptr;
    QComboBox *cbOutputDir = nullptr, *cbTemplateFile = nullptr;
    QToolButton *bnSelOutputDir = nullptr, *bnSelTemplateFile = nullptr, *bnAddSepSyntax = nullptr;
    QGroupBox *gbOption = nullptr;
    QRadioButton *raFileExtCsv = nullptr, *raFileExtTxt = nullptr, *raUseOwnSetting = nullptr,
                 *raUseTemplate = nullptr;
    QCheckBox *ckOneFile = nullptr, *ckSaveTimeCol = nullptr, *ckSaveHeader = nullptr;
    QLineEdit *edFileSeperator = nullptr;
    QProgressBar *pbProgress = nullptr;
    QMenu *separatorMenu() const { return m_pSeparatorMenu; }

signals:
    void sig_RequestProgressUpdate();

public slots:
    void on_bnSelDir_clicked();
    void on_bnSelFile_clicked();
    void on_bnRemoveSel_clicked();
    void on_bnMoveUp_clicked();
    void on_bnMoveDown_clicked();
    void on_bnSelOutputDir_clicked();
    void on_bnSelTemplateFile_clicked();
    void on_bnOK_clicked();
    void on_bnStop_clicked();
    void on_bnCancel_clicked();
    void on_BatchFinished();
    void onProgressTimer();
    void on_UpdateProgress(int iFileIdx, int iStep, int iDecodeIdx, int iChCount, double dbProgress);
    void onUpdateUI();
    void on_listFile_currentRowChanged(int currentRow);
    void on_AddFileSepActionClicked(QAction *pAction);
    void on_Error(int iErrorCode, QString strFile);
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void setRunning(bool busy);
    void loadRecentLists();
    void saveRecentLists();
    void appendFile(const QString &path);

    QString m_strFileFilter;
    QTimer *m_pTimer = nullptr;
    QMenu *m_pSeparatorMenu = nullptr;
    QString m_strErrorLog;
    bool m_fSavedDemoMode = false;
    std::atomic<bool> m_fStop{false};
    QPointer<BatchConvertThread> m_pWorker;
};
