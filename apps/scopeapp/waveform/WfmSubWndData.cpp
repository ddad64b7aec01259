// The data a waveform window exchanges: its copy of the acquisition with the position range a
// new one opens, the four locks the renderer and the analysis take, the result lists, the EV
// and power-sequence settings, and the wave-buffer files of an EV or power-sequence run.
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "common/scope/wave/DensitySource.h"

#include <QThread>


void WfmSubWnd::setWaveData(const WAVE_DATA &frame) { setWaveData(&frame); }

void WfmSubWnd::clearWaveData()
{
    WAVE_DATA empty;
    {
        WfmLock::Holder hold(m_model.m_dataLock);
        // Only the samples go: the history and the persistence list stay with the record.
        empty.segmentStore = m_model.m_wave.segmentStore;
        empty.densitySource = m_model.m_wave.densitySource;
        // The old samples are freed outside the lock.
        std::swap(m_model.m_wave, empty);
        m_model.iWaveBufIdx = -1;
    }
    update();
}

void WfmSubWnd::clearPersistence()
{
    std::shared_ptr<DensitySource> persistence;
    {
        WfmLock::Holder hold(m_model.m_dataLock);
        persistence = m_model.m_wave.densitySource;
    }
    // The list has its own lock, which a draw pass takes while it builds the density image.
    if (persistence)
        persistence->Clear();
    update();
}

void WfmSubWnd::setWaveData(const WAVE_DATA *data)
{
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        m_model.strLoadedFile.clear();
    }
    if (!data || !WfmSubWndModel::holdsData(*data))
        return;
    // Copy outside the lock: a draw pass holding it is not kept waiting for the copy.
    WAVE_DATA copy = DeepCopyWave(*data);
    const WfmPositionRange range = WfmPositionRangeOf(copy);
    {
        WfmLock::Holder hold(m_model.m_dataLock);
        m_model.m_wave = std::move(copy);
        m_model.iWaveBufIdx = -1;
    }
    // The marks of a measurement belong to the acquisition it was made on.
    setHighlights({});
    // The data lock is given back before the settings lock is taken: nothing takes the data
    // lock while it holds the settings.
    uint32_t flags = 0;
    int mode = kScopeMode;
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        mode = m_model.m_workMode;
        CtrlPanelParam &slot = m_model.slotOf(mode);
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

bool WfmSubWnd::hasLoadedFile() const { return !loadedFile().isEmpty(); }

void WfmSubWnd::setFFTResults(const QList<WAVE_CAL_DATA> &results)
{
    WfmLock::Holder hold(m_model.m_fftLock);
    m_model.m_fft = results;
    // The FFT tabs follow the items: one for each item on with points, none for an item off.
    const QList<CtrlPanelSubItem> items = ctrlParam().listFftItem;
    for (int j = 0; j < items.size(); ++j) {
        const QString title = QStringLiteral("FFT %1").arg(j + 1);
        if (items[j].bOn) {
            if (j < m_model.m_fft.size() && !m_model.m_fft[j].values.isEmpty())
                emit sig_FFTSetReport(title);
        } else {
            emit sig_FFTRemoveReport(title);
        }
    }
}

void WfmSubWnd::setRefChannels(const QList<REF_CH_INFO> &refs)
{
    StoreUnder(m_model.m_dataLock, m_model.m_refs, refs);
    {
        std::lock_guard<std::mutex> guard(m_model.m_stateMutex);
        m_model.m_paintRefs = refs;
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

bool WfmSubWnd::setPowerSeqSettings(const QList<PowerSeqItem> &table, const QString &name)
{
    setPowerSeqSettings(table);
    m_model.strPowerSeqReferenceFile = name;
    return true;
}

// ---- Wave-buffer files.

// ---- Hand-offs to the model.

bool WfmSubWnd::lockData(bool lock) { return m_model.lockData(lock); }
bool WfmSubWnd::lockDecodeList(bool lock) { return m_model.lockDecodeList(lock); }
bool WfmSubWnd::lockMathList(bool lock) { return m_model.lockMathList(lock); }
bool WfmSubWnd::lockFFTList(bool lock) { return m_model.lockFFTList(lock); }
int WfmSubWnd::lockWaiters() const { return m_model.lockWaiters(); }
WAVE_DATA WfmSubWnd::waveData() const { return m_model.waveData(); }
WAVE_DATA WfmSubWnd::sharedWaveData() const { return m_model.sharedWaveData(); }
bool WfmSubWnd::hasWaveData() const { return m_model.hasWaveData(); }
QString WfmSubWnd::loadedFile() const { return m_model.loadedFile(); }
void WfmSubWnd::setLoadedFile(const QString &path) { m_model.setLoadedFile(path); }
QList<dso::LaDecodeHandler *> WfmSubWnd::decodeHandlers() const { return m_model.decodeHandlers(); }
void WfmSubWnd::setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers) { m_model.setDecodeHandlers(handlers); }
QList<WAVE_CAL_DATA> WfmSubWnd::mathResults() const { return m_model.mathResults(); }
void WfmSubWnd::setMathResults(const QList<WAVE_CAL_DATA> &results) { m_model.setMathResults(results); }
QList<WAVE_CAL_DATA> WfmSubWnd::fftResults() const { return m_model.fftResults(); }
QList<REF_CH_INFO> WfmSubWnd::refChannels() const { return m_model.refChannels(); }
QByteArray WfmSubWnd::measResult() const { return m_model.measResult(); }
void WfmSubWnd::setMeasResult(const QByteArray &bytes) { m_model.setMeasResult(bytes); }
void WfmSubWnd::setSavedMeasTable(std::shared_ptr<QAbstractItemModel> model) { m_model.setSavedMeasTable(std::move(model)); }
std::shared_ptr<QAbstractItemModel> WfmSubWnd::savedMeasTable() const { return m_model.savedMeasTable(); }
bool WfmSubWnd::hasSavedMeas() const { return m_model.hasSavedMeas(); }
void WfmSubWnd::setHighlights(const QList<QByteArray> &records) { m_model.setHighlights(records); }
QList<QByteArray> WfmSubWnd::highlights() const { return m_model.highlights(); }
EV_SETTINGS WfmSubWnd::evSettings() const { return m_model.evSettings(); }
bool WfmSubWnd::setEvSettings(const EV_SETTINGS &settings) { return m_model.setEvSettings(settings); }
QList<PowerSeqItem> WfmSubWnd::powerSeqSettings() const { return m_model.powerSeqSettings(); }
void WfmSubWnd::setPowerSeqSettings(const QList<PowerSeqItem> &items) { m_model.setPowerSeqSettings(items); }
CtrlPanelParam WfmSubWnd::ctrlParam() const { return m_model.ctrlParam(); }
CtrlPanelParam WfmSubWnd::ctrlParam(int workMode) const { return m_model.ctrlParam(workMode); }
void WfmSubWnd::editCtrlParam(const std::function<void(CtrlPanelParam &)> &edit) { m_model.editCtrlParam(edit); }
int WfmSubWnd::workMode() const { return m_model.workMode(); }
bool WfmSubWnd::isDemo() const { return m_model.isDemo(); }
QFont WfmSubWnd::screenFont() const { return m_model.screenFont(); }

void WfmSubWnd::setTempFolderSource(std::function<QString()> folder)
{
    m_model.setTempFolderSource(std::move(folder), quint64(quintptr(this)));
}
int WfmSubWnd::storeWaveBufferFile() { return m_model.storeWaveBufferFile(); }
bool WfmSubWnd::loadWaveBufferFile(int index) { return m_model.loadWaveBufferFile(index); }
bool WfmSubWnd::addWaveBufferFile(const QByteArray &bytes) { return m_model.addWaveBufferFile(bytes); }
int WfmSubWnd::waveBufferFileCount() const { return m_model.waveBufferFileCount(); }
QByteArray WfmSubWnd::waveBufferFileBytes(int index) const { return m_model.waveBufferFileBytes(index); }
QStringList WfmSubWnd::waveBufferFiles() const { return m_model.waveBufferFiles(); }
int WfmSubWnd::waveBufferIndex() const { return m_model.waveBufferIndex(); }
void WfmSubWnd::removeTempFiles() { m_model.removeTempFiles(); }
