// The reference-channel store: the four reference entries ("REF 1" to "REF 4") of a waveform
// window and the waveforms read from files for them, each file read once and shared by every
// entry that shows one of its channels. The reference-file dialog keeps a private store to
// inspect a file before it is loaded.
//
// The entries carry shared ownership of their waveform (REF_CH_INFO::keep), so that a copy of
// the list that the renderer draws from stays valid after the store has released the waveform;
// the store's release step only drops its own hold.
#pragma once

#include "common/scope/RefChInfo.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class RefChInfoHelper
{
public:
    static constexpr int kRefCount = 4;

    RefChInfoHelper();
    ~RefChInfoHelper();
    RefChInfoHelper(const RefChInfoHelper &) = delete;
    RefChInfoHelper &operator=(const RefChInfoHelper &) = delete;

    // The free entry: white-ish trace, 1 V/div, pane 1, 4 us/div.
    static REF_CH_INFO defaultEntry();
    // The vertical steps a reference's scale walks through: 50 V down to 2 mV per division (uV).
    static const QList<int64_t> &RefVoltDivSteps();

    // A copy of entry `index`; the default entry outside 0..3. No lock.
    REF_CH_INFO at(int index) const;
    QList<REF_CH_INFO> refList() const;
    void lockRefs(bool lock);

    // Reads `path` into entry `index` showing channel `sourceChannel`. False when the file is an
    // EV project (the entry is the default with kEvFile), cannot be opened (nothing changes),
    // is refused (the entry becomes the default), or when index or channel are out of range
    // (nothing changes).
    bool load(int index, int sourceChannel, const QString &path);
    // The file's settings and waveform description, the four entries untouched. The returned
    // entry owns its description (keep).
    REF_CH_INFO peekFile(const QString &path) const;
    // Removal (kClear), a change in place (same path) or a change of file. False only for an
    // index outside 0..3.
    bool update(int index, const REF_CH_INFO &info);

    // The waveforms the store holds and their paths (tests and diagnostics).
    int loadedCount() const { return lstLoaded.size(); }
    QStringList loadedPaths() const { return lstPaths; }

protected:
    // Called after every change of the entries (GUI thread), for the owner to take a copy.
    void setRefsChangedHook(std::function<void()> hook) { m_changed = std::move(hook); }

private:
    struct FileRead;
    enum class WaveRead { None, Whole, Description };
    bool readFile(const QString &path, WaveRead wave, FileRead &out) const;
    void releaseUnused();
    void replaceEntry(int index, const REF_CH_INFO &info);
    void notifyChanged() const;

    QList<REF_CH_INFO> lstRefs;                  // always four entries
    QList<QSharedPointer<WAVE_DATA>> lstLoaded;  // the waveforms read, null for a file without one
    QStringList lstPaths;                        // the file of each loaded waveform
    QMutex mtxRefs;                              // guards lstRefs
    std::function<void()> m_changed;
};
