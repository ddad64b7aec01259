// The waveform file (.MOW) written and read whole: one waveform window's settings and trigger
// objects, optionally its waveform, its measurement table and result bytes, the layout, the
// renderer's state and the worker's test count. The same file with the settings-only flag is
// the last-settings file the program writes when it closes.
//
// A save goes to a sibling of the target, gets its size patched there and is put in place only
// when complete: a failed or cancelled save leaves the old file as it was and no partial file.
#pragma once

#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/WaveFileHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModel;
class QStandardItemModel;
class jXDataStream;

// Window index -1: every window of the host; any other value that window (false, nothing
// written, when the host has no such window). A cancelled save keeps the old file and answers
// true when nothing failed before the cancel.
bool SaveWaveformFile(WaveFileHost &host, const QString &path, int windowIndex, bool settingsOnly,
                      _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel);
// Into the host's newest window. A cancelled load answers true; the caller discards the window.
bool LoadWaveformFile(WaveFileHost &host, const QString &path, _FILE_SAVE_PROGRESS &progress,
                      FileJobCancel &cancel);

namespace wavefile {

// The measurement table block: false alone without a table of at least one row and column;
// the names-only form writes "---" outside the first column.
bool SaveMeasurementTable(jXDataStream &stream, const QAbstractItemModel *model, bool namesOnly);
// Reads a block of a file of `version`; null for a block without table. With `converted`, the
// statistics bytes of an old file's rows (versions below 18), the value class of each row from
// the measurement item at its position in `measTypes`.
std::unique_ptr<QStandardItemModel> LoadMeasurementTable(jXDataStream &stream, int version, bool namesOnly,
                                                         const QList<int32_t> &measTypes, QByteArray *converted);
// Statistics records of old rows: per row the texts current, average, minimum, maximum, STD,
// reference count, acquisition count.
QByteArray ConvertMeasurementRows(const QList<QStringList> &rows, const QList<int32_t> &measTypes);

void SaveWindowLayout(jXDataStream &stream, const WindowLayoutRecord &layout);
WindowLayoutRecord LoadWindowLayout(jXDataStream &stream);

} // namespace wavefile
