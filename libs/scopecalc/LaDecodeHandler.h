// The oscilloscope's host of one decoder plug-in for one bus decode: it binds the plug-in by its
// entry names, owns the settings block every entry receives, lends the decoder a WFM_LIST through
// the sample callbacks, runs Analysis on the caller's thread, keeps copies of the decoded records
// with their groups and serves them converted, and loads the plug-in's report into the shared
// report model. One decode runs in the process at a time; the loading, catalogue scan, record
// groups and report model are the analyser host's (core/decode).
//
// Calling order for a run: SetDecodeName, SetDecodeData, SetWaveData, SetMaxCh, SetTrigPos,
// StartDecode; then the record getters until the next StartDecode or ClearDecodeData.
#pragma once

#include "libs/scopecalc/ScopecalcApi.h"

#include "common/plugin/PluginExports.h"
#include "core/decode/DecodeHostRecords.h"
#include "core/decode/DecoderEntries.h"
#include "core/decode/PluginLibrary.h"
#include "core/decode/ReportMappingView.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>


class LaDecodeInfoLoader;
class LaDecodeReport;
class QWidget;
struct WFM_LIST;

// One record's flag byte: group size in bits 0-4, idle in bit 5 (kRecordGroupMask, kRecordNoLabel).
using DECODE_PROCESS_DATA = uint8_t;

namespace dso {

class DecodeTextFile;

class SCOPECALC_API LaDecodeHandler : public QObject
{
    Q_OBJECT
public:
    LaDecodeHandler(const QString &appFolder, const QString &tempFolder, LaDecodeInfoLoader *catalogue);
    ~LaDecodeHandler() override;

    // The stop word shared by every handler: StopDecode sets it for a run started with it.
    static uint32_t m_fForceStop;

    // ---- Binding and settings.
    void SetDecodeName(const QString &reportName, const QString &path, const QString &decoderName);
    void SetDecodeData(uint16_t decoderWord, uint64_t sampleRate, const uint32_t *params32, const uint32_t *channels256,
                       uint32_t channelCount, bool analog);
    void SetDecodeSetting(const _PLUGINCFG *cfg);
    _PLUGINCFG GetDecodeSetting() const { return m_cfg; }
    void SetDecodeChannel(const int32_t *list, int32_t count);
    int32_t *GetDecodeChannel(int32_t *count);
    static int32_t GetDecodeChannel(const QString &pluginFile);
    void DefaultSetting();
    bool ConfigDialog(QWidget *parent, bool start);
    void SetMaxCh(int32_t n) { m_cfg.dwMaxCh = uint32_t(n); }
    void SetTrigPos(int64_t t) { m_cfg.i64TriggerTs = t; }
    void SetDeviceID(int32_t id) { m_iDeviceId = id; }
    bool GetPluginInfo(_JXPLUGIN *info);
    int32_t *GetDecodeTableSize();
    const char *FetchCustomizeReport(bool &customised);
    QString GetReportColumnString(_PLUGINCFG *cfg);
    QString GetDecodeChName(int channel);
    QString GetDecodeChName_Pure(int channel);
    bool GetDecodeQuickSet(const QString &decoderName, DECODE_QUICKSET *quick);

    QString GetDecodeName() const { return m_strDecodeName; }
    QString GetDecodeRptName() const { return m_strReportName; }
    LaDecodeReport *GetDecodeTable() const { return m_pReport.get(); }
    int64_t GetSRMul() const { return m_i64SRMul; }
    int64_t GetWaveFirstTS() const { return m_i64FirstTS; }
    int64_t GetWaveLastTS() const { return m_i64LastTS; }
    bool IsDecodeNeedDraw() const { return m_fCustomDraw; }
    bool IsDecodeProcessing() const { return m_fProcessing.load(std::memory_order_acquire); }
    bool IsDecodeReady() const { return m_fReady; }
    bool IsExpandable() const { return !(m_cfg.dwFlags & kCfgNoExpand); }
    void ThreadStop() { m_fProcessing = false; }

    // ---- Runs.
    void SetWaveData(WFM_LIST *list, bool flag, uint64_t sampleRate, uint64_t reportOffset);
    // Forgets the list (its owner frees it); the list's times stay known.
    void DetachWaveData() { m_pWfmList = nullptr; }
    bool StartDecode(uint32_t *stop, bool notify);
    void StopDecode();
    bool ClearDecodeData();
    bool PreCheckDecodeData() const;

    // ---- Decoded records.
    const QList<DECODE_PROCESS_DATA> *GetDecodeInfo() const { return &m_listFlags; }
    int GetDecodeInfoCnt() const { return m_listFlags.size(); }
    int64_t GetTimestamp(uint32_t index) const;
    int64_t GetDecodeFirstTS() const;
    bool GetDecodeData(uint32_t index, LA_DECODE_DATA &out);
    bool GetDecodeData(uint32_t index, QString &text);
    QString GetDecodeData_Reduced(uint32_t index);
    bool GetDecodeDataCvt(uint32_t &index, uint32_t end, LA_DECODE_DATA &out);
    QList<LA_DECODE_DATA> *DecodeDataCvt(uint64_t start, uint64_t end);
    bool GetDecodeCvtRange(int64_t start, int64_t end, uint32_t *first, uint32_t *last);
    static uint32_t FindWFMStart(const int64_t *pos, uint32_t low, uint32_t high, int64_t target);
    static int SearchProtocolPos(const int64_t *pos, const uint32_t *codes, int end, int index, uint32_t *group);
    bool SeekBackOneIndex(uint32_t &index) const;
    bool GetDecodeFast(uint32_t &index, uint32_t end, int64_t time, LA_DECODE_DATA &out, uint64_t &nextTime,
                       bool continued);
    bool GetDecodeGetNextText(DECODE_DATA_LITE *row);
    int64_t FindTextBoundary(uint64_t time, bool forward, const QString &text, int &index, bool &found);
    const uint32_t *GetEVPData() const { return m_pEVData.get(); }
    const int64_t *GetEVPBoundary() const { return m_pEVBoundary.get(); }
    uint32_t GetEVPSize() const { return m_u32RecordCount; }

signals:
    void sig_DecodeProgress(int iProgress, int iStage);
    void sig_Exception(QString text);
    void sig_resultReady(QObject *handler, int count);

public slots:
    bool onDecodeProgressTimer() { return false; }
    void onThreadFinished(QObject *sender, int count);

private:
    friend class DecodeRun;
    void SetMessageInfoForDLL();
    _JXPLUGIN pluginInfo();
    void resetBlock();
    void ProcessDecodeData(int count, const uint32_t *stop);
    // Converts `size` codes from `first`: the text (NUL-terminated, 128 bytes) and DataConv's result.
    bool convert(uint32_t first, int size, char *text, uint32_t extraFlags = 0);
    // Records from index that share its position, at most 31, none at or past limit.
    uint32_t groupBefore(uint32_t index, uint32_t limit) const;
    void loadReport(bool coloured);

    std::unique_ptr<LaDecodeReport> m_pReport;
    WFM_LIST *m_pWfmList = nullptr;
    bool m_fWaveFlag = false;
    bool m_fCustomDraw = false;
    int64_t m_i64FirstTS = 0, m_i64LastTS = 0;
    QString m_strAppFolder;
    QString m_strTempFolder;
    LaDecodeInfoLoader *m_pCatalogue = nullptr;
    uint32_t m_u32RecordCount = 0;
    std::unique_ptr<int64_t[]> m_pEVBoundary;
    std::unique_ptr<uint32_t[]> m_pEVData;
    uint64_t m_u64CvtStart = 0, m_u64CvtEnd = 0;
    uint64_t m_u64ReportOffset = 0;
    std::unique_ptr<QList<LA_DECODE_DATA>> m_pConverted;
    int32_t m_iDeviceId = 0;
    ReportMappingView m_reportView;
    QByteArray m_reportText; // the report as the model reads it, bounded and NUL-terminated
    bool m_fReady = false;
    std::atomic<bool> m_fProcessing{false};
    std::atomic<bool> m_fPostProcessing{false};
    bool m_fChannelsSet = false;
    int64_t m_i64SRMul = 1;
    int64_t m_i64NextText = 0;
    std::unique_ptr<DecodeTextFile> m_pTextFile;
    bool m_fHostText = false;
    QList<DECODE_PROCESS_DATA> m_listFlags;
    _PLUGINCFG m_cfg;
    QString m_strReportName;
    QString m_strDecodeName;
    PluginLibrary m_library;

    DecoderEntries m_entries;
};

} // namespace dso
