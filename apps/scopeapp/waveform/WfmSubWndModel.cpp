// The window's data apart from its widgets: the settings slots, the acquisition copy and its
// wave-buffer files, the result lists and the records kept with them.
#include "apps/scopeapp/waveform/WfmSubWndModel.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/LaDecodeHandler.h"

namespace {

// Taking waits until the lock is free and then reports true; giving back reports whatever Unlock
// returns.
bool LockOrUnlock(WfmLock &lock, bool take)
{
    if (take) {
        lock.Lock();
        return true;
    }
    return lock.Unlock();
}

} // namespace

// An acquisition without channels holds nothing to show.
bool WfmSubWndModel::holdsData(const WAVE_DATA &w)
{
    return w.dataPresent && !(w.analogCodes.isEmpty() && w.digitalCodes.isEmpty());
}

WfmSubWndModel::WfmSubWndModel(std::function<QString()> tempFolder, quint64 owner)
    : m_screenFont(QStringLiteral("Arial"), 10), m_waveBuffers(std::move(tempFolder), owner)
{
}

// These hold a lock across several calls. No scope gives it back, so a caller must pair each true
// with a false on every way out, early returns included.
bool WfmSubWndModel::lockData(bool lock) { return LockOrUnlock(m_dataLock, lock); }
bool WfmSubWndModel::lockDecodeList(bool lock) { return LockOrUnlock(m_decodeLock, lock); }
bool WfmSubWndModel::lockMathList(bool lock) { return LockOrUnlock(m_mathLock, lock); }
bool WfmSubWndModel::lockFFTList(bool lock) { return LockOrUnlock(m_fftLock, lock); }

// One waiter on the data and two on the FFT list give 3. The four counts are read one after
// another, so the sum is a snapshot; waits on the plain mutexes are not in it.
int WfmSubWndModel::lockWaiters() const
{
    return m_dataLock.Waiting() + m_decodeLock.Waiting() + m_mathLock.Waiting() + m_fftLock.Waiting();
}

// The deep copy is made with the lock held, so a large acquisition keeps other users of the data
// waiting. sharedWaveData is the cheaper way, at the price of shared parts.
WAVE_DATA WfmSubWndModel::waveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return DeepCopyWave(m_wave);
}

// Looks at the flag alone, while holdsData also asks for analog or digital codes.
bool WfmSubWndModel::hasWaveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_wave.dataPresent;
}

QString WfmSubWndModel::loadedFile() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return strLoadedFile;
}

// The window's setWaveData clears this name, so the name of a loaded file has to be set after its
// data.
void WfmSubWndModel::setLoadedFile(const QString &path)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    strLoadedFile = path;
}

// Copies the pointers, not the handlers: one of them dangles once setDecodeHandlers has dropped
// its handler.
QList<dso::LaDecodeHandler *> WfmSubWndModel::decodeHandlers() const { return CopyUnder(m_decodeLock, m_decoders); }

// Takes ownership of the handlers. With A and B stored, a new list of B and C deletes A and keeps
// B. A handler must not stand twice in a list, since deletion goes entry by entry.
void WfmSubWndModel::setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers)
{
    QList<dso::LaDecodeHandler *> old;
    {
        WfmLock::Holder hold(m_decodeLock);
        old.swap(m_decoders);
        m_decoders = handlers;
    }
    // Owned: the replaced handlers go, outside the lock (a handler's end may take its own).
    for (dso::LaDecodeHandler *h : old)
        if (!handlers.contains(h))
            delete h;
}

QList<WAVE_CAL_DATA> WfmSubWndModel::mathResults() const { return CopyUnder(m_mathLock, m_math); }

void WfmSubWndModel::setMathResults(const QList<WAVE_CAL_DATA> &results) { StoreUnder(m_mathLock, m_math, results); }

QList<WAVE_CAL_DATA> WfmSubWndModel::fftResults() const { return CopyUnder(m_fftLock, m_fft); }

// The references have no lock of their own; they share the one of the acquisition.
QList<REF_CH_INFO> WfmSubWndModel::refChannels() const { return CopyUnder(m_dataLock, m_refs); }

QByteArray WfmSubWndModel::measResult() const
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    return m_measResult;
}

void WfmSubWndModel::setMeasResult(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    m_measResult = bytes;
}

EV_SETTINGS WfmSubWndModel::evSettings() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_evSettings;
}

// All or nothing: one line with a source out of range leaves the old settings in place. With 4
// channels a source of 3 passes and 4 is refused. The channel count comes from the scope slot,
// whatever the current mode.
bool WfmSubWndModel::setEvSettings(const EV_SETTINGS &settings)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    const int channels = m_settings[WfmSubWnd::kScopeMode].iChannelCount;
    // Keeps the index below kLines even if the settings claim more lines.
    const uint32_t lines = std::min<uint32_t>(settings.iLineCount, EV_SETTINGS::kLines);
    for (uint32_t i = 0; i < lines; ++i)
        if (settings.lines[i].sSource >= channels)
            return false;
    m_evSettings = settings;
    return true;
}

QList<PowerSeqItem> WfmSubWndModel::powerSeqSettings() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_powerSeq;
}

void WfmSubWndModel::setPowerSeqSettings(const QList<PowerSeqItem> &items)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    m_powerSeq = items;
}

// The data lock also guards the buffer files and iWaveBufIdx. The count comes back even when there
// was nothing to store, so it is no sign of success by itself.
int WfmSubWndModel::storeWaveBufferFile()
{
    WfmLock::Holder hold(m_dataLock);
    if (WfmSubWndModel::holdsData(m_wave))
        m_waveBuffers.store(m_wave);
    return m_waveBuffers.count();
}

bool WfmSubWndModel::loadWaveBufferFile(int index)
{
    WfmLock::Holder hold(m_dataLock);
    if (index < 0 || index >= m_waveBuffers.count())
        return false;
    // The file is already the current acquisition and is not read again. New or cleared data sets
    // the index to -1, which makes the next load read the file.
    if (index == iWaveBufIdx)
        return true;
    // Reading into a local keeps the current acquisition and its index intact if the load fails.
    WAVE_DATA read;
    if (!m_waveBuffers.load(index, &read))
        return false;
    m_wave = std::move(read);
    iWaveBufIdx = index;
    return true;
}

bool WfmSubWndModel::addWaveBufferFile(const QByteArray &bytes)
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.add(bytes);
}

int WfmSubWndModel::waveBufferFileCount() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.count();
}

QByteArray WfmSubWndModel::waveBufferFileBytes(int index) const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.bytes(index);
}

QStringList WfmSubWndModel::waveBufferFiles() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.files();
}

// -1 means that the acquisition shown was not loaded from a buffer file.
int WfmSubWndModel::waveBufferIndex() const
{
    WfmLock::Holder hold(m_dataLock);
    return iWaveBufIdx;
}

// The acquisition on show stays; only its tie to a file is cut, so that a later file with the same
// index is not taken for loaded.
void WfmSubWndModel::removeTempFiles()
{
    WfmLock::Holder hold(m_dataLock);
    m_waveBuffers.removeAll();
    iWaveBufIdx = -1;
}

bool WfmSubWndModel::isDemo() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_demo;
}

QFont WfmSubWndModel::screenFont() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_screenFont;
}

// Called with m_stateMutex held. The mark is not saved with the settings; a slot of a demo
// window always carries it, whatever was stored into it.
void WfmSubWndModel::markDemo(CtrlPanelParam &settings) const
{
    if (m_demo)
        settings.SetDemo(true);
}

// Takes no lock: the caller holds m_stateMutex for as long as it uses the reference. A mode other
// than EV or power sequence gets the scope slot.
CtrlPanelParam &WfmSubWndModel::slotOf(int mode)
{
    if (mode == WfmSubWnd::kEvMode)
        return m_settings[WfmSubWnd::kEvMode];
    if (mode == WfmSubWnd::kPowerSeqMode)
        return m_settings[WfmSubWnd::kPowerSeqMode];
    return m_settings[WfmSubWnd::kScopeMode];
}

// The callback runs with m_stateMutex held, which is not recursive. It must not call back into
// methods such as ctrlParam or workMode, nor take the data lock.
void WfmSubWndModel::editCtrlParam(const std::function<void(CtrlPanelParam &)> &edit)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    edit(slotOf(m_workMode));
}

CtrlPanelParam WfmSubWndModel::ctrlParam() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    // The cast is needed because slotOf is not const; the slot is only copied here.
    return const_cast<WfmSubWndModel *>(this)->slotOf(m_workMode);
}

CtrlPanelParam WfmSubWndModel::ctrlParam(int workMode) const
{
    // Unlike slotOf, a mode out of range yields default settings, not the scope slot.
    if (workMode < 0 || workMode >= kWorkModes)
        return CtrlPanelParam();
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_settings[size_t(workMode)];
}

int WfmSubWndModel::workMode() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_workMode;
}

// A plain copy: its densitySource is the same object as the window's, so a change to that list
// shows in both.
WAVE_DATA WfmSubWndModel::sharedWaveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_wave;
}

void WfmSubWndModel::setSavedMeasTable(std::shared_ptr<QAbstractItemModel> model)
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    // Must come before the move, which leaves model null. A null table clears the flag.
    fHasSavedMeas = model != nullptr;
    pSavedMeasModel = std::move(model);
}

// The shared pointer keeps the table alive for the caller even if another one is set meanwhile.
std::shared_ptr<QAbstractItemModel> WfmSubWndModel::savedMeasTable() const
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    return pSavedMeasModel;
}

bool WfmSubWndModel::hasSavedMeas() const
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    return fHasSavedMeas;
}

void WfmSubWndModel::setHighlights(const QList<QByteArray> &records)
{
    std::lock_guard<std::mutex> guard(mtxHighlights);
    lstHighlights = records;
}

QList<QByteArray> WfmSubWndModel::highlights() const
{
    std::lock_guard<std::mutex> guard(mtxHighlights);
    return lstHighlights;
}

// Replaces the whole store; nothing of the old one is passed to the new one.
void WfmSubWndModel::setTempFolderSource(std::function<QString()> folder, quint64 owner)
{
    WfmLock::Holder hold(m_dataLock);
    m_waveBuffers = WaveBufferStore(std::move(folder), owner);
}
