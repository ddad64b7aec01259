// One auto-save pass: after an acquisition (kind 0) or on the main window's timer (kind 1), the
// current window's files of every selected kind, written synchronously with the acquisition
// worker parked and the renderer suspended. The main window runs it through AutoSaveHost, so
// that the pass is tested without the whole program.
#pragma once

#include "apps/scopeapp/files/AutoSaveSetting.h"

#include <QList>

#include <cstdint>

class WaveFileHost;

class AutoSaveHost
{
public:
    virtual ~AutoSaveHost() = default;
    virtual WaveFileHost &fileHost() = 0;
    // The current settings: run state on, and either roll mode.
    virtual bool acquisitionRunning() const = 0;
    virtual bool rollMode() const = 0;
    // The current window's acquisition ended by the auto trigger's time-out.
    virtual bool acquisitionTimedOut() const = 0;
    // The index of the current window among the host's windows, -1 for none.
    virtual int currentWindowIndex() const = 0;
    // Parks the acquisition worker, suspends the renderer and raises the saving flag (the
    // pictures are 800 x 600 while it is up); endSaving undoes all three.
    virtual void beginSaving() = 0;
    virtual void endSaving() = 0;
    // The time of the last pass (ms since the epoch): one value for the whole program.
    virtual uint64_t lastPassMs() const = 0;
    virtual void setLastPassMs(uint64_t ms) = 0;
};

constexpr int kAutoSaveAfterAcquisition = 0;
constexpr int kAutoSaveOnTimer = 1;
constexpr int kAutoSaveMaxRepeat = 99;

// Files written by the pass, in the order written (for the caller's log); empty when the pass
// did not run. A failed job is logged and the pass goes on with the next kind.
QStringList RunAutoSavePass(AutoSaveHost &host, const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types,
                            int kind);
