// The data a waveform window exchanges: its copy of the acquisition with the position range a
// new one opens, the four locks the renderer and the analysis take, the result lists, the EV
// and power-sequence settings, and the wave-buffer files of an EV or power-sequence run.
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "common/scope/wave/DensitySource.h"

#include <QThread>

namespace {

bool LockOrUnlock(WfmLock &lock, bool take)
{
    if (take) {
        lock.Lock();
        return true;
    }
    return lock.Unlock();
}

// An acquisition without channels holds nothing to show.
bool HoldsData(const WAVE_DATA &w)
{
    return w.dataPresent && !(w.analogCodes.isEmpty() && w.digitalCodes.isEmpty());
}

} // namespace

bool WfmSubWnd::lockData(bool lock) { return LockOrUnlock(m_dataLock, lock); }
bool WfmSubWnd::lockDecodeList(bool lock) { return LockOrUnlock(m_decodeLock, lock); }
bool WfmSubWnd::lockMathList(bool lock) { return LockOrUnlock(m_mathLock, lock); }
bool WfmSubWnd::lockFFTList(bool lock) { return LockOrUnlock(m_fftLock, lock); }

int WfmSubWnd::lockWaiters() const
{
    return m_dataLock.Waiting() + m_decodeLock.Waiting() + m_mathLock.Waiting() + m_fftLock.Waiting();
}

void WfmSubWnd::setWaveData(const WAVE_DATA &frame) { setWaveData(&frame); }

void WfmSubWnd::clearWaveData()
{
    WAVE_DATA empty;
    {
        WfmLock::Holder hold(m_dataLock);
        // Only the samples go: the history and the persistence list stay with the record.
        empty.segmentStore = m_wave.segmentStore;
        empty.densitySource = m_wave.densitySource;
        // The old samples are freed outside the lock.
        std::swap(m_wave, empty);
        iWaveBufIdx = -1;
    }
    update();
}

void WfmSubWnd::clearPersistence()
{
    std::shared_ptr<DensitySource> persistence;
    {
        WfmLock::Holder hold(m_dataLock);
        persistence = m_wave.densitySource;
    }
    // The list has its own lock, which a draw pass takes while it builds the density image.
    if (persistence)
        persistence->Clear();
    update();
}

void WfmSubWnd::setWaveData(const WAVE_DATA *data)
{
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        strLoadedFile.clear();
    }
    if (!data || !HoldsData(*data))
        return;
    // Copy outside the lock: a draw pass holding it is not kept waiting for the copy.
    WAVE_DATA copy = DeepCopyWave(*data);
    const WfmPositionRange range = WfmPositionRangeOf(copy);
    {
        WfmLock::Holder hold(m_dataLock);
        m_wave = std::move(copy);
        iWaveBufIdx = -1;
    }
    // The marks of a measurement belong to the acquisition it was made on.
    setHighlights({});
    // The data lock is given back before the settings lock is taken: nothing takes the data
    // lock while it holds the settings.
    uint32_t flags = 0;
    int mode = kScopeMode;
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        mode = m_workMode;
        CtrlPanelParam &slot = slotOf(mode);
        if (mode == kScopeMode) {
            if (slot.iRunState != -1)
                slot.iRunState = 0;
            slot.SetHorzPosLimits(range.lower, range.upper);
            flags = slot.SetHorzPos(slot.i64HorzPos);
        } else {
            slot.SetHorzPosLimits(range.lower, range.upper);
        }
    }
    if (mode == kScopeMode) {
        zoomToTimeRange(0, 0, false);
        if (flags != 0)
            emit sigUpdateData(int(flags));
    }
}

WAVE_DATA WfmSubWnd::waveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return DeepCopyWave(m_wave);
}

bool WfmSubWnd::hasWaveData() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_wave.dataPresent;
}

QString WfmSubWnd::loadedFile() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return strLoadedFile;
}

void WfmSubWnd::setLoadedFile(const QString &path)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    strLoadedFile = path;
}

bool WfmSubWnd::hasLoadedFile() const { return !loadedFile().isEmpty(); }

QList<dso::LaDecodeHandler *> WfmSubWnd::decodeHandlers() const { return CopyUnder(m_decodeLock, m_decoders); }

void WfmSubWnd::setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers)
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

QList<WAVE_CAL_DATA> WfmSubWnd::mathResults() const { return CopyUnder(m_mathLock, m_math); }

void WfmSubWnd::setMathResults(const QList<WAVE_CAL_DATA> &results) { StoreUnder(m_mathLock, m_math, results); }

QList<WAVE_CAL_DATA> WfmSubWnd::fftResults() const { return CopyUnder(m_fftLock, m_fft); }

void WfmSubWnd::setFFTResults(const QList<WAVE_CAL_DATA> &results)
{
    WfmLock::Holder hold(m_fftLock);
    m_fft = results;
    // The FFT tabs follow the items: one for each item on with points, none for an item off.
    const QList<CtrlPanelSubItem> items = ctrlParam().listFftItem;
    for (int j = 0; j < items.size(); ++j) {
        const QString title = QStringLiteral("FFT %1").arg(j + 1);
        if (items[j].bOn) {
            if (j < m_fft.size() && !m_fft[j].values.isEmpty())
                emit sig_FFTSetReport(title);
        } else {
            emit sig_FFTRemoveReport(title);
        }
    }
}

QList<REF_CH_INFO> WfmSubWnd::refChannels() const { return CopyUnder(m_dataLock, m_refs); }

void WfmSubWnd::setRefChannels(const QList<REF_CH_INFO> &refs)
{
    StoreUnder(m_dataLock, m_refs, refs);
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_paintRefs = refs;
    }
    // A whole list edited in place (a drag or wheel step on a reference) goes back into the
    // store, so that its next change starts from it.
    if (refs.size() == kRefCount && !m_syncingRefs) {
        m_syncingRefs = true;
        for (int i = 0; i < kRefCount; ++i)
            if (refs[i].fileName == at(i).fileName && !(refs[i].flags & REF_CH_INFO::kClear))
                update(i, refs[i]);
        m_syncingRefs = false;
    }
}

QByteArray WfmSubWnd::measResult() const
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    return m_measResult;
}

void WfmSubWnd::setMeasResult(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> guard(m_measMutex);
    m_measResult = bytes;
}

EV_SETTINGS WfmSubWnd::evSettings() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_evSettings;
}

bool WfmSubWnd::setEvSettings(const EV_SETTINGS &settings)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    const int channels = m_settings[kScopeMode].iChannelCount;
    const uint32_t lines = std::min<uint32_t>(settings.iLineCount, EV_SETTINGS::kLines);
    for (uint32_t i = 0; i < lines; ++i)
        if (settings.lines[i].sSource >= channels)
            return false;
    m_evSettings = settings;
    return true;
}

QList<PowerSeqItem> WfmSubWnd::powerSeqSettings() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_powerSeq;
}

void WfmSubWnd::setPowerSeqSettings(const QList<PowerSeqItem> &items)
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    m_powerSeq = items;
}

bool WfmSubWnd::setPowerSeqSettings(const QList<PowerSeqItem> &table, const QString &name)
{
    setPowerSeqSettings(table);
    strPowerSeqReferenceFile = name;
    return true;
}

// ---- Wave-buffer files.

void WfmSubWnd::setTempFolderSource(std::function<QString()> folder)
{
    WfmLock::Holder hold(m_dataLock);
    m_waveBuffers = WaveBufferStore(std::move(folder), quint64(quintptr(this)));
}

int WfmSubWnd::storeWaveBufferFile()
{
    WfmLock::Holder hold(m_dataLock);
    if (HoldsData(m_wave))
        m_waveBuffers.store(m_wave);
    return m_waveBuffers.count();
}

bool WfmSubWnd::loadWaveBufferFile(int index)
{
    WfmLock::Holder hold(m_dataLock);
    if (index < 0 || index >= m_waveBuffers.count())
        return false;
    if (index == iWaveBufIdx)
        return true;
    WAVE_DATA read;
    if (!m_waveBuffers.load(index, &read))
        return false;
    m_wave = std::move(read);
    iWaveBufIdx = index;
    return true;
}

bool WfmSubWnd::addWaveBufferFile(const QByteArray &bytes)
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.add(bytes);
}

int WfmSubWnd::waveBufferFileCount() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.count();
}

QByteArray WfmSubWnd::waveBufferFileBytes(int index) const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.bytes(index);
}

QStringList WfmSubWnd::waveBufferFiles() const
{
    WfmLock::Holder hold(m_dataLock);
    return m_waveBuffers.files();
}

int WfmSubWnd::waveBufferIndex() const
{
    WfmLock::Holder hold(m_dataLock);
    return iWaveBufIdx;
}

void WfmSubWnd::removeTempFiles()
{
    WfmLock::Holder hold(m_dataLock);
    m_waveBuffers.removeAll();
    iWaveBufIdx = -1;
}
