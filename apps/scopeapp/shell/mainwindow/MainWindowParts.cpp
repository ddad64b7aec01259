// The main window's panel parts: the session they stand on, the parts built on it, and the
// window's members of the same names, which the form, the menus, the events and the tests call,
// handing their work to the part that owns it.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/DataGenSetting.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/reports/JxEVMarkListPanel.h"
#include "apps/scopeapp/shell/cursors/CursorPanel.h"
#include "apps/scopeapp/shell/display/DisplayPanel.h"
#include "apps/scopeapp/shell/display/RefChannelButtons.h"
#include "apps/scopeapp/shell/files/FileReports.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/shell/horizontal/HorizontalPanel.h"
#include "apps/scopeapp/shell/keys/KeyControls.h"
#include "apps/scopeapp/shell/measure/MeasurePanel.h"
#include "apps/scopeapp/shell/remotemonitor/RemoteMonitor.h"
#include "apps/scopeapp/shell/ribbon/RibbonWindows.h"
#include "apps/scopeapp/shell/runcontrols/RunControls.h"
#include "apps/scopeapp/shell/selftest/AcquisitionWatch.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/shell/trigger/TriggerPanel.h"
#include "apps/scopeapp/shell/vertical/VerticalPanel.h"
#include "apps/scopeapp/shell/windows/WaveWindows.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QToolButton>

#include <utility>

// Builds the window's session and the panel parts on top of it, giving each part a table of
// callbacks through which it reaches back into the window. The members below then forward slots
// and calls to the part that owns the work, so a click runs from the form through the window into
// a part and returns through a callback. The forwards do not check their pointers, so this must
// run before any of them is used. The session comes first because the parts are built on it, and
// evPart must already exist, as it is attached here and not created.
void MainWindow::buildParts()
{
    ScopeSession::WindowHooks hooks;
    // The callbacks read the window's members when they are called, not now. A device, display,
    // acquisition or analysis pointer that is set or replaced later is therefore seen by the parts
    // without rebuilding them.
    hooks.activeWindow = [this] { return activeSubWindow(); };
    hooks.ctrlParam = [this] { return ctrlParam(); };
    hooks.setCtrlParam = [this](const CtrlPanelParam &p) { setCtrlParam(p); };
    hooks.afterChange = [this](uint32_t mask) { afterChange(mask); };
    hooks.requestRedraw = [this] { SetStateFlags(kRedraw, true); };
    hooks.setStateFlags = [this](uint32_t set, uint32_t clear) { setFlags(set, clear); };
    hooks.hardware = [this] { return hwCtrl; };
    hooks.display = [this] { return display; };
    hooks.acquisition = [this] { return acquisition; };
    hooks.analysis = [this] { return analysis; };
    hooks.remoteCommandRunning = [this] { return remoteCommandRunning(); };
    hooks.notePanel = NotePanel;
    hooks.noteOperation = NoteOperation;
    // The table is moved into the session, so hooks must not be used after this line. The same
    // holds for the other tables that are moved below.
    session = std::make_unique<ScopeSession>(ui, this, std::move(hooks));

    TriggerPanel::WindowHooks tHooks;
    // One signal carries the settings to all the popups attached to it. These connections run at
    // once within one thread, so the pointer needs to stay valid only until the emit returns.
    tHooks.settingsToPopups = [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToChSetting(p); };
    // The dialog is tied in three ways: the window can close it, its edits come back to the
    // window, and settings changed elsewhere are pushed into it. Leaving out the last one would
    // let an open dialog show old values.
    tHooks.attachAdvancedSetting = [this](TrigAdvSetting *dialog) {
        connect(this, &MainWindow::sig_CloseChSetting, dialog, &TrigAdvSetting::on_ForceClose);
        connect(dialog, &TrigAdvSetting::sig_CtrlParamChanged, this, &MainWindow::on_TrigAdvSettingChanged);
        connect(this, &MainWindow::sig_UpdateCtrlParamToChSetting, dialog, &TrigAdvSetting::on_UpdateCtrlParam);
    };
    trigger = std::make_unique<TriggerPanel>(*session, trigTypeMenu, std::move(tHooks));

    // The second callback uses the trigger part, which is why that part is built before this one.
    horizontal = std::make_unique<HorizontalPanel>(
        *session, [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToDataGenSetting(p); },
        [this](int granularity, const CtrlPanelParam &p) {
            // The new step goes to the trigger part before AlignTriggerTimes runs on that same
            // part; in the other order the times would be fitted to the old grid.
            trigger->setGranularity(granularity);
            // The trigger's times follow the new grid; the window keeps the moved values.
            if (AlignTriggerTimes(p))
                setCtrlParam(p);
        });
    // StateBits is filled by position: redraw, waveform, acquisition finished. FileReports and
    // EvValidation have StateBits of their own with another order, so a list cannot be copied from
    // one to the other. The capabilities are functions, so a change of decodeCapable or evCapable
    // counts at once.
    runControls = std::make_unique<RunControls>(*session, RunControls::StateBits{kRedraw, kWaveform, kAcqFinished},
                                                RunControls::Capabilities{[this] { return decodeCapable; },
                                                                          [this] { return evCapable; }});
    displayPanel = std::make_unique<DisplayPanel>(*session);
    // The part manages the buttons, while the click is connected to the window's slot. That slot
    // finds the button through sender(), so it has to be reached by a signal and not by a plain
    // call.
    refChannels = std::make_unique<RefChannelButtons>(
        *session, kRedraw,
        [this](QToolButton *button) { connect(button, &QToolButton::clicked, this, &MainWindow::on_bnRefChClicked); },
        [this](RefChannelSetting *panel) {
            // As for the advanced trigger dialog, the panel can be closed by the window and
            // reports its edits back. on_RefChInfoUpdated finds out which panel spoke through
            // sender().
            connect(this, &MainWindow::sig_CloseChSetting, panel, &RefChannelSetting::on_ForceClose);
            connect(panel, &RefChannelSetting::sig_RefChInfoChanged, this, &MainWindow::on_RefChInfoUpdated);
        });
    cursorPanel = std::make_unique<CursorPanel>(*session);

    VerticalPanel::WindowHooks vHooks;
    vHooks.channelButtons = [this] { return channelButtons(); };
    // Looks the button up in the parallel lists filled by installPanelEventFilters.
    // bnPtcTrigSrcDsThresA is entry 2 and gives channel 0; a button that is not in the list gives
    // -1, and so does an entry for which the channel list has no partner.
    vHooks.thresholdInput = [this](QWidget *button) {
        const int at = thresholdButtons.indexOf(button);
        return at >= 0 ? thresholdButtonChannels.value(at, -1) : -1;
    };
    // The same signal closes the channel popups, the reference channel panels and the advanced
    // trigger dialog, as all of them are connected to it when they are attached.
    vHooks.closeSettingPopups = [this] { emit sig_CloseChSetting(); };
    vHooks.settingsToPopups = [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToChSetting(p); };
    // The demo editors have a signal of their own, shared with the horizontal part, so a change
    // there does not also refresh the channel popups.
    vHooks.settingsToDemoEditors = [this](CtrlPanelParam *p) { emit sig_UpdateCtrlParamToDataGenSetting(p); };
    vHooks.attachChannelPopup = [this](ChannelSetting *popup) {
        connect(this, &MainWindow::sig_CloseChSetting, popup, &ChannelSetting::on_ForceClose);
        connect(popup, &ChannelSetting::sig_CtrlParamChanged, this, &MainWindow::on_ChSettingChanged);
        connect(this, &MainWindow::sig_UpdateCtrlParamToChSetting, popup, &ChannelSetting::on_UpdateCtrlParam);
    };
    // Unlike the channel popup, the editor is not connected to sig_CloseChSetting, so closing the
    // popups leaves it open.
    vHooks.attachDemoEditor = [this](DataGenSetting *editor) {
        connect(editor, &DataGenSetting::sig_CtrlParamChanged, this, &MainWindow::on_DataGenSettingChanged);
        connect(this, &MainWindow::sig_UpdateCtrlParamToDataGenSetting, editor, &DataGenSetting::on_UpdateCtrlParam);
    };
    vHooks.decodeCapable = [this] { return decodeCapable; };
    // Record length belongs to the horizontal part. The vertical part reaches it through the
    // window's member, so the two parts need not know each other.
    vHooks.refreshRecordLength = [this](int iUpdateType) { RefreshRecordLengthPanel(iUpdateType); };
    vertical = std::make_unique<VerticalPanel>(*session, std::move(vHooks));
    measurePanel = std::make_unique<MeasurePanel>(*session);
    RibbonWindows::WindowHooks rHooks;
    // Just the accepted signal is connected, so a dialog that is cancelled changes nothing through
    // the window.
    rHooks.attachOptions = [this](EnvSettingDlg *dialog) {
        connect(dialog, &QDialog::accepted, this, &MainWindow::on_EnvSettingAccepted);
    };
    rHooks.attachFontSettings = [this](FontSettingDlg *dialog) {
        connect(dialog, &QDialog::accepted, this, &MainWindow::on_FontSettingAccepted);
    };
    rHooks.language = [this] { return language; };
    ribbonWindows = std::make_unique<RibbonWindows>(*session, std::move(rHooks));
    remoteMonitor = std::make_unique<RemoteMonitor>(*session, [this](JxVISAMonitorDlg *monitor) {
        // The configuration signal goes to the member ending in Slot and not to
        // on_VISAMonitorSaveConfig, whose parameters are spelled out one by one further down.
        connect(monitor, &JxVISAMonitorDlg::saveCommand, this, &MainWindow::on_VISAMonitorSaveCommand);
        connect(monitor, &JxVISAMonitorDlg::saveConfig, this, &MainWindow::on_VISAMonitorSaveConfigSlot);
    });
    // The frame count is given as a function, so the watch can compare a fresh value with an
    // earlier one. A plain number passed here would stay at its value from construction.
    acquisitionWatch = std::make_unique<AcquisitionWatch>(*session, kAcqFinished, [this] { return framesShown; });

    EvValidation::WindowHooks eHooks;
    // Lends the port without giving it away: the window stays the owner, so the part must not
    // delete the pointer.
    eHooks.automation = [this] { return automationPort.get(); };
    eHooks.flags = [this] { return flags(); };
    eHooks.hasRealDevice = [this] { return hasRealDevice(); };
    eHooks.hardwareChannelCount = [this] { return hardwareChannelCount(); };
    eHooks.confirmExit = [this](const QString &title, bool unsaved) { return confirmExit(title, unsaved); };
    eHooks.publishActiveWindow = [this] { publishActiveWindow(); };
    eHooks.updateTitle = [this] { UpdateTitle(); };
    // This callback and the next use the button slots themselves, so a save or a single run
    // started by validation takes the same road as a click, including the remote and hook branches
    // of the save.
    eHooks.saveAs = [this] { on_bnSaveAs_clicked(); };
    eHooks.single = [this] { on_bnSingle_clicked(); };
    eHooks.openProject = [this](const QString &path) {
        // The project goes through the file open; the queue entry is this call's to remove.
        pendingOpenFiles.clear();
        pendingOpenFiles << path;
        // Must be set before the call. Without it the open button would ignore the queue and ask
        // the user for a file.
        openingPendingFile = true;
        on_bnOpenFile_clicked();
        // The open may run other code that changes the queue, and removeFirst must not be called
        // on an empty list. In the plain case the queue goes from one entry to none here, and the
        // flag drops after it.
        if (!pendingOpenFiles.isEmpty())
            pendingOpenFiles.removeFirst();
        openingPendingFile = false;
    };
    eHooks.requestAnalysis = [this] { analysisRequest = 1; };
    eHooks.wakeRedraw = [this] { requestRedraw(); };
    eHooks.refreshWaveformArea = [this] { on_RefreshWaveformArea(); };
    // The lambda returns by value, so the part gets its own copy of the list. The windows it
    // points to are the same ones, but adding to or removing from that copy does not change the
    // window's list.
    eHooks.windows = [this] { return waveWindows; };
    eHooks.forcedIndex = [this] { return forcedWindowIndex; };
    // The unique connection type lets the same dialog be attached again without its slots running
    // twice for one signal. It works here because the slots are member functions; Qt cannot
    // compare lambdas in this way.
    eHooks.attachDetailDialog = [this](JxEVDetailDialog *dialog) {
        connect(dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged, this, &MainWindow::on_EVDetailMarkChanged,
                Qt::UniqueConnection);
        connect(dialog, &JxEVDetailDialog::sig_DetailReport_Locate_Waveform, this, &MainWindow::on_EVDetailDataClicked,
                Qt::UniqueConnection);
    };
    // These connections are not unique, so a panel should be attached once. A second time would
    // make one request run its slot twice.
    eHooks.attachExclusionPanel = [this](JxEVMarkListPanel *panel) {
        connect(panel, &JxEVMarkListPanel::sig_ClearRequested, this, &MainWindow::on_ExclusionPanelClearRequested);
        connect(panel, &JxEVMarkListPanel::sig_NavigateRequested, this,
                &MainWindow::on_ExclusionPanelNavigateRequested);
    };
    // evPart was made earlier and receives its session and callbacks only now, so work that needs
    // them has to wait until after this call. The last of the three masks joins the four pending
    // bits, so they can be raised or cleared together.
    evPart->attach(*session, EvValidation::StateBits{kUnsaved, kRedraw, kMeasPending | kMathPending | kFFTPending | kDecodePending},
                   std::move(eHooks));

    FileReports::WindowHooks fHooks;
    fHooks.automation = [this] { return automationPort.get(); };
    fHooks.devices = [this] { return devices; };
    // The reference return type is written out on purpose. Without it the lambda would return a
    // copy, and what the part changes in the request would not reach the window. The save-as
    // setting and the picture size below are passed in the same way.
    fHooks.remoteFile = [this]() -> scopeapp::RemoteFileRequest & { return remoteFile; };
    fHooks.windows = [this] { return waveWindows; };
    fHooks.forcedIndex = [this] { return forcedWindowIndex; };
    // The tab text is derived from the path here; the new window that addWaveWindow returns is not
    // passed on.
    fHooks.addWaveWindow = [this](const QString &path) { addWaveWindow(WaveTabText(path)); };
    // Uses the slot for the tab's close button, so closing from code and closing by the user
    // follow one path.
    fHooks.closeTab = [this](int index) { on_tbWaveWnd_tabCloseRequested(index); };
    fHooks.selectWindow = [this](int index, int previous, int closed) { SelectWaveWindow(index, previous, closed); };
    // Every call makes a new host, and the caller owns it.
    fHooks.makeFileHost = [this]() -> std::unique_ptr<EVProjectHost> { return std::make_unique<MainWindowFileHost>(*this); };
    // The cast is unchecked. It holds as long as the hosts given to this callback come from
    // makeFileHost just above; another kind of EVProjectHost here would be undefined behaviour.
    fHooks.applyLoadedState = [](EVProjectHost &host) { static_cast<MainWindowFileHost &>(host).applyLoadedState(); };
    fHooks.updateTitle = [this] { UpdateTitle(); };
    fHooks.wakeRedraw = [this] { requestRedraw(); };
    fHooks.attachProjectDetailDialog = [this](JxEVDetailDialog *dialog) {
        connect(dialog, &JxEVDetailDialog::sig_DetailReport_Locate_Waveform, this, &MainWindow::on_EVDetailDataClicked);
        connect(dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged, this, &MainWindow::on_EVDetailMarkChanged,
                Qt::UniqueConnection);
    };
    fHooks.saveAsSetting = [this]() -> SAVEAS_SETTING & { return stSaveAsSetting; };
    fHooks.pictureSize = [this]() -> QSize & { return szPicture; };
    // Also takes the validation part, so evPart has to be attached before this line.
    fileReports = std::make_unique<FileReports>(
        *session, *evPart, FileReports::StateBits{kRedraw, kWaveform, kUnsaved, kAcqFinished}, std::move(fHooks));

    KeyControls::WindowHooks kHooks;
    // The buttons are listed anew on each call, from the same function the vertical part uses, so
    // both number the channels alike.
    kHooks.channelButtons = [this] { return channelButtons(); };
    kHooks.thresholdWheel = [this](int index, int delta) { on_ThresBtnMouseWheel(index, delta); };
    kHooks.channelWheel = [this](int channel, int delta) { on_ChBtnMouseWheel(channel, delta); };
    kHooks.channelRightClick = [this](int channel) { on_ChBtnMouseRClick(channel); };
    // Turns a member function taking a wheel step into a plain callback. For bnTimeDiv the result
    // calls on_TimeScaleMouseWheel on this window with the given delta.
    const auto wheel = [this](void (MainWindow::*handler)(int)) {
        return [this, handler](int delta) { (this->*handler)(delta); };
    };
    // The button pointers are read now, unlike the callbacks that look things up later, so the
    // form must be complete before buildParts runs. A new entry also needs its button in the
    // watched list of installPanelEventFilters.
    kHooks.passOnWheel = {
        {ui->bnSampleRate, wheel(&MainWindow::on_SampleRateMouseWheel)},
        {ui->bnTimeDiv, wheel(&MainWindow::on_TimeScaleMouseWheel)},
        {ui->bnTimeOfs, wheel(&MainWindow::on_TimeOfsMouseWheel)},
        {ui->bnTrigWidthValue, wheel(&MainWindow::on_WidthSettingMouseWheelPre)},
        {ui->bnPatternP1, wheel(&MainWindow::on_Pattern1WidthSettingMouseWheelPre)},
        {ui->bnPatternP2, wheel(&MainWindow::on_Pattern1WidthSettingMouseWheelPre)},
        {ui->bnPatternR1, wheel(&MainWindow::on_Pattern1WidthSettingMouseWheelPre)},
        {ui->bnPatternR2, wheel(&MainWindow::on_Pattern2WidthSettingMouseWheelPre)},
        {ui->bnTrigCount, wheel(&MainWindow::on_TrigCountSettingMouseWheelPre)},
        {ui->bnTrigWidthType, wheel(&MainWindow::on_bnTrigWidthTypeWheel)},
        {ui->bnTrigWidthType2, wheel(&MainWindow::on_bnTrigWidthTypeWheel2)},
    };
    // The key controls use the button slots too, so a shortcut and a click cannot drift apart.
    kHooks.openFile = [this] { on_bnOpenFile_clicked(); };
    kHooks.saveAs = [this] { on_bnSaveAs_clicked(); };
    kHooks.runStop = [this] { on_bnRunStop_clicked(); };
    kHooks.refreshPanels = [this](int windowIndex, int mask) { refreshPanels(windowIndex, mask); };
    kHooks.trigTypeMenu = [this] { return trigTypeMenu; };
    kHooks.currentTrigTypeAction = [this](QMenu *menu) { return currentTrigTypeAction(menu); };
    kHooks.trigTypeTriggered = [this](QAction *action) { on_TrigTypeMenuTriggered(action); };
    WaveWindows::WindowHooks wHooks;
    // Tests one bit and gives a plain bool, so the part does not need to know the window's flag
    // values.
    wHooks.closing = [this] { return (flags() & kClosing) != 0; };
    wHooks.hardwareChannelCount = [this] { return hardwareChannelCount(); };
    wHooks.deviceCount = [this] { return int(devices.size()); };
    wHooks.demoMode = [this] { return inDemoMode; };
    wHooks.tabText = WaveTabText;
    // Has to run for each new waveform window, as it is what ties the window's signals to the main
    // window.
    wHooks.attachWindow = [this](WfmSubWnd *sub) {
        connect(sub, &WfmSubWnd::sigRepaintRequire, this, &MainWindow::onWfmSubNotifyRepaint);
        connect(sub, &WfmSubWnd::sigUpdateData, this, &MainWindow::on_UpdateWfm);
        // This and the next two are queued: the slot runs from the event loop after the waveform
        // window's own handler has returned. The other connections here keep the default type and
        // run inside the emit.
        connect(sub, &WfmSubWnd::sigVoltDivClicked, this, &MainWindow::on_WfmWndVoltDivClicked, Qt::QueuedConnection);
        connect(sub, &WfmSubWnd::sigHorzInfoClicked, this, &MainWindow::on_WfmWndHorzInfoClicked, Qt::QueuedConnection);
        connect(sub, &WfmSubWnd::sigTrigInfoClicked, this, &MainWindow::on_WfmWndTrigInfoClicked, Qt::QueuedConnection);
        connect(sub, &WfmSubWnd::sig_EVDetailBulkMarkChanged, this, &MainWindow::on_EVDetailBulkMarkChanged);
        connect(sub, &WfmSubWnd::sigEVDetailReportClicked, this, &MainWindow::on_EVDetailReportClicked);
        connect(sub, &WfmSubWnd::sigPSTestOverviewReportClicked, this, &MainWindow::on_PSTestOverviewReportClicked);
        connect(sub, &WfmSubWnd::sigPSDetailReportClicked, this, &MainWindow::on_PSDetailReportClicked);
    };
    // Forcing an index goes through the window's member, which also publishes the active window.
    // Writing the index alone would leave readers with the old pointer.
    wHooks.setForcedWindowIndex = [this](int index) { setForcedWindowIndex(index); };
    wHooks.publishActiveWindow = [this] { publishActiveWindow(); };
    wHooks.requestRedraw = [this] { requestRedraw(); };
    wHooks.afterSelect = [this] {
        // The chosen window brings its own settings. The value -1 has every bit set, so all items
        // are treated as changed. The roll mode controls come last, so that their state is decided
        // after the panels have been refreshed.
        ApplyChangeFlags(-1, 3);
        update();
        EnableControlsForRollMode();
    };
    // activeSubWindow reads waveWindows, while adding a window is left to this part, so the part
    // has to work on the window's own list and indexes. The members are given by position and must
    // match the order of WindowList.
    waveWindowsPart = std::make_unique<WaveWindows>(
        *session,
        WaveWindows::WindowList{waveWindows, windowsGuard, activeWindow, forcedWindowIndex, closingTab, untitledWindows,
                                measSettingsLock, lastMeasSettings},
        std::move(wHooks));
    // Each button list is followed by its list of numbers, in the order set up by
    // installPanelEventFilters. The callbacks in kHooks were filled further up and are moved here,
    // so additions to them must come before this line.
    keyControls = std::make_unique<KeyControls>(
        *session,
        KeyControls::WatchedButtons{thresholdButtons, thresholdButtonChannels, patternThresholdButtons,
                                    patternThresholdIndexes},
        std::move(kHooks));
}

// ---- Horizontal.

void MainWindow::RefreshTimeDivPanel(int iUpdateType) { horizontal->RefreshTimeDivPanel(iUpdateType); }
void MainWindow::RefreshSampleRatePanel(int iUpdateType) { horizontal->RefreshSampleRatePanel(iUpdateType); }
// Also called by the vertical part through its refreshRecordLength callback.
void MainWindow::RefreshRecordLengthPanel(int iUpdateType) { horizontal->RefreshRecordLengthPanel(iUpdateType); }
void MainWindow::RefreshHorzPosPanel(int iUpdateType) { horizontal->RefreshHorzPosPanel(iUpdateType); }
void MainWindow::RefreshHorzInfo(int iUpdateType) { horizontal->RefreshHorzInfo(iUpdateType); }
void MainWindow::RefreshAcquirePanel(int iUpdateType) { horizontal->RefreshAcquirePanel(iUpdateType); }
void MainWindow::on_AcquireMenuTriggered(QAction *action) { horizontal->on_AcquireMenuTriggered(action); }
void MainWindow::on_ADCBitMenuTriggered(QAction *action) { horizontal->on_ADCBitMenuTriggered(action); }
void MainWindow::on_SampleRateMenuTriggered(QAction *action) { horizontal->on_SampleRateMenuTriggered(action); }
// Reached from the wheel table in buildParts as well as from direct calls; the delta is passed on
// unchanged.
void MainWindow::on_SampleRateMouseWheel(int delta) { horizontal->on_SampleRateMouseWheel(delta); }
void MainWindow::on_RecLenMenuTriggered(QAction *action) { horizontal->on_RecLenMenuTriggered(action); }
void MainWindow::on_TimeDivMenuTriggered(QAction *action) { horizontal->on_TimeDivMenuTriggered(action); }
// The wheel over bnTimeDiv ends here, although the slot's name speaks of the time scale.
void MainWindow::on_TimeScaleMouseWheel(int delta) { horizontal->on_TimeScaleMouseWheel(delta); }
void MainWindow::on_TimeOfsMenuTriggered(QAction *action) { horizontal->on_TimeOfsMenuTriggered(action); }
void MainWindow::on_TimeOfsMouseWheel(int delta) { horizontal->on_TimeOfsMouseWheel(delta); }
// Connected as a queued slot in attachWindow, so the rectangle is a copy taken when the click
// happened.
void MainWindow::on_WfmWndHorzInfoClicked(QRect rcHorzInfo) { horizontal->on_WfmWndHorzInfoClicked(rcHorzInfo); }

// ---- Run controls.

void MainWindow::on_bnRunStop_clicked() { runControls->on_bnRunStop_clicked(); }
// Also the way in which validation starts a single run, through its own callback.
void MainWindow::on_bnSingle_clicked() { runControls->on_bnSingle_clicked(); }
void MainWindow::on_WfmWndKeyPress(int iKey) { runControls->on_WfmWndKeyPress(iKey); }
void MainWindow::on_bnForceTrig_clicked() { runControls->on_bnForceTrig_clicked(); }
void MainWindow::on_bnAutoset_clicked() { runControls->on_bnAutoset_clicked(); }
void MainWindow::on_bnDefault_clicked() { runControls->on_bnDefault_clicked(); }
void MainWindow::on_bnClear_clicked() { runControls->on_bnClear_clicked(); }
void MainWindow::on_bnPersistenceClear_clicked() { runControls->on_bnPersistenceClear_clicked(); }
void MainWindow::on_bnRollMode_clicked() { runControls->on_bnRollMode_clicked(); }
// Called at the end of each acquisition notice that is taken, so the buttons follow a run that has
// just ended.
void MainWindow::UpdateRunStopButtons() { runControls->UpdateRunStopButtons(); }
// Called after a remote change and after another window is selected, since either can change
// whether roll mode is on.
void MainWindow::EnableControlsForRollMode() { runControls->EnableControlsForRollMode(); }

// ---- Display and cursors.

void MainWindow::RefreshDisplayPanel(int iUpdateType) { displayPanel->RefreshDisplayPanel(iUpdateType); }
void MainWindow::on_DisplayIntpMenuTriggered(QAction *action) { displayPanel->on_DisplayIntpMenuTriggered(action); }
void MainWindow::on_DisplayDrawTypeMenuTriggered(QAction *action)
{
    displayPanel->on_DisplayDrawTypeMenuTriggered(action);
}
void MainWindow::on_DisplayPersistMenuTriggered(QAction *action)
{
    displayPanel->on_DisplayPersistMenuTriggered(action);
}
void MainWindow::on_DisplaypZoomViewMenuTriggered(QAction *action)
{
    displayPanel->on_DisplaypZoomViewMenuTriggered(action);
}
// Calls the class and not the object, so it does not depend on buildParts having run.
QString MainWindow::DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after)
{
    return DisplayPanel::DescribeHURChanges(before, after);
}
// Like the describe function above, this needs no built part, just its arguments.
QPixmap MainWindow::RefChButtonIcon(int slot, const QColor &colour, bool shown, bool loaded)
{
    return RefChannelButtons::RefChButtonIcon(slot, colour, shown, loaded);
}
void MainWindow::RefreshRefChButtons() { refChannels->RefreshRefChButtons(); }
// Connects nothing itself: the buttons are connected by the callback given to the reference
// channel part in buildParts, and this call brings them up to date.
void MainWindow::connectRefButtons() { RefreshRefChButtons(); }
QList<QToolButton *> MainWindow::refChannelButtons() const { return refChannels->buttons(); }
// sender() is meaningful just inside a slot started by a signal. Called directly there is no
// sender, and the part then receives a null button.
void MainWindow::on_bnRefChClicked() { refChannels->on_bnRefChClicked(qobject_cast<QToolButton *>(sender())); }
void MainWindow::on_RefChInfoUpdated(REF_CH_INFO cRefChInfo, int iRefIdx)
{
    // The panel is taken from sender() here because the part is not the receiver of the signal and
    // could not ask for it itself.
    refChannels->on_RefChInfoUpdated(qobject_cast<RefChannelSetting *>(sender()), cRefChInfo, iRefIdx);
}
void MainWindow::on_bnOpenREF_clicked() { refChannels->on_bnOpenREF_clicked(); }
void MainWindow::RefreshCursorPanel(int iUpdateType) { cursorPanel->RefreshCursorPanel(iUpdateType); }
void MainWindow::on_CursorIdxMenuTriggered(QAction *action) { cursorPanel->on_CursorIdxMenuTriggered(action); }
void MainWindow::on_CursorMenuTriggered(QAction *action) { cursorPanel->on_CursorMenuTriggered(action); }
void MainWindow::on_HCsrInfoMenuTriggered(QAction *action) { cursorPanel->on_HCsrInfoMenuTriggered(action); }
void MainWindow::on_VCsrInfoMenuTriggered(QAction *action) { cursorPanel->on_VCsrInfoMenuTriggered(action); }
void MainWindow::on_CsrTrackMenuTriggered(QAction *action) { cursorPanel->on_CsrTrackMenuTriggered(action); }
void MainWindow::on_CsrTargetMenuTriggered(QAction *action) { cursorPanel->on_CsrTargetMenuTriggered(action); }

// ---- Vertical.

void MainWindow::OpenAdditionalChannelSettings(int page) { vertical->OpenAdditionalChannelSettings(page); }
void MainWindow::on_bnDigital_clicked() { vertical->on_bnDigital_clicked(); }
void MainWindow::on_bnDecode_clicked() { vertical->on_bnDecode_clicked(); }
// Unlike the two FFT buttons, the two decode buttons go to different functions of the part, so
// they must not be merged.
void MainWindow::on_btnDecode_clicked() { vertical->on_btnDecode_clicked(); }

// Also independent of the built part, as the drawing depends on the arguments alone.
QPixmap MainWindow::MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                          bool on, bool enabled)
{
    return VerticalPanel::MakeChannelButtonIcon(index, colour, bandwidthLimited, acCoupled, on, enabled);
}
QPixmap MainWindow::MakeChannelMenuIcon(int index, const QColor &colour, bool on)
{
    return VerticalPanel::MakeChannelMenuIcon(index, colour, on);
}
void MainWindow::RefreshChannelButtons(int iUpdateType) { vertical->RefreshChannelButtons(iUpdateType); }
void MainWindow::RefreshDemoSignalPanel(int iUpdateType) { vertical->RefreshDemoSignalPanel(iUpdateType); }
// The channel is not an argument; the part has to work it out from the button, which must be a
// QToolButton or the cast gives null.
void MainWindow::on_ChBtnClicked() { vertical->on_ChBtnClicked(qobject_cast<QToolButton *>(sender())); }
// Runs queued after a click in a waveform window, so the settings may already have moved on since
// the click.
void MainWindow::on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff)
{
    vertical->on_WfmWndVoltDivClicked(iCh, rect, fSwitchOnOff);
}
// The key controls call this through their channelRightClick callback, and the wheel slot below
// through channelWheel.
void MainWindow::on_ChBtnMouseRClick(int channel) { vertical->on_ChBtnMouseRClick(channel); }
void MainWindow::on_ChBtnMouseWheel(int channel, int delta) { vertical->on_ChBtnMouseWheel(channel, delta); }
// The threshold buttons are cast to QPushButton here, where the channel buttons are tool buttons.
// A sender of another class would arrive as null.
void MainWindow::on_ThresBtnClicked() { vertical->on_ThresBtnClicked(qobject_cast<QPushButton *>(sender())); }
void MainWindow::on_ThresClickLineEditUpdated(int iCustData, QString strText)
{
    vertical->on_ThresClickLineEditUpdated(iCustData, strText);
}

// ---- Measurement and analysis.

void MainWindow::on_btnFFT_clicked() { measurePanel->on_btnFFT_clicked(); }
// Two buttons of the form share one action, so both names end in the same function of the part.
void MainWindow::on_bnFFT_clicked() { measurePanel->on_btnFFT_clicked(); }
void MainWindow::on_btnMath_clicked() { measurePanel->on_btnMath_clicked(); }
// The same pairing for the two Math buttons.
void MainWindow::on_bnMath_clicked() { measurePanel->on_btnMath_clicked(); }
void MainWindow::on_btnMeasurement_clicked() { measurePanel->on_btnMeasurement_clicked(); }
void MainWindow::RefreshMathSettings(int iUpdateType) { measurePanel->RefreshMathSettings(iUpdateType); }

// ---- Trigger.

void MainWindow::FitTriggerPanel() { trigger->FitTriggerPanel(); }
void MainWindow::on_TrigTypeMenuTriggered(QAction *action) { trigger->on_TrigTypeMenuTriggered(action); }
void MainWindow::on_TrigWaitModeMenuTriggered(QAction *action) { trigger->on_TrigWaitModeMenuTriggered(action); }
void MainWindow::on_StdTrigSlopeMenuTriggered(QAction *action) { trigger->on_StdTrigSlopeMenuTriggered(action); }
void MainWindow::on_StdTrigVideoMenuTriggered(QAction *action) { trigger->on_StdTrigVideoMenuTriggered(action); }
void MainWindow::on_StdTrigWidthMenuTriggered(QAction *action) { trigger->on_StdTrigWidthMenuTriggered(action); }
void MainWindow::on_StdTrigWidthMenuTriggered2(QAction *action) { trigger->on_StdTrigWidthMenuTriggered2(action); }
void MainWindow::on_PatternMenuTriggered(QAction *action) { trigger->on_PatternMenuTriggered(action); }
void MainWindow::on_PatternMainTriggered(QAction *action) { trigger->on_PatternMainTriggered(action); }
// The sending object is passed along because the part was not the receiver of the signal and so
// cannot call sender() for itself.
void MainWindow::on_StdTrigSrcMenuTriggered(QAction *action) { trigger->on_StdTrigSrcMenuTriggered(action, sender()); }
void MainWindow::RefreshTriggerTypePanel(int iUpdateType) { trigger->RefreshTriggerTypePanel(iUpdateType); }
void MainWindow::RefreshTriggerPanel(int iUpdateType) { trigger->RefreshTriggerPanel(iUpdateType); }
void MainWindow::on_bnTrigSetDlg_clicked() { trigger->on_bnTrigSetDlg_clicked(); }
void MainWindow::on_bnTrigType_clicked() { trigger->on_bnTrigType_clicked(); }
void MainWindow::on_bnTrigAdv_clicked() { trigger->on_bnTrigAdv_clicked(); }
void MainWindow::RefreshTriggerTypeIcons() { trigger->RefreshTriggerTypeIcons(); }
void MainWindow::on_bnTrigWidthValue_clicked() { trigger->on_bnTrigWidthValue_clicked(); }
void MainWindow::on_bnTrigCount_clicked() { trigger->on_bnTrigCount_clicked(); }
void MainWindow::RefreshPatternPanel() { trigger->RefreshPatternPanel(); }
void MainWindow::on_bnTrigPattern1_pressed() { trigger->on_bnTrigPattern1_pressed(); }
void MainWindow::on_bnTrigPattern2_pressed() { trigger->on_bnTrigPattern2_pressed(); }
void MainWindow::on_bnTrigPattern3_pressed() { trigger->on_bnTrigPattern3_pressed(); }
void MainWindow::on_bnTrigPattern4_pressed() { trigger->on_bnTrigPattern4_pressed(); }
void MainWindow::on_bnTrigPatternP2Posi_clicked() { trigger->on_bnTrigPatternP2Posi_clicked(); }
void MainWindow::on_bnPatternP1_clicked() { trigger->on_bnPatternP1_clicked(); }
void MainWindow::on_bnPatternP2_clicked() { trigger->on_bnPatternP2_clicked(); }
void MainWindow::on_bnPatternR1_clicked() { trigger->on_bnPatternR1_clicked(); }
void MainWindow::on_bnPatternR2_clicked() { trigger->on_bnPatternR2_clicked(); }
void MainWindow::on_StdTrigWidthMethodTriggered(int method) { trigger->on_StdTrigWidthMethodTriggered(method); }
// Reached by the wheel over bnTrigWidthType; the second button has a slot of its own below, so
// that the two menus can be stepped apart.
void MainWindow::on_bnTrigWidthTypeWheel(int delta) { trigger->on_bnTrigWidthTypeWheel(delta); }
void MainWindow::on_bnTrigWidthTypeWheel2(int delta) { trigger->on_bnTrigWidthTypeWheel2(delta); }
void MainWindow::on_WidthSettingMouseWheelPre(int delta) { trigger->on_WidthSettingMouseWheelPre(delta); }
void MainWindow::on_TrigCountSettingMouseWheelPre(int delta) { trigger->on_TrigCountSettingMouseWheelPre(delta); }
void MainWindow::on_Pattern1WidthSettingMouseWheelPre(int delta)
{
    trigger->on_Pattern1WidthSettingMouseWheelPre(delta);
}
void MainWindow::on_Pattern2WidthSettingMouseWheelPre(int delta)
{
    trigger->on_Pattern2WidthSettingMouseWheelPre(delta);
}
void MainWindow::BuildPatternValueMenu(int input) { trigger->BuildPatternValueMenu(input); }
void MainWindow::BuildPatternIconMenu(int input) { trigger->BuildPatternIconMenu(input); }
void MainWindow::on_PatternTrigTriggered(int condition) { trigger->on_PatternTrigTriggered(condition); }
void MainWindow::on_stackedWidget_currentChanged(int index) { trigger->on_stackedWidget_currentChanged(index); }
void MainWindow::on_ThresBtnMouseWheel(int index, int delta) { trigger->on_ThresBtnMouseWheel(index, delta); }
// Goes through the ordinary threshold slot with the index unchanged, so the pattern buttons'
// indexes 0 to 3 and the channels of the other threshold buttons must mean the same inputs.
void MainWindow::on_PatternThresBtnMouseWheel(int index, int delta) { on_ThresBtnMouseWheel(index, delta); }
void MainWindow::on_PatternBtnMouseWheel(int iSrc, int iDelta) { trigger->on_PatternBtnMouseWheel(iSrc, iDelta); }
void MainWindow::on_WfmWndTrigInfoClicked(QRect rcTrigInfo) { trigger->on_WfmWndTrigInfoClicked(rcTrigInfo); }
void MainWindow::BuildWidthTypeMenus(const QStringList &first, const QStringList &second)
{
    trigger->BuildWidthTypeMenus(first, second);
}
// The two arguments are passed straight on; the menus themselves belong to the trigger part.
void MainWindow::RebuildWidthTypeMenu(int type, int firstGroup) { trigger->RebuildWidthTypeMenu(type, firstGroup); }
void MainWindow::UpdateWidthTypeIcons(int index, int holdIndex) { trigger->UpdateWidthTypeIcons(index, holdIndex); }
void MainWindow::on_TrigCountUpdate(double dValue) { trigger->on_TrigCountUpdate(dValue); }
// iValue is a reference, so the stepped value comes back to the caller's variable, while the unit
// is taken by value and cannot change here.
void MainWindow::on_TrigCountSettingMouseWheel(int iDelta, int32_t &iValue, int iUnit)
{
    trigger->on_TrigCountSettingMouseWheel(iDelta, iValue, iUnit);
}
// The two values are references and can change; the type and both units come by value. A caller
// that wants the unit changed as well needs on_bnTrigWidthValueUpdate.
void MainWindow::on_WidthSettingMouseWheel(int iTrig, int iDelta, int iType, double &dValue, int iUnit, double &dValue2,
                                           int iUnit2, int iMin)
{
    trigger->on_WidthSettingMouseWheel(iTrig, iDelta, iType, dValue, iUnit, dValue2, iUnit2, iMin);
}
// Here the type and the units are references too, so the caller must pass variables it is ready to
// have overwritten.
void MainWindow::on_bnTrigWidthValueUpdate(int iTrig, int iTrigOn, int &iType, double &dValue, int &iUnit,
                                           double &dValue2, int &iUnit2, bool fEnableUI)
{
    trigger->on_bnTrigWidthValueUpdate(iTrig, iTrigOn, iType, dValue, iUnit, dValue2, iUnit2, fEnableUI);
}
// Takes everything by value: it delivers a finished entry to the part and hands nothing back
// through its arguments.
void MainWindow::on_TrigWidthValueUpdate(int iTrigType, int iIdx, int iType, double dValue, int iUnit,
                                         double dValue2, int iUnit2)
{
    trigger->on_TrigWidthValueUpdate(iTrigType, iIdx, iType, dValue, iUnit, dValue2, iUnit2);
}
// Of the arguments, dValue alone can come back changed.
void MainWindow::on_PatternWidthSettingMouseWheel(int iTrig, int iPatternIdx, int iDelta, int iType,
                                                  double &dValue, int iUnit, int iMin)
{
    trigger->on_PatternWidthSettingMouseWheel(iTrig, iPatternIdx, iDelta, iType, dValue, iUnit, iMin);
}
void MainWindow::on_bnTrigPatternWidthValueUpdate(int iIdx, int iTrigOn, int &iType, double &dValue, int &iUnit)
{
    trigger->on_bnTrigPatternWidthValueUpdate(iIdx, iTrigOn, iType, dValue, iUnit);
}
// A helper of the class, like MakeMenuCheckable below; it can be used on a menu before the trigger
// part exists.
bool MainWindow::CheckMenuEntries(QMenu *menu, int value) { return TriggerPanel::CheckMenuEntries(menu, value); }
void MainWindow::MakeMenuCheckable(QMenu *menu) { TriggerPanel::MakeMenuCheckable(menu); }
// The result matters to the horizontal part's callback in buildParts, which writes the settings
// back to the window when this returns true.
bool MainWindow::AlignTriggerTimes(const CtrlPanelParam &p) { return trigger->AlignTriggerTimes(p); }
bool MainWindow::openProtocolTriggerSettings(const QString &titleBase)
{
    return trigger->openProtocolTriggerSettings(titleBase);
}
int MainWindow::triggerWidthGranularity() const { return trigger->triggerWidthGranularity(); }
int MainWindow::triggerHoldGranularity() const { return trigger->triggerHoldGranularity(); }
QMenu *MainWindow::patternPictureMenu() const { return trigger->patternPictureMenu(); }

// ---- Watchdog and self test.

void MainWindow::onWatchDogTimer() { acquisitionWatch->onWatchDogTimer(); }
void MainWindow::on_bnSelfTest_clicked() { acquisitionWatch->on_bnSelfTest_clicked(); }
void MainWindow::onTimer_SelfTest() { acquisitionWatch->onTimer_SelfTest(); }
int MainWindow::selfTestCounter() const { return acquisitionWatch->selfTestCounter(); }
void MainWindow::on_CabMenuTriggered(QAction *action) { acquisitionWatch->on_CabMenuTriggered(action); }

// ---- Validation.

QString MainWindow::validationWorkFolder() const { return evPart->validationWorkFolder(); }
QString MainWindow::evCaptureLogPathOfWorkFolder() const { return evPart->evCaptureLogPathOfWorkFolder(); }
bool MainWindow::RequireEVDevice() { return evPart->RequireEVDevice(); }
bool MainWindow::stopRefusedEVRun() { return evPart->stopRefusedEVRun(); }
bool MainWindow::RequireEVStandard() { return evPart->RequireEVStandard(); }
void MainWindow::onEVStandardRefused(uint32_t busType) { evPart->onEVStandardRefused(busType); }
void MainWindow::WaitForVaUtilBackgroundStop() { evPart->WaitForVaUtilBackgroundStop(); }
void MainWindow::UpdateVaUtilLayout() { evPart->UpdateVaUtilLayout(); }
void MainWindow::on_bnRunStopEV_clicked() { evPart->on_bnRunStopEV_clicked(); }
void MainWindow::on_bnFreeRunEV_clicked() { evPart->on_bnFreeRunEV_clicked(); }
void MainWindow::on_bnSingleEV_clicked() { evPart->on_bnSingleEV_clicked(); }
void MainWindow::on_bnStopEV_clicked() { evPart->on_bnStopEV_clicked(); }
void MainWindow::on_bnEVClear_clicked() { evPart->on_bnEVClear_clicked(); }
void MainWindow::on_bnExitEV_clicked() { evPart->on_bnExitEV_clicked(); }
// The second button goes through the first one's slot, so a change made there serves both.
void MainWindow::on_btnEV_2_clicked() { on_btnEV_clicked(); }
void MainWindow::on_btnEV_clicked() { evPart->on_btnEV_clicked(); }
// Called by onAcquisitionNotifyFinished once the frame is in the window. Validation may end in
// this call, and the caller therefore tests it again afterwards.
void MainWindow::takeValidationAcquisition(WfmSubWnd *sub) { evPart->takeValidationAcquisition(sub); }
void MainWindow::on_ReloadEVBrowse(int iIndex, bool fAnalysis) { evPart->on_ReloadEVBrowse(iIndex, fAnalysis); }
void MainWindow::on_bnEVBrowseFirst_clicked() { evPart->on_bnEVBrowseFirst_clicked(); }
void MainWindow::on_bnEVBrowsePrev_clicked() { evPart->on_bnEVBrowsePrev_clicked(); }
void MainWindow::on_bnEVBrowseNext_clicked() { evPart->on_bnEVBrowseNext_clicked(); }
void MainWindow::on_bnEVBrowseLast_clicked() { evPart->on_bnEVBrowseLast_clicked(); }
void MainWindow::on_spEVBrowse_editingFinished() { evPart->on_spEVBrowse_editingFinished(); }
// The caller provides the list that records points to. Mind the spelling: loadEvAcquisition
// further down differs just in its capitals, and takes other arguments and another record type.
bool MainWindow::LoadEVAcquisition(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *records)
{
    return evPart->LoadEVAcquisition(acquisition, row, packet, records);
}
void MainWindow::on_EVDetailReportClicked(int iItemIdx, int iRowIdx, int iWavIdx, int iFrameIdx)
{
    evPart->on_EVDetailReportClicked(iItemIdx, iRowIdx, iWavIdx, iFrameIdx);
}
// Connected to the detail dialogs of both validation and opened projects, so it has to work for
// either.
void MainWindow::on_EVDetailDataClicked(double dbPt_1, double dbPt_2) { evPart->on_EVDetailDataClicked(dbPt_1, dbPt_2); }
void MainWindow::on_bnOpenMEVFile_clicked() { evPart->on_bnOpenMEVFile_clicked(); }
void MainWindow::ApplyOpenedEvSettings(const EV_SETTINGS &settings) { evPart->ApplyOpenedEvSettings(settings); }
void MainWindow::RefreshExclusionVisual(int item, int acquisition, int frame)
{
    evPart->RefreshExclusionVisual(item, acquisition, frame);
}
void MainWindow::PersistExclusionMarksToCurrentTab() { evPart->PersistExclusionMarksToCurrentTab(); }
// The slot keeps all six arguments of the signal, but the first two are not used. For (9, 8, 3, 2,
// 1, true) the part receives 3, 2, 1 and true.
void MainWindow::on_EVDetailMarkChanged(int, int, int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark)
{
    evPart->on_EVDetailMarkChanged(iAcqIdx, iFrameIdx, iSubIdx, fMark);
}
// Drops the second and the fifth argument. As the remaining ones are all plain integers, a mix-up
// in their order would still compile.
void MainWindow::on_EVDetailBulkMarkChanged(int iDetailTabIdx, int, int iWavIdx, int iFrameIdx, int, bool fMark)
{
    evPart->on_EVDetailBulkMarkChanged(iDetailTabIdx, iWavIdx, iFrameIdx, fMark);
}
void MainWindow::EnsureExclusionPanel() { evPart->EnsureExclusionPanel(); }
void MainWindow::SetExclusionPanelVisible(bool show) { evPart->SetExclusionPanelVisible(show); }
void MainWindow::RefreshExclusionPanel() { evPart->RefreshExclusionPanel(); }
void MainWindow::ReapplyAllExclusionVisuals() { evPart->ReapplyAllExclusionVisuals(); }
void MainWindow::RefreshExclusionMarkUiState() { evPart->RefreshExclusionMarkUiState(); }
void MainWindow::on_btnEVMarkList_clicked() { evPart->on_btnEVMarkList_clicked(); }
// The selection comes from the panel that attachExclusionPanel connected, and so does the entry of
// the navigate slot below.
void MainWindow::on_ExclusionPanelClearRequested(const QList<JxEVMarkListPanel::Entry> &selected)
{
    evPart->on_ExclusionPanelClearRequested(selected);
}
void MainWindow::on_ExclusionPanelNavigateRequested(const JxEVMarkListPanel::Entry &entry)
{
    evPart->on_ExclusionPanelNavigateRequested(entry);
}
void MainWindow::BuildModifiedReportsFromOriginal() { evPart->BuildModifiedReportsFromOriginal(); }
void MainWindow::ApplyExclusionMarksToReport() { evPart->ApplyExclusionMarksToReport(); }
void MainWindow::RefreshModifiedBanner() { evPart->RefreshModifiedBanner(); }
void MainWindow::ReanalyseEVResults() { evPart->ReanalyseEVResults(); }
void MainWindow::on_btnReplayEVCaptureLog_clicked() { evPart->on_btnReplayEVCaptureLog_clicked(); }
void MainWindow::EVReplay(const QString &path) { evPart->EVReplay(path); }
void MainWindow::on_bnTimingSeq_clicked() { evPart->on_bnTimingSeq_clicked(); }
void MainWindow::on_bnImportPS_clicked() { evPart->on_bnImportPS_clicked(); }
void MainWindow::ShowPowerSeqReports(int k) { evPart->ShowPowerSeqReports(k); }
// Comes from a waveform window through attachWindow, as does the detail slot below, so it can be
// used once that window has been attached.
void MainWindow::on_PSTestOverviewReportClicked(int iWavIdx) { evPart->on_PSTestOverviewReportClicked(iWavIdx); }
void MainWindow::on_PSDetailReportClicked(int iRowIdx, int iWavIdx) { evPart->on_PSDetailReportClicked(iRowIdx, iWavIdx); }
void MainWindow::UpdateEvSidePanel() { evPart->UpdateEvSidePanel(); }

// The remote commands' validation side.
void MainWindow::evOperation(scopeapp::RemoteEvOperation operation) { evPart->evOperation(operation); }
// The remote side names a control by an enum value and never touches the form's widgets itself;
// this function, the next two and evOperation are its way in.
void MainWindow::setEvControlChecked(scopeapp::RemoteEvControl control, bool checked) { evPart->setEvControlChecked(control, checked); }
void MainWindow::setEvControlValue(scopeapp::RemoteEvControl control, int value) { evPart->setEvControlValue(control, value); }
int MainWindow::evControlValue(scopeapp::RemoteEvControl control) const { return evPart->evControlValue(control); }
EV_SETTINGS MainWindow::evSettings() const { return evPart->evSettings(); }
// Hands back the part's own verdict, so a caller can tell whether the settings were taken.
bool MainWindow::setEvSettings(const EV_SETTINGS &settings) { return evPart->setEvSettings(settings); }
void MainWindow::setWorkMode(int mode) { evPart->setWorkMode(mode); }
void MainWindow::clearEvResults() { evPart->clearEvResults(); }
// The result is delivered in settings and the return value says how the load went, so test it
// before using them. The two JSON loaders below have the same shape, one reading a file and the
// other a document in memory.
bool MainWindow::loadEvSettingsFile(const QString &path, EV_SETTINGS &settings) { return evPart->loadEvSettingsFile(path, settings); }
bool MainWindow::saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings) { return evPart->saveEvSettingsFile(path, settings); }
bool MainWindow::loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings) { return evPart->loadEvSettingsJsonFile(path, settings); }
bool MainWindow::loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings) { return evPart->loadEvSettingsJson(document, settings); }
QByteArray MainWindow::saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum) { return evPart->saveEvSettingsJson(settings, maximum); }
CtrlPanelParam MainWindow::automationCtrlParam() const { return evPart->automationCtrlParam(); }
// The remote variant: it takes a page and a parameter and fills RemoteEvRecord entries, so the two
// spellings cannot stand in for each other.
bool MainWindow::loadEvAcquisition(int acquisitionNumber, int page, int parameter, QList<scopeapp::RemoteEvRecord> *records)
{
    return evPart->loadEvAcquisition(acquisitionNumber, page, parameter, records);
}
void MainWindow::setDetailRecords(const QList<scopeapp::RemoteEvRecord> &records) { evPart->setDetailRecords(records); }
void MainWindow::zoomToTimeRange(double start, double end) { evPart->zoomToTimeRange(start, end); }
// Gives a bare pointer to a model that the caller does not own.
QAbstractItemModel *MainWindow::overviewModel() const { return evPart->overviewModel(); }
// Gives a separate model that belongs to the caller and is deleted with the unique_ptr. Use it
// where the model must outlive a change of the report.
std::unique_ptr<QAbstractItemModel> MainWindow::overviewPlainCopy() const { return evPart->overviewPlainCopy(); }
int MainWindow::detailPageCount() const { return evPart->detailPageCount(); }
int MainWindow::currentDetailPage() const { return evPart->currentDetailPage(); }
// Lent in the same way as overviewModel; detailPagePlainCopy is the variant whose result the
// caller owns.
QAbstractItemModel *MainWindow::detailPageModel(int page) const { return evPart->detailPageModel(page); }
std::unique_ptr<QAbstractItemModel> MainWindow::detailPagePlainCopy(int page) const { return evPart->detailPagePlainCopy(page); }
void MainWindow::showDetailPage(int page) { evPart->showDetailPage(page); }
scopeapp::RemoteRowKey MainWindow::detailRowKey(int page, int row) const { return evPart->detailRowKey(page, row); }
QList<int> MainWindow::detailFailList(int page) const { return evPart->detailFailList(page); }
QList<int> MainWindow::detailPassList(int page) const { return evPart->detailPassList(page); }
QAbstractItemModel *MainWindow::decodeReportModel() const { return evPart->decodeReportModel(); }
int MainWindow::decodePageCount() const { return evPart->decodePageCount(); }
void MainWindow::showDecodePage(int page) { evPart->showDecodePage(page); }

// ---- Files and reports.

QString MainWindow::reportModelText() const { return fileReports->reportModelText(); }
QString MainWindow::reportSerialText() const { return fileReports->reportSerialText(); }
QString MainWindow::reportHeaderLine(uint32_t busType) const { return fileReports->reportHeaderLine(busType); }
void MainWindow::on_btnSaveHtml_clicked() { fileReports->on_btnSaveHtml_clicked(); }
void MainWindow::ExportEVHtmlReport() { fileReports->ExportEVHtmlReport(); }
void MainWindow::ExportPowerSeqHtmlReport() { fileReports->ExportPowerSeqHtmlReport(); }
void MainWindow::on_btnSaveHtml_Detail_clicked() { fileReports->on_btnSaveHtml_Detail_clicked(); }
void MainWindow::reportOpenStatus(int status) { fileReports->reportOpenStatus(status); }
// The open button passes false for fromRemote and ignores the returned status, so anything the
// user must be told has to happen on the way there.
int MainWindow::openFileIntoNewWindow(const QString &path, bool fromRemote)
{
    return fileReports->openFileIntoNewWindow(path, fromRemote);
}
void MainWindow::finishProjectOpen(bool ev) { fileReports->finishProjectOpen(ev); }
// on_bnSaveAs_clicked drops this result, and the exit prompt looks at kUnsaved instead. A save
// that succeeds must therefore clear that flag, or the program will not exit.
bool MainWindow::saveAsCurrentWindow() { return fileReports->saveAsCurrentWindow(); }
void MainWindow::showSaveFailure() { fileReports->showSaveFailure(); }
bool MainWindow::saveValidationProject() { return fileReports->saveValidationProject(); }
// Taken by the save button when a remote request is set, ahead of any hook and of the ordinary
// save.
bool MainWindow::saveRemoteFile() { return fileReports->saveRemoteFile(); }
bool MainWindow::saveRemoteProject(const QString &path) { return fileReports->saveRemoteProject(path); }

// ---- Remote-control monitor.

void MainWindow::on_btnVISAMonitor_clicked() { remoteMonitor->on_btnVISAMonitor_clicked(); }
// All three arguments are references that carry the configuration back to the caller.
bool MainWindow::LoadRemoteMonitorConfig(int &hostType, QString &address, ushort &port)
{
    return remoteMonitor->LoadRemoteMonitorConfig(hostType, address, port);
}
QStringList MainWindow::LoadRemoteCommandTemplates() { return remoteMonitor->LoadRemoteCommandTemplates(); }
void MainWindow::on_VISAMonitorSaveCommand(QStringList strCommands) { remoteMonitor->on_VISAMonitorSaveCommand(strCommands); }
// The port is an int here but a ushort in the load function, so values above 65535 would not
// survive a round trip.
void MainWindow::on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port)
{
    remoteMonitor->on_VISAMonitorSaveConfig(hostKind, address, port);
}

// ---- The ribbon's small windows.

void MainWindow::on_bnEnvSetting_clicked() { ribbonWindows->on_bnEnvSetting_clicked(); }
void MainWindow::on_bnFontSetting_clicked() { ribbonWindows->on_bnFontSetting_clicked(); }
void MainWindow::on_btnDVM_clicked() { ribbonWindows->on_btnDVM_clicked(); }
void MainWindow::on_FileInformationMenuTriggered(QAction *action) { ribbonWindows->on_FileInformationMenuTriggered(action); }
