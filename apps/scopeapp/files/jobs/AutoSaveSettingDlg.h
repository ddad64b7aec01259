// The auto-save settings dialog of a waveform window: the mode (every trigger or by interval),
// the folder and the file kinds, each kind's options edited in the save-as dialog's auto-save
// mode. "Apply" stores the settings; "Apply && Start Auto Save" also starts auto save.
#pragma once

#include "apps/scopeapp/files/AutoSaveSetting.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class WfmSubWnd;

class AutoSaveSettingDlg : public QDialog
{
    Q_OBJECT

public:
    AutoSaveSettingDlg(const AUTOSAVE_SETTING &setting, WfmSubWnd *window, int rollMode, QWidget *parent = nullptr);

    AUTOSAVE_SETTING autoSaveSetting() const { return stSetting; }
    QList<SAVEAS_SETTING> typeSettings() const { return lstTypeSettings; }

    QFrame *frAutoSave = nullptr;
    QRadioButton *raSaveOnTrig = nullptr, *raSaveByTime = nullptr;
    QWidget *wdTimeIntvSetting = nullptr;
    QDoubleSpinBox *spTimeIntv = nullptr;
    QCheckBox *ckExcludeTimeout = nullptr;
    QLineEdit *edDir = nullptr;
    QToolButton *bnBrowse = nullptr;
    QPushButton *bnOK = nullptr, *bnApply = nullptr, *bnCancel = nullptr;
    QLabel *lbWarning = nullptr;
    QList<int> lstTypes;
    QList<QCheckBox *> lstChecks;
    QList<QToolButton *> lstButtons;

public slots:
    void onSettingChkClicked();
    void onSettingBtnClicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnBrowse_clicked();
    void on_raSaveByTime_clicked();
    void on_raSaveOnTrig_clicked();
    void on_bnApply_clicked();

private:
    void buildForm();
    void updateEnabled();
    bool editRow(int row);
    void apply(uint16_t start);
    void warn(const QString &text);

    AUTOSAVE_SETTING stSetting;
    WfmSubWnd *pWindow;
    int iRollMode;
    QList<SAVEAS_SETTING> lstTypeSettings;
};
