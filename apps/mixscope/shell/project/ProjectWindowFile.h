#pragma once
// A window's project file: the record the main window writes for it, what a read head sets in
// it, the atomic save (a sibling file renamed into place only when every step succeeded) and the
// read of the window's section.

#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/subwindow/ProjectFileState.h"

#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>

class VirtualSubWindow;
class jXDataStream;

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
