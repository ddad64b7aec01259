// What a waveform window holds, apart from its widgets: the settings slot of each work mode, the
// copy of the acquisition with its wave-buffer files, the reference-channel copies, the result
// lists the analysis stores, the measurement bytes and the EV and power-sequence records with the
// report options kept from one export to the next. Each field names the lock it lives under; the
// lock order is the window's (the data lock, then the settings; the FFT list lock, then the
// settings). The window and its parts read and write it; it touches no widget and emits nothing,
// so any thread may call it.
#pragma once

#include "apps/scopeapp/reports/EVExclusionMark.h"
#include "apps/scopeapp/reports/JxEVHtmlReport.h"
#include "apps/scopeapp/reports/JxPwrSeqHtmlReportDlg.h"
#include "apps/scopeapp/waveform/WaveBufferStore.h"
#include "apps/scopeapp/waveform/WfmLock.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/scope/wave/WaveRecords.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

class QAbstractItemModel;
namespace dso {
class LaDecodeHandler;
}

class WfmSubWndModel
{
public:
    static constexpr int kWorkModes = 3;
    using EnvSource = std::function<QVariant(int)>;

    // `owner` tells this window's wave-buffer files from another's.
    WfmSubWndModel(std::function<QString()> tempFolder, quint64 owner);

    // An acquisition without channels holds nothing to show.
    static bool holdsData(const WAVE_DATA &wave);

    // ---- Settings (under m_stateMutex unless the name says the lock is held).
    CtrlPanelParam &slotOf(int mode);   // m_stateMutex held
    void markDemo(CtrlPanelParam &settings) const;
    CtrlPanelParam ctrlParam() const;
    CtrlPanelParam ctrlParam(int workMode) const;
    void editCtrlParam(const std::function<void(CtrlPanelParam &)> &edit);
    int workMode() const;
    bool isDemo() const;
    QFont screenFont() const;
    QString loadedFile() const;
    void setLoadedFile(const QString &path);
    EV_SETTINGS evSettings() const;
    bool setEvSettings(const EV_SETTINGS &settings);
    QList<PowerSeqItem> powerSeqSettings() const;
    void setPowerSeqSettings(const QList<PowerSeqItem> &items);

    // ---- The locks, pairs on one thread (the window's lockData and the result locks).
    bool lockData(bool lock);
    bool lockDecodeList(bool lock);
    bool lockMathList(bool lock);
    bool lockFFTList(bool lock);
    int lockWaiters() const;

    // ---- The acquisition and the lists, by copy under their lock.
    WAVE_DATA waveData() const;
    WAVE_DATA sharedWaveData() const;
    bool hasWaveData() const;
    QList<dso::LaDecodeHandler *> decodeHandlers() const;
    void setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers);
    QList<WAVE_CAL_DATA> mathResults() const;
    void setMathResults(const QList<WAVE_CAL_DATA> &results);
    QList<WAVE_CAL_DATA> fftResults() const;
    QList<REF_CH_INFO> refChannels() const;
    QByteArray measResult() const;
    void setMeasResult(const QByteArray &bytes);
    void setSavedMeasTable(std::shared_ptr<QAbstractItemModel> model);
    std::shared_ptr<QAbstractItemModel> savedMeasTable() const;
    bool hasSavedMeas() const;
    void setHighlights(const QList<QByteArray> &records);
    QList<QByteArray> highlights() const;

    // ---- Wave-buffer files of an EV or power-sequence run (under the data lock).
    void setTempFolderSource(std::function<QString()> folder, quint64 owner);
    int storeWaveBufferFile();
    bool loadWaveBufferFile(int index);
    bool addWaveBufferFile(const QByteArray &bytes);
    int waveBufferFileCount() const;
    QByteArray waveBufferFileBytes(int index) const;
    QStringList waveBufferFiles() const;
    int waveBufferIndex() const;
    void removeTempFiles();

    // Settings, work mode, demo mark, font, the drawing size and the environment source.
    mutable std::mutex m_stateMutex;
    std::array<CtrlPanelParam, kWorkModes> m_settings;
    int m_workMode = 0;
    bool m_demo = false;
    QFont m_screenFont;
    QSize m_canvasSize;
    EnvSource m_env;
    EV_SETTINGS m_evSettings;
    QList<PowerSeqItem> m_powerSeq;
    QList<REF_CH_INFO> m_paintRefs;  // m_refs as last stored: a repaint never waits for a draw pass
    QString strLoadedFile;           // under m_stateMutex: a paint never waits for data
    int iLastSelCh = -1;             // under m_stateMutex
    int m_channelsPerDevice = 0;     // under m_stateMutex: channels / devices
    double zoomT1 = 0.0, zoomT2 = 0.0; // under m_stateMutex
    bool fZoomToRange = false;

    mutable WfmLock m_dataLock;      // m_wave, m_refs, the wave-buffer files
    WAVE_DATA m_wave;
    int iWaveBufIdx = -1;            // under m_dataLock
    WaveBufferStore m_waveBuffers;   // under m_dataLock
    QList<REF_CH_INFO> m_refs;
    mutable WfmLock m_decodeLock;    // m_decoders
    // The last analysis' handlers: owned once handed over through updateDecodeTabs.
    QList<dso::LaDecodeHandler *> m_decoders;
    mutable WfmLock m_mathLock;      // m_math
    QList<WAVE_CAL_DATA> m_math;
    mutable WfmLock m_fftLock;       // m_fft
    QList<WAVE_CAL_DATA> m_fft;
    mutable std::mutex m_measMutex;  // m_measResult
    QByteArray m_measResult;
    std::shared_ptr<QAbstractItemModel> pSavedMeasModel; // under m_measMutex
    bool fHasSavedMeas = false;                          // under m_measMutex
    mutable std::mutex mtxHighlights;
    QList<QByteArray> lstHighlights;           // under mtxHighlights

    // The EV results' marks and the report dialogs' per-row options (GUI thread), and the
    // reference file the power-sequence settings came from.
    QList<EVExclusionMark> lstExclusionMarks;
    QList<EVReportItemOption> lstEvReportOptions;
    QList<PwrSeqItemOption> lstPowerSeqReportOptions;
    QString strPowerSeqReferenceFile;
};
