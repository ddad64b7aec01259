// The base of the waveform window's parts. Each part does one kind of the window's work
// (painting, the mouse, the quick-save menu, exports and file records, report tabs, report
// summaries, the measurement panel, EV navigation) on what the window holds: it keeps only the
// window, which owns it, declares it a friend and hands the calls of its own members to it.
#pragma once

class WfmSubWnd;

class WfmPart
{
protected:
    explicit WfmPart(WfmSubWnd &window) : m_wnd(window) {}

    WfmSubWnd &m_wnd;
};
