// The save-as dialog of a waveform window: the file type, the file name, the channels, the part
// of the waveform and the options of that type, gathered into one SAVEAS_SETTING. It writes no
// file itself. In auto-save mode it edits the record of one auto-save row: the type and the
// typed name are out of reach and the name shows the auto-save template.
#pragma once

#include "apps/scopeapp/files/SaveAsSetting.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class WfmSubWnd;

class SaveAsSettingDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kChannelButtons = 16;

    SaveAsSettingDlg(WfmSubWnd *window, QWidget *parent = nullptr);
    ~SaveAsSettingDlg() override;

    void setSaveAsSetting(const SAVEAS_SETTING &setting, bool autoSave);
    SAVEAS_SETTING saveAsSetting() const { return *pSetting; }
    // The default name in `folder` (the document folder when empty) for the record's type.
    QString defaultFileName(const QString &folder) const;

    // The form's widgets, by their object names.
    QComboBox *cbFileType = nullptr, *cbFileDir = nullptr, *cbRange = nullptr, *cbTimeUnit = nullptr,
              *cbVoltageUnit = nullptr, *cbReportIdx = nullptr;
    QLabel *lbEstSizeTitle = nullptr, *lbEstSize = nullptr, *lbWarning = nullptr, *lbIncludeOptionHeader = nullptr;
    QWidget *line_10 = nullptr;
    QStackedWidget *swSaveOptions = nullptr;
    QToolButton *bnBrowse = nullptr;
    QPushButton *bnLast = nullptr, *bnOK = nullptr, *bnCancel = nullptr, *bnSelectAll = nullptr,
                *bnDeselectAll = nullptr;
    QPushButton *bnCh[kChannelButtons] = {};
    QCheckBox *ckSaveSettingOnly = nullptr, *ckIncludeTime = nullptr, *ckIncludeHeader = nullptr,
              *ckIncludeUnit = nullptr, *ckWaveformOnly = nullptr, *ckInvertBackground = nullptr,
              *ckIncludeMath = nullptr, *ckIncludeDecode = nullptr;

public slots:
    void on_bnBrowse_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnSelectAll_clicked();
    void on_bnDeselectAll_clicked();
    void on_ckSaveSettingOnly_clicked();
    void on_ckIncludeHeader_clicked();
    void on_ckIncludeTime_clicked();
    void on_ckIncludeUnit_clicked();
    void on_ckWaveformOnly_clicked();
    void on_ckInvertBackground_clicked();
    void on_ckIncludeMath_clicked();
    void on_ckIncludeDecode_clicked();
    void on_cbFileType_currentIndexChanged(int index);
    void on_cbRange_currentIndexChanged(int index);
    void on_cbTimeUnit_currentIndexChanged(int index);
    void on_cbVoltageUnit_currentIndexChanged(int index);
    void on_cbFileDir_currentTextChanged(const QString &strFileDir);
    void on_bnLast_clicked();
    void onChannelClicked(int button);

private:
    void buildForm();
    void restoreLastSettings();
    void storeLastSettings();
    void loadRecentFileNames();
    void loadReportList();
    void updateControls();
    void updateChannelButtons();
    void checkChannelSelection();
    void updateEstimatedSize();
    void setOkEnabled(bool enabled);

    WfmSubWnd *pWindow;
    bool fAutoSave = false;
    SAVEAS_SETTING *pSetting;
    QList<int> lstReportIdx;
    bool m_updating = false;   // updateControls moving the lists
};
