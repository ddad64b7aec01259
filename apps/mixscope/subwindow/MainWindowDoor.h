#pragma once
// What an analyser window asks of the program's main window beyond its host's calls. The main
// window implements it; a window finds it on its host (a test's host has none, and the window
// then does without).

#include <QString>

class VirtualSubWindow;

class MainWindowDoor
{
public:
    virtual ~MainWindowDoor() = default;

    // The logger folder the user chose last (empty: the engine's default), and a new choice,
    // kept at once in the system settings for the next window and run.
    virtual QString LoggerFolder() const = 0;
    virtual void KeepLoggerFolder(const QString &folder) = 0;
    // Set while the windows start no decoding at the end of a capture.
    virtual bool DecodingForbidden() const = 0;
    // A capture of the window ended (or a start was refused): the main window leaves its
    // capturing state.
    virtual void CaptureStopped() = 0;
    // The auto-save of the active window after a capture; true when it ran.
    virtual bool AutoSaveActiveWindow() = 0;
    // The window is closing: the main window's toolbar follows, and the device in slot is settled
    // before the window lets it go (left as it is while another window holds it).
    virtual void SubWindowClosing() = 0;
    virtual void HandOverDevice(VirtualSubWindow *closing, unsigned int slot) = 0;
    // The memory figures read again, after a window gave its capture memory back.
    virtual void UpdateMemoryStatus() = 0;
    // The memory a window may plan with, in KiB (80 % of what is available, read again now), and
    // the PC-memory limit in percent the windows keep to (a value above 100 is taken as 50).
    virtual int UsableMemoryKB() = 0;
    virtual void SetMemoryLimitPercent(int percent) = 0;

protected:
    MainWindowDoor() = default;
    MainWindowDoor(const MainWindowDoor &) = default;
    MainWindowDoor &operator=(const MainWindowDoor &) = default;
};
