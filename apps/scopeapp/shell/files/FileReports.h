// The files and reports part of the main window: the open of a waveform file or a project into a
// new window with its status box, the save-as of the current window and of a validation run's
// project, and the report exports of the EV side panel (the EV HTML report, its detail report and
// the power-sequence report) with the report header's instrument line. The main window's members
// of the same names hand their work here.
#pragma once

#include "apps/scopeapp/files/SaveAsSetting.h"
#include "apps/scopeapp/remote/RemoteHost.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class AcqAutomation;
class DsoAcquisition;
class DsoDisplay;
class EVProjectHost;
class EvValidation;
class JxEVDetailDialog;
class QWidget;
class Ui_MainWindow;
class WfmSubWnd;

class FileReports
{
public:
    // What the part asks of the window that holds it, beyond the session.
    struct WindowHooks
    {
        std::function<AcqAutomation *()> automation;
        // The connected instruments.
        std::function<QList<_DEV_INFO>()> devices;
        // What a remote save names: the export writes there without asking.
        std::function<scopeapp::RemoteFileRequest &()> remoteFile;
        // The waveform windows in tab order, and the forced index (-1 none).
        std::function<QList<WfmSubWnd *>()> windows;
        std::function<int()> forcedIndex;
        // A new window for the file at `path`, the removal of a tab and the choice of a window.
        std::function<void(const QString &path)> addWaveWindow;
        std::function<void(int index)> closeTab;
        std::function<void(int index, int previousIndex, int closedIndex)> selectWindow;
        // The window as the file jobs see it (made on the GUI thread just before a job), and what
        // a load left for the GUI thread applied.
        std::function<std::unique_ptr<EVProjectHost>()> makeFileHost;
        std::function<void(EVProjectHost &)> applyLoadedState;
        std::function<void()> updateTitle;
        // A redraw is wanted and the draw loop wakes.
        std::function<void()> wakeRedraw;
        // The detail dialog of an opened project, joined to the window's slots.
        std::function<void(JxEVDetailDialog *)> attachProjectDetailDialog;
        // The save-as record kept from one dialog to the next while the program runs.
        std::function<SAVEAS_SETTING &()> saveAsSetting;
        // The configured size of exported pictures (0 in a dimension: its default).
        std::function<QSize &()> pictureSize;
    };
    // The window's state bits the part sets and clears.
    struct StateBits
    {
        uint32_t redraw;       // a new picture is wanted
        uint32_t waveform;     // a waveform is present
        uint32_t unsaved;      // results not saved yet
        uint32_t acqFinished;  // a finished acquisition waits to be taken
    };
    // The largest number of waveform windows.
    static constexpr int kMaxWaveWindows = 10;

    FileReports(ScopeSession &session, EvValidation &ev, StateBits bits, WindowHooks hooks);

    // ---- Open and save (FileOpenSave.cpp).
    // The status message of a failed open (none for 0).
    void reportOpenStatus(int status);
    // The open of one file into a new window (the status of the load: 0 or 256-262).
    int openFileIntoNewWindow(const QString &path, bool fromRemote);
    void finishProjectOpen(bool ev);
    bool saveAsCurrentWindow();
    void showSaveFailure();
    bool saveValidationProject();
    // The save of a remote request (the request is cleared first), and in EV or power-sequence
    // mode the project it keeps.
    bool saveRemoteFile();
    bool saveRemoteProject(const QString &path);

    // ---- Report exports (FileReports.cpp).

    // The report header's model text (each connected model once, each followed by "; ") and the
    // connected instruments' serial numbers joined by ",".
    QString reportModelText() const;
    QString reportSerialText() const;
    QString reportHeaderLine(uint32_t busType) const;
    void on_btnSaveHtml_clicked();
    void ExportEVHtmlReport();
    void ExportPowerSeqHtmlReport();
    void on_btnSaveHtml_Detail_clicked();

private:
    CtrlPanelParam ctrlParam() const { return m_session->ctrlParam(); }
    void setCtrlParam(const CtrlPanelParam &p) const { m_session->setCtrlParam(p); }
    WfmSubWnd *activeSubWindow() const { return m_session->activeWindow(); }
    void NoteOperation(const char *name, int a, int b) const { m_session->noteOperation(name, a, b); }
    QWidget *window() const { return m_session->window(); }
    AcqAutomation *automationPort() const { return m_hooks.automation(); }
    DsoAcquisition *acquisition() const { return m_session->acquisition(); }
    DsoDisplay *display() const { return m_session->display(); }
    void setFlags(uint32_t set, uint32_t clear) const { m_session->setStateFlags(set, clear); }
    void ApplyChangeFlags(int iUpdateItem, int iUpdateType) const { m_session->Apply(uint32_t(iUpdateItem), iUpdateType); }

    ScopeSession *m_session;
    Ui_MainWindow *ui;
    EvValidation &m_ev;
    StateBits m_bits;
    WindowHooks m_hooks;
};
