/*
 * Carries a window to and from its project file. Saving takes the record from windowRecordOf() and
 * writes head and body through saveProjectFile(); loading puts the head into the window with
 * applyHeaderToWindow() and then reads the section with readWindowSection(). ProjectFileState
 * keeps what the head said beside the window, and the device word in it goes back into the next
 * record.
 */
#include "apps/mixscope/shell/project/ProjectWindowFile.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "common/stream/jXDataStream.h"

#include <QBuffer>

#include <algorithm>

ProjectFile::WindowRecord windowRecordOf(VirtualSubWindow *view, int winType)
{
    ProjectFile::WindowRecord r;
    r.winType = winType != 0 ? winType
                             : (view->WindowKind() == SubWindowKinds::kLogicAnalyser ? ProjectFile::kWindowLogicAnalyser
                                                                                      : ProjectFile::kWindowProtocolAnalyser);
    // At least one position is always written: a count of 0 becomes 1, and a count above
    // kMaxDevices is cut to it, which also bounds the loop over the serials.
    r.devCount = std::clamp(view->DeviceCount(), 1, ProjectFile::kMaxDevices);
    // A position without a device keeps the serial number its file recorded, so that a project
    // opened without its instruments saves the same record again.
    for (int i = 0; i < r.devCount; ++i)
        r.serials[i] = view->SerialNumber(i).isEmpty() ? view->SavedSerial(i) : view->SerialNumber(i);
    r.protocolId = view->ProtocolId();
    r.devWord = ProjectFileState::of(view).devWord;
    r.modelId = view->GetModelId(0);
    r.progVersion = ProjectFile::programVersionNumber();
    return r;
}

void applyHeaderToWindow(VirtualSubWindow *view, const ProjectFile::HeaderInfo &info, const QString &fileName,
                         int number)
{
    const ProjectFile::WindowRecord &r = info.record;
    view->SetFileName(fileName, number);
    ProjectFileState &state = ProjectFileState::of(view);
    state.winType = r.winType;
    state.devWord = r.devWord;
    state.fileModelId = r.modelId;
    state.progVersion = r.progVersion;
    state.fileFormat = info.version;
    state.waveOnly = info.waveOnly;
    view->SetForeignFile(info.waveOnly);
    view->SetProtocolId(r.protocolId);
    view->SetDeviceCount(r.devCount);
    // The recorded serials are looked up among the connected devices; without one the window
    // takes its demo model from the file.
    for (int i = 0; i < r.devCount; ++i)
        view->SetSavedSerial(i, r.serials[i]);
    // A file without a model, 0 or less, leaves the window's override as it is.
    if (r.modelId > 0)
        view->SetModelIdOverride(r.modelId);
}

// Returns ok only after the commit. If the file cannot be opened, ok is false and unfinished is
// empty.
ProjectSaveResult saveProjectFile(const QString &path, const ProjectFile::WindowRecord &record, bool compress,
                                  const std::function<bool(jXDataStream &)> &body)
{
    ProjectSaveResult result;
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return result;
    bool bodyOk = false;
    // The stream lives in its own scope so that it is gone before the length is patched into the
    // file beneath it. finish() runs even after a failed body, because the part written so far may
    // still be handed out as unfinished.
    bool streamOk = false;
    {
        jXDataStream stream(file.get());
        ProjectFile::writeHeader(stream, record, compress);
        bodyOk = body(stream) && stream.status() == jXDataStream::Ok;
        streamOk = stream.finish();
    }
    // Every block is on the file now: the length goes in only for a whole file.
    if (bodyOk && streamOk && ProjectFile::writeFileLength(*file) && file->flush()) {
        result.ok = file->commit();
        return result;
    }
    // Only a body that gave up on a healthy file is kept. A device error, or a length that could
    // not be written, discards the sibling instead.
    if (!bodyOk && streamOk && file->error() == QFileDevice::NoError && file->flush())
        result.unfinished = std::move(file);
    else
        file->cancelWriting();
    return result;
}

bool readWindowSection(jXDataStream &stream, uint32_t version, VirtualSubWindow *view)
{
    // Formats without packing are read straight from the file's stream. For the others the whole
    // array is taken off that stream and unpacked in memory, and the window reads from the copy.
    if (!ProjectFile::sectionIsPacked(version))
        return view->LoadFromStream(&stream, false);
    QByteArray packed;
    stream >> packed;
    if (stream.status() != jXDataStream::Ok)
        return false;
    QByteArray section;
    if (!ProjectFile::unpackSection(packed, section))
        return false;
    jXDataStream inner(&section, QIODevice::ReadOnly);
    // A window that reports success still fails here if it read past the end of the unpacked
    // section.
    return view->LoadFromStream(&inner, false) && inner.status() == jXDataStream::Ok;
}
