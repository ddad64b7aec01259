#pragma once
// A window's project file: the record the main window writes for it, what a read head sets in
// it, the atomic save (a sibling file renamed into place only when every step succeeded) and the
// read of the window's section.

#include "apps/mixscope/services/project/ProjectFileFormat.h"

#include <QObject>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>

class VirtualSubWindow;
class jXDataStream;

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

// The record of a window: winType 0 decides by the window's kind (1 logic analyser, else 2).
ProjectFile::WindowRecord windowRecordOf(VirtualSubWindow *view, int winType);

// Puts a read head into the window: file name and number (clearing its modified and untitled
// marks), window type, recorded serial numbers, protocol id, device count, device word, model id.
void applyHeaderToWindow(VirtualSubWindow *view, const ProjectFile::HeaderInfo &info, const QString &fileName,
                         int number);

struct ProjectSaveResult
{
    bool ok = false;
    // Set when the window's part gave up while the file took every byte: the sibling holding
    // what was written (length field 0), for the caller to commit or discard.
    std::unique_ptr<QSaveFile> unfinished;
};

// Writes head and body (body returns the window's result) into a sibling of path, patches the
// length there after the stream is gone and renames the sibling into place only when all of it
// succeeded; a failure leaves the old file whole.
ProjectSaveResult saveProjectFile(const QString &path, const ProjectFile::WindowRecord &record, bool compress,
                                  const std::function<bool(jXDataStream &)> &body);

// Reads the window's section after a head of the given version (3 and 4: from the packed array).
bool readWindowSection(jXDataStream &stream, uint32_t version, VirtualSubWindow *view);
