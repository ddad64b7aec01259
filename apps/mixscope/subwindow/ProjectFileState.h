#pragma once
// A window's project-file state. It sits beside the window base so that the windows, which mark
// it while they read their sections, reach it without the main window's project files.

#include <QObject>

#include <cstdint>

class VirtualSubWindow;

// What a window keeps of its project file besides what the window base holds: attached to the
// window as a child, made on first use.
class ProjectFileState : public QObject
{
    Q_OBJECT
public:
    static ProjectFileState &of(VirtualSubWindow *view);

    int32_t winType = 0;          // 1 or 2 once a file was read
    int32_t devWord = 0;          // the device word written and read with the window
    int32_t fileModelId = 0;      // model id recorded in the file read
    uint32_t progVersion = 0;     // program version recorded in the file read
    uint32_t fileFormat = 0;      // version of the file read
    bool waveOnly = false;
    bool saving = false;          // the save command works on the window
    int autoSaveSeq = 0;          // auto-saves of the window so far
    // Set by the window's read when the file's settings had to be changed (formatChange: the
    // code of the change, 4950 the removed 300 MHz mode).
    bool formatChanged = false;
    int formatChange = 0;

private:
    explicit ProjectFileState(QObject *parent) : QObject(parent) {}
};
