// What the main window's panel parts share: the settings record of the active waveform window
// (a copy to change, stored back), the change dispatch that rebuilds exactly the panel groups a
// change mask names, and the few window services every part calls (the test notes, a redraw,
// the remote-command flag, the window as the parent of boxes). The main window installs its
// hooks when it is built; each part fills the builder slots of the groups it owns.
#pragma once

#include "common/scope/CtrlPanelParam.h"

#include <array>
#include <cstdint>
#include <functional>

class DsoAcquisition;
class DsoAnalysis;
class DsoDisplay;
class DsoHwCtrl;
class QWidget;
class Ui_MainWindow;
class WfmSubWnd;

class ScopeSession
{
public:
    // The control-panel groups, in the order the dispatch rebuilds them.
    enum Group {
        kTimeDivGroup,
        kHorzPosGroup,
        kSampleRateGroup,
        kHorzInfoGroup,
        kRecordLengthGroup,
        kChannelGroup,
        kDemoGroup,
        kMathGroup,
        kTrigTypeGroup,
        kTriggerGroup,
        kAcquireGroup,
        kDisplayGroup,
        kCursorGroup,
        kGroupCount
    };
    // iUpdateType: 1 value lists, 2 texts and states, 4 fixed menus.
    using Builder = std::function<void(int iUpdateType)>;

    // What the session asks of the window that holds it.
    struct WindowHooks
    {
        std::function<WfmSubWnd *()> activeWindow;
        std::function<CtrlPanelParam()> ctrlParam;
        std::function<void(const CtrlPanelParam &)> setCtrlParam;
        // The window's own steps after the group builders (picture, average reset, re-arm, tabs,
        // run buttons, EV side panel).
        std::function<void(uint32_t mask)> afterChange;
        std::function<void()> requestRedraw;
        // The window's state flags word (MainWindow::kRedraw ...): bits set, then bits cleared.
        std::function<void(uint32_t set, uint32_t clear)> setStateFlags;
        // The instrument objects the window made (null before and in a window without them).
        std::function<DsoHwCtrl *()> hardware;
        std::function<DsoDisplay *()> display;
        std::function<DsoAcquisition *()> acquisition;
        std::function<DsoAnalysis *()> analysis;
        std::function<bool()> remoteCommandRunning;
        std::function<void(const char *name, int a, int b)> notePanel;
        std::function<void(const char *name, int a, int b)> noteOperation;
    };

    ScopeSession(Ui_MainWindow *form, QWidget *window, WindowHooks hooks);

    Ui_MainWindow *form() const { return m_form; }
    QWidget *window() const { return m_window; }

    // The active waveform window (null without one), its settings record for its work mode (a
    // default record without a window), and the store of a changed copy (work mode 0).
    WfmSubWnd *activeWindow() const;
    CtrlPanelParam ctrlParam() const;
    void setCtrlParam(const CtrlPanelParam &p) const;

    // The change dispatch: each group the mask names is rebuilt with iUpdateType, in group order,
    // then the window's own steps run.
    void setBuilder(Group group, Builder builder);
    void Apply(uint32_t mask, int iUpdateType) const;

    void requestRedraw() const;
    void setStateFlags(uint32_t set, uint32_t clear) const;
    DsoHwCtrl *hardware() const;
    DsoDisplay *display() const;
    DsoAcquisition *acquisition() const;
    DsoAnalysis *analysis() const;
    bool remoteCommandRunning() const;
    void notePanel(const char *name, int a, int b) const;
    void noteOperation(const char *name, int a, int b) const;

private:
    Ui_MainWindow *m_form;
    QWidget *m_window;
    WindowHooks m_hooks;
    std::array<Builder, kGroupCount> m_builders;
};
