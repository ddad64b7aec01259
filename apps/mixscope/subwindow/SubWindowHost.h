#pragma once
// What an analyser window needs of the main window that holds it. The main window implements it;
// the windows are built and tested before it exists (testing/subwindow has a scripted host).

#include <atomic>

class SubWindowHost
{
public:
    virtual ~SubWindowHost() = default;

    // Device-list index recorded for the window's device n (0 when n is outside the list).
    virtual int deviceIndexOf(int n) const = 0;
    // Counts and reads the run time's devices again; interactive = false shows nothing.
    virtual void scan(bool interactive, int dialogOption) = 0;
    // IsBusy of the active analyser window; true when there is none.
    virtual bool activeSubWindowState() const = 0;
    // Set while the main window creates, opens or saves windows.
    virtual bool isMainBusy() const = 0;
    // The main window's progress value (0 to 10000): the windows' file workers write it while the
    // GUI thread shows it.
    virtual std::atomic<int> *progressValue() = 0;
    // Set between the system's standby announcement and the resume.
    virtual bool fSystemSuspended() const = 0;
};
