#pragma once
// A main window for tests of the analyser windows: answers the host calls from its fields and
// counts the rescans.

#include "apps/mixscope/subwindow/SubWindowHost.h"

#include <atomic>
#include <QList>

class TestSubWindowHost : public SubWindowHost
{
public:
    int deviceIndexOf(int n) const override { return n >= 0 && n < deviceIndices.size() ? deviceIndices[n] : 0; }
    void scan(bool interactive, int dialogOption) override
    {
        ++scans;
        lastScanInteractive = interactive;
        lastScanOption = dialogOption;
    }
    bool activeSubWindowState() const override { return activeBusy; }
    bool isMainBusy() const override { return mainBusy; }
    std::atomic<int> *progressValue() override { return &progress; }
    bool fSystemSuspended() const override { return suspended; }

    QList<int> deviceIndices;   // device n -> device-list index
    int scans = 0;
    bool lastScanInteractive = true;
    int lastScanOption = -1;
    bool activeBusy = false;
    bool mainBusy = false;
    std::atomic<int> progress{0};
    bool suspended = false;
};
