// The run controls part of the main window: run/stop, single shot, force trigger, autoset,
// restore defaults, clear, roll mode and persistence clear, the run buttons' pictures and the
// controls the roll mode disables. The run state lives in the active
// window's settings record (0 stopped, -1 running, 1 single shot armed); each control changes
// it through the session, or asks the acquisition worker to act. The main window's slots of the
// same names hand their work here.
#pragma once

#include "apps/scopeapp/shell/session/ScopeSession.h"

#include <cstdint>
#include <functional>

class RunControls
{
public:
    // The window's state bits these controls set and clear.
    struct StateBits
    {
        uint32_t redraw;       // a new picture is wanted
        uint32_t waveform;     // a waveform is present
        uint32_t acqFinished;  // a finished acquisition waits to be taken
    };

    // What the instrument can do: decode, and electrical validation.
    struct Capabilities
    {
        std::function<bool()> decode;
        std::function<bool()> ev;
    };

    RunControls(ScopeSession &session, StateBits bits, Capabilities capable);

    void on_bnRunStop_clicked();
    void on_bnSingle_clicked();
    void on_WfmWndKeyPress(int iKey);
    void on_bnForceTrig_clicked();
    void on_bnAutoset_clicked();
    void on_bnDefault_clicked();
    void on_bnClear_clicked();
    void on_bnPersistenceClear_clicked();
    void on_bnRollMode_clicked();
    // The run, single and EV run buttons' pictures and checks for the run state in the record.
    void UpdateRunStopButtons();
    // The controls the roll (or stream) mode in the record disables, the decode and EV ones also
    // by what the instrument can do.
    void EnableControlsForRollMode();

private:
    ScopeSession &m_session;
    const uint32_t m_redraw;
    const uint32_t m_waveform;
    const uint32_t m_acqFinished;
    Capabilities m_capable;
};
