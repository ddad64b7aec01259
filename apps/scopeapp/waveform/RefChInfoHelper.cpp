/*
 * Keeps the reference entries and the waveforms behind them consistent while files are loaded,
 * swapped and removed. load and update funnel every new entry through replaceEntry; where a
 * waveform may have lost its last entry, releaseUnused then drops it, and notifyChanged runs the
 * owner's hook last. lstLoaded and lstPaths are parallel: position i of one belongs to position i
 * of the other, so both must grow and shrink together. peekFile uses the same reader but returns
 * its result without touching the store.
 */
#include "apps/scopeapp/waveform/RefChInfoHelper.h"

#include "apps/scopeapp/files/WaveFileFormat.h"
#include "common/scope/wave/WaveRecords.h"
#include "common/stream/jXDataStream.h"

#include <QFile>

// What one pass over a file yields. The wave pointer stays null when the file has only settings,
// when it holds no waveform, or when the caller asked for none.
struct RefChInfoHelper::FileRead
{
    CtrlPanelParam settings;
    QSharedPointer<WAVE_DATA> wave;
    bool settingsOnly = false;
};

namespace {

constexpr int kSourceChannels = CtrlPanelParam::kChannels;

// Sets bit i for every channel whose analog code is not 0, so codes {1, 0, 1} give 0b101 = 5. The
// loop stops at 64 because the mask has 64 bits and a longer shift would be undefined.
uint64_t channelMaskOf(const WAVE_DATA *wave)
{
    uint64_t mask = 0;
    if (!wave)
        return 0;
    for (int i = 0; i < wave->analogCodes.size() && i < 64; ++i)
        if (wave->analogCodes[i] != 0)
            mask |= uint64_t(1) << i;
    return mask;
}

} // namespace

RefChInfoHelper::RefChInfoHelper()
{
    for (int i = 0; i < kRefCount; ++i)
        lstRefs.append(defaultEntry());
}

RefChInfoHelper::~RefChInfoHelper() = default;

REF_CH_INFO RefChInfoHelper::defaultEntry()
{
    REF_CH_INFO entry;
    entry.color = QColor(255, 255, 251, 255);
    entry.voltPerDiv = 1000000;
    entry.position = 0.0;
    entry.paneMask = 1;
    entry.timePerDiv = 4000000;
    entry.timeOffset = 0;
    return entry;
}

const QList<int64_t> &RefChInfoHelper::RefVoltDivSteps()
{
    static const QList<int64_t> steps = {50000000, 20000000, 10000000, 5000000, 2000000, 1000000, 500000,
                                         200000,   100000,   50000,    20000,   10000,   5000,    2000};
    return steps;
}

REF_CH_INFO RefChInfoHelper::at(int index) const
{
    return index >= 0 && index < kRefCount ? lstRefs.at(index) : defaultEntry();
}

QList<REF_CH_INFO> RefChInfoHelper::refList() const { return lstRefs; }

// A plain, non-recursive mutex: a thread that holds it must not call load or update, since
// replaceEntry takes the same mutex.
void RefChInfoHelper::lockRefs(bool lock)
{
    if (lock)
        mtxRefs.lock();
    else
        mtxRefs.unlock();
}

// Header, window count, the first window's settings and the settings-only flag; then, when the
// file holds one, the waveform whole, only its description, or nothing.
bool RefChInfoHelper::readFile(const QString &path, WaveRead wave, FileRead &out) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    jXDataStream s(&file);
    const int code = wavefile::ReadWaveFileHeader(s, path);
    qint32 windows = 0;
    // The stream has no index, so the fields must be read in exactly this order; a skipped read
    // would shift everything after it.
    s >> windows;
    bool accepted = false;
    if (code == wavefile::kFileOk)
        wavefile::ReadWindowSettingsRecord(out.settings, s, &accepted);
    // The first window is the reference's; the waveforms follow every window's record.
    if (code == wavefile::kFileOk && accepted)
        wavefile::SkipWindowSettingsRecords(s, windows > 1 ? windows - 1 : 0);
    s >> out.settingsOnly;
    if (code != wavefile::kFileOk || !accepted)
        return false;
    if (!out.settingsOnly && wave != WaveRead::None) {
        std::unique_ptr<WAVE_DATA> read = wave == WaveRead::Description ? wavefile::ReadOptionalWaveDescription(s)
                                                                         : wavefile::ReadOptionalWaveData(s);
        out.wave = QSharedPointer<WAVE_DATA>(read.release());
    }
    return true;
}

bool RefChInfoHelper::load(int index, int sourceChannel, const QString &path)
{
    if (index < 0 || index >= kRefCount || sourceChannel < 0 || sourceChannel >= kSourceChannels)
        return false;
    // Starting from the default entry means a refused file clears the slot instead of leaving the
    // previous reference in it.
    REF_CH_INFO t = defaultEntry();
    if (wavefile::IsEVProjectFile(path)) {
        t.flags = REF_CH_INFO::kEvFile;
        replaceEntry(index, t);
        notifyChanged();
        return false;
    }
    {
        // Opened once just for the test: readFile returns false both for a file that does not open
        // and for one it refuses, yet only the second may change the entry.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return false;
    }
    const int known = lstPaths.indexOf(path);
    FileRead read;
    // A file already held is not read again for its waveform; its settings are.
    const bool ok = readFile(path, known >= 0 ? WaveRead::None : WaveRead::Whole, read);
    if (ok) {
        QSharedPointer<WAVE_DATA> wave;
        if (known >= 0) {
            wave = lstLoaded.at(known);
        } else {
            // The path is listed even when the waveform is null, as for a settings-only file, so
            // that both lists keep the same length.
            wave = read.wave;
            lstPaths.append(path);
            lstLoaded.append(wave);
        }
        t.settings = read.settings;
        t.fileName = path;
        // The raw pointer is for quick access and comparison; keep is what holds the waveform
        // alive, so the two must be set from the same object.
        t.data = wave.data();
        t.keep = wave;
        t.flags = REF_CH_INFO::kLoaded | REF_CH_INFO::kShown;
        t.paneMask = 1;
        t.timePerDiv = t.settings.i64TimeDiv;
        t.timeOffset = 0;
        t.voltPerDiv = t.settings.i64VoltDiv[sourceChannel];
        t.position = t.settings.dbPosition[sourceChannel];
        t.sourceChannel = sourceChannel;
        t.channelMask = channelMaskOf(wave.data());
        t.settings.listVoltDiv = RefVoltDivSteps();
    }
    replaceEntry(index, t);
    // Runs after the entry was replaced, because only then does the old waveform of this slot no
    // longer count as used.
    releaseUnused();
    notifyChanged();
    return ok;
}

// No source channel is chosen here, so scale and position stay at their defaults while time per
// division comes from the file.
REF_CH_INFO RefChInfoHelper::peekFile(const QString &path) const
{
    REF_CH_INFO t = defaultEntry();
    if (wavefile::IsEVProjectFile(path)) {
        t.flags = REF_CH_INFO::kEvFile;
        return t;
    }
    FileRead read;
    if (!readFile(path, WaveRead::Description, read))
        return t;
    t.settings = read.settings;
    t.fileName = path;
    t.data = read.wave.data();
    t.keep = read.wave;
    t.flags = REF_CH_INFO::kLoaded | REF_CH_INFO::kShown;
    t.paneMask = 1;
    t.timePerDiv = t.settings.i64TimeDiv;
    t.timeOffset = 0;
    t.channelMask = channelMaskOf(read.wave.data());
    t.settings.listVoltDiv = RefVoltDivSteps();
    return t;
}

bool RefChInfoHelper::update(int index, const REF_CH_INFO &info)
{
    if (index < 0 || index >= kRefCount)
        return false;
    if (info.flags & REF_CH_INFO::kClear) {
        replaceEntry(index, defaultEntry());
        releaseUnused();
        notifyChanged();
        return true;
    }
    // The same path needs no reading: the caller's entry is taken over as it is, including its
    // data pointer.
    if (info.fileName == lstRefs.at(index).fileName) {
        replaceEntry(index, info);
        notifyChanged();
        return true;
    }
    // load rebuilds the entry from the file, so colour, pane and label are carried over from the
    // caller afterwards, while scale and position stay those of the file. The hook therefore runs
    // twice for a successful change of file.
    if (load(index, info.sourceChannel, info.fileName)) {
        REF_CH_INFO copy = lstRefs.at(index);
        copy.color = info.color;
        copy.paneMask = info.paneMask;
        copy.label = info.label;
        copy.settings.listVoltDiv = RefVoltDivSteps();
        replaceEntry(index, copy);
        notifyChanged();
    }
    return true;
}

void RefChInfoHelper::replaceEntry(int index, const REF_CH_INFO &info)
{
    // The mutex covers the assignment alone and is free again before notifyChanged, so a hook may
    // call lockRefs without blocking itself.
    QMutexLocker lock(&mtxRefs);
    lstRefs[index] = info;
}

// Drops the store's hold on every waveform no entry shows; a null position (a file read
// without waveform) stays while an entry has no waveform. Copies made earlier keep theirs.
void RefChInfoHelper::releaseUnused()
{
    // Walks backwards so that removing position i leaves the positions still to be visited
    // unchanged.
    for (int i = lstLoaded.size() - 1; i >= 0; --i) {
        const WAVE_DATA *wave = lstLoaded.at(i).data();
        bool used = false;
        for (const REF_CH_INFO &ref : lstRefs)
            used = used || ref.data == wave;
        if (used)
            continue;
        lstLoaded.removeAt(i);
        lstPaths.removeAt(i);
    }
}

void RefChInfoHelper::notifyChanged() const
{
    if (m_changed)
        m_changed();
}
