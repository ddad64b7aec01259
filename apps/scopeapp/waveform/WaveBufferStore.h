// The temporary wave-buffer files of one waveform window: every acquisition of an EV or
// power-sequence run is kept in a file of its own, so that a report row can bring back the
// acquisition it was measured on. Each file holds one WAVE_DATA as its stream writer writes it
// (description and sample buffers), written beside its name and put in place whole.
//
// Not thread-safe by itself: the window calls it under its data lock, on the GUI thread.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class WaveBufferStore
{
public:
    // Names tried for one file before the store gives up: the plain name, then "_0" ... "_98".
    static constexpr int kNameAttempts = 100;

    // `folder` answers the folder (with a trailing "/") at each write; `windowId` is the
    // number that keeps the names of two windows apart.
    WaveBufferStore(std::function<QString()> folder, quint64 windowId);

    // Writes `wave` into a new file and lists it; false, nothing listed, when no name could be
    // written or the write failed.
    bool store(const WAVE_DATA &wave);
    // The same with the bytes of a file that was already written (a project's buffers).
    bool add(const QByteArray &bytes);

    int count() const { return m_files.size(); }
    QStringList files() const { return m_files; }
    // All bytes of file `index`; empty for an index outside the list and a file that does not open.
    QByteArray bytes(int index) const;
    // Reads file `index` into `*wave` with the full reader; false when it does not open or read.
    bool load(int index, WAVE_DATA *wave) const;
    // Deletes every listed file and empties the list; a file that cannot be removed stays on
    // disk, its path is dropped all the same.
    void removeAll();

    // The first name of file number `number` (1-based) and its `attempt`-th alternative.
    QString fileName(int number, int attempt = -1) const;

private:
    bool write(const std::function<bool(int fd)> &fill);

    std::function<QString()> m_folder;
    quint64 m_windowId;
    QStringList m_files;   // oldest first
};
