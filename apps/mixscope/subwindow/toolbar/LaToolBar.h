#pragma once
// The command strip at the top of every logic-analyser and protocol-analyser window: one tab
// widget whose pages carry large tool buttons. It never acts on a device, a file or the waveform
// itself: clicks and menu choices become signals, and the window, its capture engine and its
// waveform view push their state back through the slots and methods below. The owning window
// picks its layout once with BuildMenus.
//
// The class is one class in several files by concern: construction and commands (this file's
// .cpp), rate/trigger/clock menus, device and capture information, quick set, cursors, layouts
// and language, and the protocol-analyser controls.

#include "apps/mixscope/subwindow/SubWindowToolBar.h"
#include "common/labels/CursorInfo.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/dialog/AdvTrigOpenFilter.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QFontMetrics;
class QLabel;
class QMenu;
class QPoint;
class ToolBarThresholdPopup;
class ToolBarCursorMove;
class Ui_LaToolBar;
class VirtualSubWindow;
struct CHINFO;
using LPCHINFO = CHINFO *;
using jx::triggers::LPTRIG;

class LaToolBar : public QWidget, public SubWindowToolBar, public ToolbarArrangement
{
    Q_OBJECT

public:
    explicit LaToolBar(QWidget *parent);
    ~LaToolBar() override;

    // ---- SubWindowToolBar ------------------------------------------------------------------
    void SetCaptureRunning(bool fRunning) override;
    void SetStopEnabled(bool fEnabled) override;
    // The base's device call: the model of its first device, offered with a window to add.
    void UpdateDeviceType(bool hasDevice, int modelId, bool noSerial) override;

    // ---- Run state and commands ------------------------------------------------------------
    void SetVisibleStopEnabled(bool fEnabled);
    void SetConvertAvailable(bool fAvail);
    void SetPcapSupported(bool fSupported);
    void SetSaveCsvEnabled(bool fEnabled);
    void HandleEnterKey();
    void SetCurrentTab(int index);
    ToolBarCursorMove *GetCursorMove() const { return m_pCursorMove; }
    ToolBarThresholdPopup *ThresholdPopup() const { return m_pThresPopup; }

    // ---- Layout ----------------------------------------------------------------------------
    void BuildMenus(bool fPa);
    void RetranslateUi();
    bool IsPaWindow() const { return m_fPaWindow; }
    // Asked by the about box's hidden gesture, which opens the trigger settings for LA windows only.
    bool IsProtocolAnalyserArrangement() const override { return m_fPaWindow; }

    // ---- Rate, trigger and clock -----------------------------------------------------------
    void RebuildSampleRateMenu();
    QList<qint64> GetSampleRates(bool fRebuild);
    void RebuildTrigMenu();
    int SampleRateIndex() const { return m_iSampleRateIdx; }
    int TrigSelection() const { return m_iTrigSel; }
    // The trigger type of the selected trigger menu entry (0 without one).
    int CurrentTrigType() const;

    // ---- Device and capture information ----------------------------------------------------
    void SetDeviceModel(bool fCanAddWindow, int iModel, bool fDemo);
    void UpdateDeviceInfo(int iKey, bool fForce);
    int DeviceType() const { return m_iDeviceType; }
    bool IsDsoAvailable() const { return m_fDsoAvailable; }

    // ---- Quick set -------------------------------------------------------------------------
    void BuildQuickSetMenu();
    void UpdateQuickSetMenu();

    // ---- Cursors ---------------------------------------------------------------------------
    void RebuildMoveToMenu();
    // The delete-cursor menu: "Delete All" and the cursors in use but the trigger's.
    void RebuildDelCursorMenu();
    void UpdateMoveToMenu();

    // ---- Open file -------------------------------------------------------------------------
    void RebuildOpenFileMenu();

    // ---- Protocol-analyser controls --------------------------------------------------------
    void SetPaModeText(int mode);
    void SetFwId(int support, int dwFwId);
    void SetWaveformMode(int mode, bool fLabelChange, bool fRefeshDecode);
    int GetWaveformMode() const { return m_iWaveformMode; }
    void SetWindowMenuCheck(int value, bool checked);
    // Checks or unchecks the window menu's side-list item (id 0); other ids do nothing.
    void SetMenuItemChecked(int id, bool on);
    void AddExtraWindow(const QIcon &icon, const QString &name, int id);
    void ClearExtraWindows();
    void AddSearchField(const QString &name);
    void SetSearchState(const QString &text, int field);
    QString GetSearchText() const;
    void GetSearchState(QString *text, int *field) const;
    void ResetSearch();
    void StepSearchAnimation();
    void SetTotalLines(int total);
    int TotalLines() const { return m_iTotalLines; }
    void SetCurrentLine(int line);
    // Set and cleared by the protocol-analyser window: the next waveform choice is a new one.
    bool m_fWaveformResetPending = false;

    // The form's objects, for the windows and the tests.
    Ui_LaToolBar *Ui() const { return m_pUi; }
    QMenu *OpenFileMenu() const { return m_pOpenFileMenu; }
    QMenu *TrigMenu() const { return m_pTrigMenu; }
    QMenu *SampleRateMenu() const { return m_pSampleRateMenu; }
    QMenu *ClkModeMenu() const { return m_pClkModeMenu; }
    QMenu *PhaseDelayMenu() const { return m_pPhaseDelayMenu; }
    QMenu *ZoomMenu() const { return m_pZoomMenu; }
    QMenu *QuickSetMenu() const { return m_pQuickSetMenu; }
    QMenu *DelCursorMenu() const { return m_pDelCursorMenu; }
    QMenu *MoveToMenu() const { return m_pMoveToMenu; }
    QMenu *LangMenu() const { return m_pLangMenu; }
    QMenu *WaveformMenu() const { return m_pWaveformMenu; }
    QMenu *WindowMenu() const { return m_pWindowMenu; }

    // Shared by every toolbar of the process; they follow the current language.
    static QString s_strThreshold;
    static QString s_strMemory;
    static QStringList s_strlstClkModeLong;
    static QStringList s_strlstClkModeShort;

signals:
    void sig_bnAddPA_clicked();
    void sig_bnAddLA_clicked();
    void sig_bnOpenFile_clicked();
    void sig_bnOpenSelFile(QString strFile);
    void sig_bnSaveFile_clicked();
    void sig_bnCvtToLa_clicked(bool fStackDso);
    void sig_bnConnectDevice_clicked();
    void sig_bnSaveAsFile_clicked();
    void sig_bnSaveAllFile_clicked();
    void sig_bnSaveAsPGVFile_Clicked();
    void sig_bnImportClicked();
    void sig_bnSaveRptClicked();
    void sig_bnBatchCvt_Clicked();
    void sig_bnEnvSettingClicked();
    void sig_bnFontSettingClicked();
    void sig_bnVISAMonitorClicked();
    void sig_bnSaveAnalogClicked();
    void sig_bnStartCapture_clicked();
    void sig_bnPauseCapture_clicked();
    void sig_bnStopCapture_clicked(bool fDevFull = false);
    void sig_bnRepeatCapture_clicked();
    void sig_bnFastRepeatCapture_clicked();
    void sig_bnPaProtocol_clicked();
    void sig_bnPaThreshold_clicked();
    void sig_bnPaMemory_clicked();
    void sig_bnTunning_Clicked();
    void sig_ThresholdChanged(int iThreshold_mv, int iPod);
    void sig_UpdateSchmitt(bool fSchmitt, bool fSetThresByTip);
    void sig_bnLaMemory_clicked(QWidget *parent);
    void sig_LaChModeChanged(int iLaMode);
    void sig_SampleRateChanged(qlonglong i64SampleRate);
    void sig_TrigTypeSelected(int iTrigType);
    void sig_UpdateClkMode(int i32ClkMode);
    void sig_UpdateZoomWnd(int i32ZoomSel);
    void sig_GlitchFilter_clicked(QWidget *parent);
    void sig_SWGlitchFilter_clicked(QWidget *parent);
    void sig_SWFilterDisplayUpdate(QString text);
    void sig_PhaseSet_clicked(QWidget *parent);
    void sig_bnTimingCheckClicked();
    void sig_bnAutoThresClicked();
    void sig_bnLaProtocolSetting_clicked();
    bool sigAddLabel_clicked();
    void sigDelLabel_clicked(int iFlag);
    void sigOnChInfoChanged(LPCHINFO info);
    void sigAddCursor_clicked();
    void sigDelCursor_clicked(int iCursorIdx);
    void sigConnectDSO_Clicked();
    void sigResetDsoPhase();
    void sig_bnCh2Language(QString &code);
    void sig_bnIncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode);
    void sig_bnSearchChange(QString Txt, QLabel *pStatus, int iFieldSelect);
    void sig_bnSearchNext(bool fNext);
    void sig_setSearchFocus();
    void sig_MoveToAction(QAction *pAction);
    void sig_bnHideToolBar();
    void sig_bnSaveCSV_clicked();
    void sig_bnSavePCAP_clicked();
    void sig_bnShowLatest_clicked();
    void sig_QuickEnvSelect(int iQuickSetIndex, bool fExtPort);
    void sig_QuickEnvSelectQNP(int iQuickSetIndex, int iTipSel);
    void sig_QuickEnvSelectLA(QString strDecodeName);
    void sig_bnShowSearchResult_clicked(bool checked);
    void sig_bnPaShowTrigger_clicked(bool checked);
    void sig_bnPaShowStatistic_clicked(bool checked);
    void sig_bnPaShowBookmark_clicked(bool checked);
    void sig_bnPaShowExtraRuntimeWnd_clicked(int iIndex);
    void sig_TableView_Show(int iTableSel);
    void sig_bnPALineTextEdited(QString txt);
    void sig_ExtClkSpeedChanged(double dbExtClkSpeed, int iSpdUnit);
    void sig_ShowMsgHintOnWfmArea(QString strMsg);

public slots:
    // Buttons, connected by name.
    void on_bnNewLA_clicked();
    void on_bnNewPA_clicked();
    void on_bnSaveFile_clicked();
    void on_bnOpenFile_clicked();
    void on_bnCvtToLA_clicked();
    void on_bnStackDSO_clicked();
    void on_bnEnvSetting_clicked();
    void on_bnSaveAnalog_clicked();
    void on_bnConnectDevPa_clicked();
    void on_bnPaProtocol_clicked();
    void on_bnPaMemory_clicked();
    void on_bnPaStart_clicked();
    void on_bnPaStop_clicked();
    void on_bnPaSavePCAP_clicked();
    void on_bnStackDSO2_clicked();
    void on_bnConnectDevLa_clicked();
    void on_bnTrigger_clicked();
    void on_bnLaMemory_clicked();
    void on_bnZuvConfig_clicked();
    void on_bnLaThreshold_clicked();
    void on_bnLaStart_clicked();
    void on_bnLaStop_clicked();
    void on_bnGlitchFilter_clicked();
    void on_bnAddCursor_clicked();
    void on_pbConnectDSO_clicked();
    void on_bnAbout_clicked();
    void on_bnSaveAsFile_clicked();
    void on_bnSaveAllFile_clicked();
    void on_bnPaSearchUp_clicked();
    void on_bnPaSearchDown_clicked();
    void on_tbHide_clicked();
    void on_tbHide_2_clicked();
    void on_tbHide_3_clicked();
    void on_tbHide_4_clicked();
    void on_tbHide_5_clicked();
    void on_bnPaSaveCSV_clicked();
    void on_bnPaShowLatest_clicked();
    void on_bnLaRepeatStart_clicked();
    void on_bnPhaseSet_clicked();
    void on_bnSWGlitchFilter_clicked();
    void on_bnTimingCheck_clicked();
    void on_bnAutoThres_clicked();
    void on_bnFontSetting_clicked();
    void on_bnVISAMonitor_clicked();
    void on_bnPaSearchEdit_textChanged(const QString &text);
    void on_bnPaSearchSelect_currentIndexChanged(int index);
    void on_tabWidget_tabBarClicked(int index);

    // Menus.
    void onbnSampleRateMenu_clicked(QAction *pAction);
    void on_TrigMenuClicked(QAction *pAction);
    void on_ClkModeSelected(QAction *pAction);
    void on_PhaseDelayMenuClicked(QAction *pAction);
    void on_QuickSetSelected(QAction *pAction);
    void onbnDelCursorMenu_clicked(QAction *pAction);
    void on_ZoomWndMenuSelected(QAction *pAction);
    void on_OpenFileMenuClicked(QAction *pAction);
    void onbnLanguageMenu_clicked(QAction *pAction);
    void onbnWFTMenu_clicked(QAction *pAction);
    void on_WindowMenuSelected(QAction *pAction);

    // Displays fed by the capture engine, the view and the windows.
    void on_LaCaptureInfoUpdate(LPTRIG lpTrig, uint iUniqueID, qint32 *piThreshold, int i32ClkMode, int iChMode,
                                bool fSchimitt, bool fThresByTip);
    void on_LaCaptureInfoPicUpdate(QPixmap pixmap);
    void on_UpdateGlitchFilter(QString strText, bool fDisabled);
    void onSWFilterDisplayUpdate(QString text);
    void on_DsoDataUpdate(QString strSN, int iChNum);
    void on_DsoStackInfoUpdate(qlonglong i64StackDelay);
    void on_DeviceTypeChanged(int iMaxCh, int iPodCount);
    void on_LaRecLengthUpdate(QString strMemory, QString strCh, QString strIcon);
    void on_LAThresSliderCtrlMoved();
    void on_ExtClkSpeedUnitChanged(int iIdx);
    void on_ExtClkSpeedValueChanged(double dbValue);
    void on_ExtClkUpdated(double dbValue, int iUnit);
    void on_CursorUpdate(LPCURSOR_INFO pCursorInfo);
    void on_UpdateZoomWnd(int i32ZoomSel);
    void on_ChangeWindowMenu(QStringList strLst);
    void on_setSearchFocus();
    void on_TextEdited(QString txt);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    VirtualSubWindow *Owner() const;
    int StackedDeviceCount() const;
    QString ThresholdText() const;
    void ApplyExtClkRange(int unit);
    void SelectSampleRateAction(QAction *pAction);
    void SelectTrigAction(QAction *pAction);
    void PopupMenu(QMenu *menu, const QPoint &at);
    void RebuildWaveformMenu();
    void RebuildWindowMenu();
    void RetranslatePaState(const QString &totalText);
    void FitLineEdit(const QString &text);
    void BuildClockModeLabels();
    QString LanguageFlag() const;
    void FitButtonTexts();

    Ui_LaToolBar *m_pUi;
    QWidget *m_pOwner;
    ToolBarThresholdPopup *m_pThresPopup = nullptr;
    QMenu *m_pOpenFileMenu = nullptr;
    QMenu *m_pTrigMenu = nullptr;
    QMenu *m_pDelCursorMenu = nullptr;
    CURSOR_INFO m_CursorInfo;
    QMenu *m_pSampleRateMenu = nullptr;
    QMenu *m_pPhaseDelayMenu = nullptr;
    QMenu *m_pClkModeMenu = nullptr;
    QMenu *m_pZoomMenu = nullptr;
    QMenu *m_pLangMenu = nullptr;
    QMenu *m_pQuickSetMenu = nullptr;
    QMenu *m_pWaveformMenu = nullptr;
    QMenu *m_pMoveToMenu = nullptr;
    QMenu *m_pWindowMenu = nullptr;
    ToolBarCursorMove *m_pCursorMove = nullptr;
    QString m_strMemory;
    QString m_strCh;
    int m_iThreshold[16] = {};
    int m_iTrigSel = 0;
    bool m_fPaWindow = true;
    bool m_fRunning = false;
    bool m_fPcapSupported = false;
    bool m_fSchmitt = false;
    bool m_fThresByTip = false;
    int m_iTabClicked = 1;
    int m_iDeviceId = 0;
    int m_iSampleRateIdx = -1;
    int m_iMaxCh = 16;
    int m_iPodCount = 1;
    int m_iDeviceType = 403;
    bool m_fDsoAvailable = true;
    bool m_fCvtAvailable = false;
    int m_iWaveformMode = 0;
    int m_iLastWaveformMode = 0;
    QStringList m_strlstExtraWnd;
    QList<int> m_lstExtraWndId;
    QList<qint64> m_lstSampleRates;
    int m_iWaveformSupport = 0;
    int m_dwFwId = 0;
    int m_iTotalLines = 0;
    int m_iPaMode = -1;
    bool m_fGlitchFilterOff = false;   // bnGlitchFilter's second line is the "Disabled" word
    bool m_fSWFilterOff = false;       // bnSWGlitchFilter's second line is the "OFF" word
    bool m_fWaveformModeSet = false;   // bnPaWaveform shows a choice, not the form's caption   // the operating mode shown on bnPaMemory, -1 before SetPaModeText
    QFontMetrics *m_pFontMetrics = nullptr;
};
