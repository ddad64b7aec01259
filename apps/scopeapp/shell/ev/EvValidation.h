// The electrical-validation part of the main window: the EV side panel's runs (run, free run,
// single, stop, clear, exit), the EV settings that enter EV mode, the device and standard checks,
// the browse through kept acquisitions, the detail reports' clicks, the exclusion marks with their
// "Exclude List" and the re-analysis, the capture-log replay and the power-sequence reports. It
// owns the validation state those share; the main window reaches that state by the same names and
// its slots of the same names hand their work here. The part never drives the automation
// library's runs itself: it writes the request into the active window's settings and the
// acquisition worker acts on it.
#pragma once

#include "apps/scopeapp/reports/EVExclusionMark.h"
#include "apps/scopeapp/reports/JxEVMarkListPanel.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/remote/RemoteHost.h"
#include "common/scope/ev/EvSettings.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class AcqAutomation;
class DsoAcquisition;
class DsoDisplay;
class QAbstractItemModel;
class QLabel;
class QSpacerItem;
class QSpinBox;
class QWidget;
class Ui_MainWindow;
class WfmSubWnd;

// Its texts are the main window's: the translation files keep them under that name.
class EvValidation
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // The window's state bits the part sets and reads.
    struct StateBits
    {
        uint32_t unsaved;          // results not saved yet
        uint32_t redraw;           // a new picture is wanted
        uint32_t analysisPending;  // the analysis engine's result groups wait for its next pass
    };
    // What the part asks of the window that holds it, beyond the session.
    struct WindowHooks
    {
        std::function<AcqAutomation *()> automation;
        std::function<uint32_t()> flags;
        std::function<bool()> hasRealDevice;
        std::function<int()> hardwareChannelCount;
        std::function<bool(const QString &title, bool unsavedWork)> confirmExit;
        // The workers see the active window again (after a work-mode switch).
        std::function<void()> publishActiveWindow;
        std::function<void()> updateTitle;
            std::function<void()> saveAs;
        std::function<void()> single;
        // An EV project handed to the file open.
        std::function<void(const QString &path)> openProject;
        // The analysis engine runs once more over the window's data.
        std::function<void()> requestAnalysis;
        // A redraw is wanted and the draw loop wakes; the waveform area repaints.
        std::function<void()> wakeRedraw;
        std::function<void()> refreshWaveformArea;
        // The waveform windows in tab order, and the forced index (-1 none).
        std::function<QList<WfmSubWnd *>()> windows;
        std::function<int()> forcedIndex;
        // A detail dialog and the exclusion list, joined to the window's slots.
        std::function<void(JxEVDetailDialog *)> attachDetailDialog;
        std::function<void(JxEVMarkListPanel *)> attachExclusionPanel;
    };

    EvValidation() = default;
    EvValidation(const EvValidation &) = delete;
    EvValidation &operator=(const EvValidation &) = delete;
    ~EvValidation();
    // The session and the window's hooks, once the window has built its form.
    void attach(ScopeSession &session, StateBits bits, WindowHooks hooks);

    // ---- Runs (EvValidation.cpp).
    QString validationWorkFolder() const;
    QString evCaptureLogPathOfWorkFolder() const;
    void clearOwnedReportModels();
    void showOwnedReport(WfmSubWnd *sub, const QString &title, QAbstractItemModel *model, int type, int flag,
                         const int *widths);
    bool RequireEVDevice();
    bool RequireEVStandard();
    void onEVStandardRefused(uint32_t busType);
    bool stopRefusedEVRun();
    void WaitForVaUtilBackgroundStop();
    void UpdateVaUtilLayout();
    void on_bnRunStopEV_clicked();
    void on_bnFreeRunEV_clicked();
    void on_bnSingleEV_clicked();
    void on_bnStopEV_clicked();
    void on_bnEVClear_clicked();
    void on_bnExitEV_clicked();
    void on_btnEV_clicked();
    void takeValidationAcquisition(WfmSubWnd *sub);
    // A standard acquisition came in: the next validation acquisition sets the view up anew.
    void resetEvView() { evViewInitialised = false; }
    void on_ReloadEVBrowse(int iIndex, bool fAnalysis);
    void on_bnEVBrowseFirst_clicked();
    void on_bnEVBrowsePrev_clicked();
    void on_bnEVBrowseNext_clicked();
    void on_bnEVBrowseLast_clicked();
    void on_spEVBrowse_editingFinished();
    bool LoadEVAcquisition(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *records);
    void on_EVDetailReportClicked(int iItemIdx, int iRowIdx, int iWavIdx, int iFrameIdx);
    void on_EVDetailDataClicked(double dbPt_1, double dbPt_2);
    void on_bnOpenMEVFile_clicked();
    void ApplyOpenedEvSettings(const EV_SETTINGS &settings);

    // ---- Exclusion marks, their list and the re-analysis (EvExclusion.cpp).
    void RefreshExclusionVisual(int item, int acquisition, int frame);
    void PersistExclusionMarksToCurrentTab();
    void on_EVDetailMarkChanged(int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark);
    void on_EVDetailBulkMarkChanged(int iDetailTabIdx, int iWavIdx, int iFrameIdx, bool fMark);
    void EnsureExclusionPanel();
    void SetExclusionPanelVisible(bool show);
    void RefreshExclusionPanel();
    void ReapplyAllExclusionVisuals();
    void RefreshExclusionMarkUiState();
    void on_btnEVMarkList_clicked();
    void on_ExclusionPanelClearRequested(const QList<JxEVMarkListPanel::Entry> &selected);
    void on_ExclusionPanelNavigateRequested(const JxEVMarkListPanel::Entry &entry);
    void BuildModifiedReportsFromOriginal();
    void ApplyExclusionMarksToReport();
    void RefreshModifiedBanner();
    void ReanalyseEVResults();

    // ---- Capture-log replay (EvReplay.cpp).
    void on_btnReplayEVCaptureLog_clicked();
    void EVReplay(const QString &path);

    // ---- The remote commands' validation side and the side panel's states (EvRemote.cpp).
    void evOperation(scopeapp::RemoteEvOperation operation);
    void setEvControlChecked(scopeapp::RemoteEvControl control, bool checked);
    void setEvControlValue(scopeapp::RemoteEvControl control, int value);
    int evControlValue(scopeapp::RemoteEvControl control) const;
    EV_SETTINGS evSettings() const;
    bool setEvSettings(const EV_SETTINGS &settings);
    void setWorkMode(int mode);
    void clearEvResults();
    bool loadEvSettingsFile(const QString &path, EV_SETTINGS &settings);
    bool saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings);
    bool loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings);
    bool loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings);
    QByteArray saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum);
    CtrlPanelParam automationCtrlParam() const;
    bool loadEvAcquisition(int acquisitionNumber, int page, int parameter, QList<scopeapp::RemoteEvRecord> *records);
    void setDetailRecords(const QList<scopeapp::RemoteEvRecord> &records);
    void zoomToTimeRange(double start, double end);
    QAbstractItemModel *overviewModel() const;
    std::unique_ptr<QAbstractItemModel> overviewPlainCopy() const;
    int detailPageCount() const;
    int currentDetailPage() const;
    QAbstractItemModel *detailPageModel(int page) const;
    std::unique_ptr<QAbstractItemModel> detailPagePlainCopy(int page) const;
    void showDetailPage(int page);
    scopeapp::RemoteRowKey detailRowKey(int page, int row) const;
    QList<int> detailFailList(int page) const;
    QList<int> detailPassList(int page) const;
    QAbstractItemModel *decodeReportModel() const;
    int decodePageCount() const;
    void showDecodePage(int page);
    void UpdateEvSidePanel();

    // ---- Power sequence (EvPowerSeq.cpp).
    void on_bnTimingSeq_clicked();
    void on_bnImportPS_clicked();
    void ShowPowerSeqReports(int k);
    void on_PSTestOverviewReportClicked(int iWavIdx);
    void on_PSDetailReportClicked(int iRowIdx, int iWavIdx);

    // ---- The validation state (the main window reaches these by the same names).
    // Validation mode of the main window, and new validation settings waiting for the next
    // acquisition to rebuild the report tabs.
    bool bEVMode = false;
    bool bEVSettingsChanged = false;
    bool reAnalysisMode = false;     // title part " - Re-Analysis Mode"
    bool evReportModified = false;   // title part " [Modified - not original]"
    QString evCaptureLogPath;        // the validation capture log being replayed
    // The current tab's exclusion marks, in order.
    QList<EVExclusionMark> lstExclusionMarks;
    int exclusionMarkCount = 0;           // exclusion marks of the current tab
    bool fExclusionMarksChanged = false;  // changed since the last re-analysis
    bool fExclusionMarksLocked = false;   // a loaded modified report: no changes
    bool exclusionPanelVisible = false;
    // The "Exclude List" of the side panel, made on first use.
    JxEVMarkListPanel *pExclusionPanel = nullptr;
    QLabel *pExclusionPanelTitle = nullptr;

private:
    CtrlPanelParam ctrlParam() const { return m_session->ctrlParam(); }
    void setCtrlParam(const CtrlPanelParam &p) const { m_session->setCtrlParam(p); }
    WfmSubWnd *activeSubWindow() const { return m_session->activeWindow(); }
    void ApplyChangeFlags(int iUpdateItem, int iUpdateType) const { m_session->Apply(uint32_t(iUpdateItem), iUpdateType); }
    void setFlags(uint32_t set, uint32_t clear) const { m_session->setStateFlags(set, clear); }
    bool HasFlags(uint32_t mask) const { return (m_hooks.flags() & mask) != 0; }
    void NoteOperation(const char *name, int a, int b) const { m_session->noteOperation(name, a, b); }
    QWidget *window() const { return m_session->window(); }
    AcqAutomation *automationPort() const { return m_hooks.automation(); }
    DsoAcquisition *acquisition() const { return m_session->acquisition(); }
    DsoDisplay *display() const { return m_session->display(); }
    // Writes the copy into the active window and publishes the change.
    void Publish(const CtrlPanelParam &copy, uint32_t mask);
    // Steps the spin box (which clamps to its range) and reloads its value.
    void Browse(QSpinBox *spin, int value);
    // The steps after a mark changed.
    void AfterMarkChange(int item, int acquisition, int frame);

    ScopeSession *m_session = nullptr;
    Ui_MainWindow *ui = nullptr;
    StateBits m_bits{};
    WindowHooks m_hooks;

    // The window shows a validation acquisition in the automation library's set-up of the run
    // (its scales, channels, time base and trigger), taken over at the first one.
    void takeEvView(WfmSubWnd *sub);

    int iEVDetailItem = -1;               // the detail item last clicked
    bool evViewInitialised = false;       // the window holds the run's set-up
    bool evViewStale = false;             // new validation settings: take the set-up again
    bool evBusTypeKnown = false;          // lastEvBusType holds a bus type
    uint32_t lastEvBusType = 0;           // the bus type of the set-up the window holds
    bool evReanalysing = false;           // a re-analysis replays the log: the marks stay
    QWidget *pExclusionContainer = nullptr;
    QList<QPair<QPointer<QWidget>, bool>> lstExclusionHiddenWidgets;  // with their visibility
    QList<QPair<QSpacerItem *, QSize>> lstExclusionSpacers;           // with their size hints
    QList<EVParamRecord> evDetailRecords;  // the detail dialog's rows, until the next click
    // The report models the window owns until the next validation acquisition.
    QList<QAbstractItemModel *> lstOwnedReportModels;
};
