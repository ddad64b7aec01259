// The files and reports part of the main window: the report exports of the EV side panel (the
// EV HTML report, its detail report and the power-sequence report) with the report header's
// instrument line. The main window's members of the same names hand their work here.
#pragma once

#include "apps/scopeapp/remote/RemoteHost.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class AcqAutomation;
class DsoAcquisition;
class DsoDisplay;
class EvValidation;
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
    };

    // redrawBit: the window's state bit that asks for a new picture.
    FileReports(ScopeSession &session, EvValidation &ev, uint32_t redrawBit, WindowHooks hooks);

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
    WfmSubWnd *activeSubWindow() const { return m_session->activeWindow(); }
    void NoteOperation(const char *name, int a, int b) const { m_session->noteOperation(name, a, b); }
    QWidget *window() const { return m_session->window(); }
    AcqAutomation *automationPort() const { return m_hooks.automation(); }
    DsoAcquisition *acquisition() const { return m_session->acquisition(); }
    DsoDisplay *display() const { return m_session->display(); }

    ScopeSession *m_session;
    Ui_MainWindow *ui;
    EvValidation &m_ev;
    uint32_t m_redraw;
    WindowHooks m_hooks;
};
