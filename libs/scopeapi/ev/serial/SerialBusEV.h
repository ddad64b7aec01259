// The frame of the serial-bus EV tests (UART, SPI, MIPI RFFE, I2S, PDM, MIPI SPMI, SMBus): the
// parameter grid of G groups x 128 parameters with its per-slot limits, results and aggregates,
// the analog-to-logic change list every bus decoder reads, the commit of an acquisition with
// the hand-over of its decoder to the result views, the counts, clearing and trimming, the
// per-acquisition work files and the result blob. A bus class adds its settings, its capture
// set-up, its decode and its evaluation (EvaluateAcquisition), and its result tables.
#pragma once

#include "libs/scopeapi/ev/DecodingEV.h"
#include "libs/scopeapi/ev/serial/SerialEvRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QStandardItemModel;
class TrigParam_Edge;
struct EV_PARAM_SPEC;
class TrigParam_Protocol_RAW;
struct EdgeList;

class SerialBusEV : public DecodingEV
{
public:
    static constexpr int kPerGroup = 128;
    // The result blob: tag (bytes 00 49 32 43), the version written, the oldest one read.
    static constexpr int32_t kBlobTag = 0x00493243;
    static constexpr int64_t kBlobVersion = 20230320;
    static constexpr int64_t kOldestBlobVersion = 20230201;
    // The aggregates' reset values.
    static constexpr int64_t kMinReset = 1000000000000LL;
    static constexpr int64_t kMaxReset = -1000000000000LL;
    // Where a slot's extremes were seen: [row][column], rows acquisition, packet, ordinal;
    // column 0 the maximum, 1 the minimum; -1 where none is recorded.
    using ExtremeIdx = std::array<std::array<int32_t, 2>, 3>;

    // `groups` is 5 for UART and 3 for the other buses.
    explicit SerialBusEV(int groups);
    // Releases the decoders the test still owns (a handed-out one is the host's).
    ~SerialBusEV() override;

    int groups() const { return m_iGroups; }
    int slotCount() const { return m_iGroups * kPerGroup; }
    // Flat index of (group, parameter): group x 128 + parameter.
    int slot(int group, int param) const { return group * kPerGroup + param; }
    // True when (group, parameter) lies inside the grid.
    bool validSlot(int group, int param) const
    {
        return group >= 0 && group < m_iGroups && param >= 0 && param < kPerGroup;
    }
    // The slot of a limit record whose parameter is enabled; -1 for another.
    int enabledSlot(const EV_LIMIT_RECORD &limit) const
    {
        return validSlot(limit.group, limit.param) && m_bEnabled[size_t(slot(limit.group, limit.param))]
                   ? slot(limit.group, limit.param)
                   : -1;
    }

    // --- Operations the frame gives every bus -------------------------------------------------
    // The analog channels of the acquisition as a logic change list (one bit per source
    // channel, 0 to 15); the caller owns it.
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param) override;
    // False without wave, settings record or settings copy. A free run only moves the decoder
    // to the result views; otherwise the acquisition is counted and evaluated.
    bool CommitAcquisition(WAVE_DATA *wave, CtrlPanelParam *param, bool freeRun) override;
    // The highest acquisition number of the results (at least the acquisitions counted), and the
    // number of acquisitions with a failed record.
    int GetTestCount() override;
    int GetTestFailCount() override;
    // The records of a row's slot in acquisition `acquisition`, read back from its work file, of
    // one packet (-1: all). False when the file is missing, unreadable or short, or nothing matched.
    bool GetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out) override;
    // Where a row's maximum (which 0) or minimum (1) was seen, as the detail model noted it.
    bool GetParamIndices(int which, int row, int *acquisition, int *packet, int *ordinal) override;
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    // The report names of the shown decoders (the handlers stay the test's; GetReportDecoders
    // hands them over).
    QStringList GetReportList() override;
    // The shown decoders, handed over to the caller: the test no longer deletes them (a null
    // one is handed out as a null entry).
    virtual QList<dso::LaDecodeHandler *> GetReportDecoders();
    // The handlers of the last committed acquisition, first pair first (null entries included).
    virtual QList<dso::LaDecodeHandler *> ShownDecoders() const;
    // The host writes EV reports itself: always false, nothing written.
    bool SaveHtmlReport(const QString &path) override;
    // The whole result state with every work file, and its restore (refused, changing nothing,
    // for another tag, a version outside the accepted range or a damaged blob).
    QByteArray SaveToMEVFile() override;
    bool LoadFromMEVFile(const QByteArray &blob) override;
    // Empties the results, the aggregates and the work folder; limits, rows and settings stay.
    void ClearResult() override;
    void SetAcquisitionIdx(int index) override { m_iAcquisitionIdx = index; }
    void ResetDerivedAggregates() override;
    void TrimToAcqCount(int visibleCount) override;
    // A row's histogram over `binCount` bins over all work files, with the maximum, minimum
    // and the two limits and their availability.
    bool ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values,
                                QList<bool> *flags) override;

    // --- Helpers for the bus classes ------------------------------------------------------------
    // A value passes unless the maximum check is on and it is above the maximum, or the minimum
    // check is on and it is below the minimum (equal passes; compared as doubles).
    static bool PassesLimit(const EV_LIMIT_RECORD &limit, double value);
    // The work file of an acquisition: "<work folder>EV_<n>.tmp".
    QString WorkFilePath(int acquisition) const;
    // The work file's bytes now: the G x 128 record counts of the results, then each record
    // as a length-framed 104-byte block (big-endian framing).
    QByteArray SerializeWorkFile() const;
    // Writes the work file of the current acquisition number from the results; logs
    // "[EV] capture write failed:" and returns false when it cannot.
    bool WriteAcquisitionWorkFile();
    // Appends the records of one work file to `into` (G x 128 lists). False when the file cannot
    // be read or is damaged (what was read before the damage stays appended).
    bool ReadWorkFile(int acquisition, std::vector<QList<EV_MEAS_RECORD>> &into) const;
    // Deletes the current decoder unless it is also the shown one; a bus's Analyse calls it
    // before it makes the next decoder, so an analysis that was never committed leaks nothing.
    void ReleasePendingDecoder();
    // Makes the current decoder of one analysis from the panel's first decode entry over the
    // change list `input`: the plug-in file `pluginFile` ("dec_spmi.so") below the work folder's
    // plugin/x64/ when it is there, else the plug-in the catalogue of the work folder names for
    // the entry's decoder.
    void SetUpPluginDecoder(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder,
                            const QString &pluginFile);
    // "<work folder>plugin/x64/<file>", the separator added to a folder without one.
    static QString DirectPluginPath(const QString &workFolder, const QString &pluginFile);
    // The plug-in file the last SetUpPluginDecoder loaded (empty when it found none).
    const QString &decoderFile() const { return m_strDecoderFile; }
    // The current decoder, or null once it is gone: the host may delete a decoder it took over
    // while the test still shows its records.
    dso::LaDecodeHandler *LiveDecoder() const;
    // Appends a limit record to the slot's list and to the list of all limits, and marks the
    // slot enabled (with its key, and its row on first enabling).
    void AddLimit(const EV_LIMIT_RECORD &limit);
    // Marks a slot enabled by one more check: its row on first enabling, one more key.
    void MarkEnabled(int group, int param);
    // A bus's limit lookup in its limit block's group `layout` (null: a group the bus lacks,
    // false): both bounds on, a bound whose off bit is set off at -1; true, with the parameter
    // marked enabled, when the block enables it.
    bool LookupGroupLimit(const serial_ev::LimitGroupLayout *layout, int group, int param, const uint8_t *limitBlock,
                          uint8_t *minEnabled, uint8_t *maxEnabled, int64_t *minimum, int64_t *maximum);
    // How many of `channels` (below 0: a line without one) share the busiest channel group of
    // `perGroup` channels; every group counts.
    static int BusiestGroup(const QList<int32_t> &channels, int perGroup);
    // The sample rate for `lines` lines in the busiest channel group: 1 GS/s for one (or none),
    // 500 MS/s for two, 250 MS/s for more.
    static int64_t RateForLines(int lines);
    // The capture set-up the buses share, on a panel reset to its defaults: `channels` on and the
    // others off; every channel at ten times the last volts-per-division step whose settings'
    // minimum and maximum divisions frame a tenth of `supplyUv` (else 1 V a division), at the
    // settings' vertical position and with flag 0x1000 of its word clear; the record length of
    // the settings' clock count and period at `rate`, the horizontal position and the time per
    // division. The record length.
    int64_t SetUpSerialCapture(CtrlPanelParam &p, const QList<int32_t> &channels, int64_t rate, int32_t supplyUv) const;
    // A decode of the change list by the plug-in `pluginFile` (the pending decoder released, the
    // new one current): its records, the first `most` of them when `most` is not negative.
    void DecodeWithPlugin(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder,
                          const QString &pluginFile, QList<int64_t> &positions, QList<uint32_t> &codes,
                          int most = -1);
    // The start of a bus's SetSettings: the settings copied (when given), the lists of keys, rows,
    // levels and limits emptied; the slots' limit lists keep theirs, whose last record counts.
    void BeginSettings(const EV_SETTINGS *settings);
    // Appends a threshold level (mV) to m_lstLevels unless it is there already.
    void AddLevel(int32_t levelMv);
    // The limit records of a bus's check table in table order: each row's group and parameter,
    // its start and end edges on the channels of `line` (by the row's line index) at the levels of
    // `level` (by its level index), the rest of its bus bytes from `prepare` (row index, bytes);
    // kept, with its limits, where the limit block of group `layoutOf(group)` enables it. Then the
    // levels they measure at, start before end, in order of first appearance.
    template <class Bytes, class Row, class Prepare>
    void BuildCheckRecords(const Row *rows, int count, const int32_t *line, const int32_t *level,
                           const serial_ev::LimitGroupLayout *(*layoutOf)(int), Prepare prepare)
    {
        for (int i = 0; i < count; ++i) {
            const Row &row = rows[i];
            EV_LIMIT_RECORD record;
            record.group = row.group;
            record.param = row.param;
            Bytes check;
            prepare(i, check);
            check.startChannel = line[row.startLine];
            check.startEdge = row.startEdge;
            check.startLevel = level[row.startLevel];
            check.endChannel = line[row.endLine];
            check.endEdge = row.endEdge;
            check.endLevel = level[row.endLevel];
            serial_ev::PutBusBytes(record.busBytes, check);
            if (!LookupGroupLimit(layoutOf(row.group), row.group, row.param, m_settings->limitBlock,
                                  &record.minEnabled, &record.maxEnabled, &record.minLimit, &record.maxLimit))
                continue;
            m_aLimits[size_t(slot(row.group, row.param))].append(record);
            m_lstLimits.append(record);
        }
        for (const EV_LIMIT_RECORD &record : m_lstLimits) {
            const Bytes check = serial_ev::BusBytesAs<Bytes>(record.busBytes);
            AddLevel(check.startLevel);
            AddLevel(check.endLevel);
        }
    }

    // How a bus's overview condenses the records of a slot (those of packet index 0 or more) into
    // its aggregates.
    struct AggregateRule
    {
        bool sampleExtremes = false; // minimum and maximum of the records' packet extremes, not of the values
        bool sumEachStep = false;    // the sum truncated at every addition, else once at the end
        bool keepAlways = false;     // the values for the spread always, else only below 17,000,000 records
    };
    // Recomputes the aggregates of (group, param) from its results; a slot without results, or
    // without counted ones, keeps what it had but its sum and count.
    void RecomputeAggregates(int group, int param, const AggregateRule &rule);
    // Fills overview row `row` with slot (group, param): the symbol and description of `spec`,
    // the last limit record's limits and the statistics as `format` shows them ("---" while
    // nothing is counted), the count, and "Pass" while the extremes lie within the limits.
    // With `meanVerdict` the mean is judged instead of the extremes; `flag`, when given, gives the
    // value of the limit and extreme cells (2 to 6) for the user role.
    void FillOverviewRow(QStandardItemModel *model, int row, int group, int param, const EV_PARAM_SPEC *spec,
                         const std::function<QString(double)> &format, const char *context, bool meanVerdict = false,
                         const std::function<int(double)> &flag = nullptr) const;

    // One packet's statistics in a detail table: the extremes truncated to 64 bits, the sum
    // truncated after every addition, the count.
    struct PacketStats
    {
        int64_t lo = kMinReset, hi = kMaxReset, sum = 0, n = 0;
    };
    // The statistics of each packet below `packets` of the current acquisition in slot
    // (group, param), in one pass over its results in list order (a voltage's packet extremes, any
    // other value itself); an extreme equal to the slot's aggregate one marks the slot's extreme
    // index with the acquisition, the packet and the record's ordinal within its packet.
    std::map<int32_t, PacketStats> CurrentPacketStats(int group, int param, int64_t packets);
    // A detail row's cells from column 3 on: the limits of `limit` ("---" for none or one
    // switched off), then the minimum, mean, maximum, count and verdict (`pass` or `fail`) of
    // packet `packet` of `stats`, whose summary joins slot `k`'s; "---" in those five without
    // records.
    void FillPacketCells(QStandardItemModel *model, int row, int group, size_t k, const EV_LIMIT_RECORD *limit,
                         const std::map<int32_t, PacketStats> &stats, int packet, const QString &pass,
                         const QString &fail);

    // --- Accessors for tests and self tests -----------------------------------------------------
    const QList<EV_MEAS_RECORD> &results(int g, int p) const { return m_aResults[size_t(slot(g, p))]; }
    const QList<EV_LIMIT_RECORD> &limits(int g, int p) const { return m_aLimits[size_t(slot(g, p))]; }
    const QList<EV_MEAS_RECORD> &detail(int g, int p) const { return m_aDetail[size_t(slot(g, p))]; }
    const QList<EV_MEAS_RECORD> &history(int g, int p) const { return m_aHistory[size_t(slot(g, p))]; }
    const QList<EV_ACQ_SUMMARY> &acqSummary(int g, int p) const { return m_aAcqSummary[size_t(slot(g, p))]; }
    bool enabled(int g, int p) const { return m_bEnabled[size_t(slot(g, p))] != 0; }
    const QList<int32_t> &levels() const { return m_lstLevels; }
    const QList<EV_LIMIT_RECORD> &limitList() const { return m_lstLimits; }
    const QList<EV_PARAM_KEY> &enabledKeys() const { return m_lstEnabledKeys; }
    const QList<EV_PARAM_KEY> &paramRows() const { return m_lstParamRows; }
    const QList<EV_PARAM_KEY> &overviewRows() const { return m_lstOverviewRows; }
    int32_t acquisitionIdx() const { return m_iAcquisitionIdx; }
    int32_t acquisitionIdxDetail() const { return m_iAcquisitionIdx_Detail; }
    const ExtremeIdx &extremeIdx(int g, int p) const { return m_iExtremeIdx[size_t(slot(g, p))]; }
    int64_t min(int g, int p) const { return m_i64Min[size_t(slot(g, p))]; }
    int64_t max(int g, int p) const { return m_i64Max[size_t(slot(g, p))]; }
    int64_t sum(int g, int p) const { return m_i64Sum[size_t(slot(g, p))]; }
    int64_t mean(int g, int p) const { return m_i64Mean[size_t(slot(g, p))]; }
    int64_t count(int g, int p) const { return m_i64Count[size_t(slot(g, p))]; }
    int64_t stdDev(int g, int p) const { return m_i64StdDev[size_t(slot(g, p))]; }
    const QList<int64_t> &values(int g, int p) const { return m_aValues[size_t(slot(g, p))]; }
    int32_t refLevelMv() const { return m_iRefLevel_mV; }
    int32_t busMode() const { return m_iBusMode; }
    bool lastFreeRun() const { return m_bLastFreeRun; }
    dso::LaDecodeHandler *shownDecoder() const { return m_pShownDecoder; }
    bool decoderHandedOut() const { return m_bDecoderHandedOut; }
    const QList<dso::LaDecodeHandler *> &reportDecoders() const { return m_lstReportDecoders; }
    const std::shared_ptr<TrigParam_Edge> &edgeTrig() const { return m_pEdgeTrig; }
    const std::shared_ptr<TrigParam_Protocol_RAW> &rawTrig() const { return m_pRawTrig; }

protected:
    // --- Hooks of the bus classes ---------------------------------------------------------------
    // The bus's evaluation of one counted acquisition: measures every enabled slot, appends the
    // records to m_aResults and ends with WriteAcquisitionWorkFile() and RotateDecoders().
    virtual bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) = 0;
    // The change list's thresholds in volts: low, middle and high, and the levels a channel
    // starts from in the high and low state. Default 30 / 50 / 70 % of m_iRefLevel_mV, states
    // the reference level and 0.
    virtual void AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                                    double *lowState) const;
    // The lines of the settings' line table the change list takes: those below this bound.
    // Default the channel count of `param`.
    virtual int AnalysisLineBound(CtrlPanelParam *param) const;
    // Deletes the shown decoder unless handed out or null, makes the current one the shown one
    // and clears the hand-over flag (a bus with a second decoder pair does the same for it).
    virtual void RotateDecoders();
    // True when the blob header holds m_iBusMode (all buses but UART and PDM).
    virtual bool BlobCarriesBusMode() const;
    // False when a blob that ends inside its work files is refused whole; by default the files it
    // no longer holds come back empty.
    virtual bool TakesCutBlob() const { return true; }
    // True when the extreme location copied by GetParamIndices counts as found. Default: the
    // acquisition number is 0 or more (SPMI wants all three).
    virtual bool ParamIndicesFound(int acquisition, int packet, int ordinal) const;
    // The class's name for the warnings ("SPI_EV", "SMBUS_EV", ...).
    virtual const char *ClassName() const = 0;
    // Called by SaveToMEVFile before it writes, and by LoadFromMEVFile after it read the tag and
    // version (before accepting them) and after the restore and its repair, for a bus's own
    // diagnostics (I2S logs what it saves and restores).
    virtual void OnBlobSaving() {}
    virtual void OnBlobHeaderRead(int32_t tag, int64_t version, qint64 blobBytes)
    {
        (void)tag;
        (void)version;
        (void)blobBytes;
    }
    virtual void OnBlobLoaded(int64_t version, int32_t storedAcquisitions, int32_t greatestInData)
    {
        (void)version;
        (void)storedAcquisitions;
        (void)greatestInData;
    }

    // Sets every per-slot aggregate of slot k to its reset value and empties its values.
    void ResetSlotAggregates(size_t k);

    // --- Members (the Part's order; per slot: G x 128 entries indexed by slot(g, p)) ------------
    // The current decoder is DecodingEV::m_pActiveDecoder (made by SetUpDecodeHandler).
    dso::LaDecodeHandler *m_pShownDecoder = nullptr;   // the last committed acquisition's
    QList<dso::LaDecodeHandler *> m_lstReportDecoders;  // what GetReportDecoders handed out last
    bool m_bDecoderHandedOut = false;                   // m_pShownDecoder is the host's
    QList<int32_t> m_lstLevels;                         // distinct threshold levels, mV
    QList<EV_LIMIT_RECORD> m_lstLimits;                 // every limit record, in creation order
    std::vector<QList<EV_LIMIT_RECORD>> m_aLimits;      // per slot; the last one applies
    std::vector<QList<EV_MEAS_RECORD>> m_aResults;      // per slot; all acquisitions since the last clear
    std::vector<QList<EV_MEAS_RECORD>> m_aDetail;       // per slot; one work file read back
    std::vector<QList<EV_MEAS_RECORD>> m_aHistory;      // per slot; all work files read back
    std::vector<QList<EV_ACQ_SUMMARY>> m_aAcqSummary;   // per slot; one per detail-model row
    std::vector<uint8_t> m_bEnabled;                    // per slot; 0/1
    QList<EV_PARAM_KEY> m_lstEnabledKeys;               // one per enabled check
    QList<EV_PARAM_KEY> m_lstParamRows;                 // each enabled slot once
    QList<EV_PARAM_KEY> m_lstOverviewRows;              // the overview model's rows
    int32_t m_iAcquisitionIdx = 0;                      // committed acquisitions
    int32_t m_iAcquisitionIdx_Detail = 0;               // detail-model builds of row 0
    std::vector<ExtremeIdx> m_iExtremeIdx;              // per slot
    std::vector<int64_t> m_i64Min, m_i64Max, m_i64Sum, m_i64Mean, m_i64Count, m_i64StdDev; // per slot
    std::vector<QList<int64_t>> m_aValues;              // per slot; truncated values
    int32_t m_iRefLevel_mV = 0;
    int32_t m_iBusMode = 0;
    bool m_bLastFreeRun = true;
    std::shared_ptr<TrigParam_Edge> m_pEdgeTrig;
    std::shared_ptr<TrigParam_Protocol_RAW> m_pRawTrig;
    QString m_strDecoderFile;                           // what SetUpPluginDecoder loaded
    QPointer<dso::LaDecodeHandler> m_pActiveAlive;      // m_pActiveDecoder, null once deleted
    QPointer<dso::LaDecodeHandler> m_pShownAlive;       // m_pShownDecoder, null once deleted

private:
    int m_iGroups;
};
