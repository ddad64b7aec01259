// The I2C electrical-validation test: SCL and SDA on two analog channels, bus timings and
// levels measured packet by packet against the limits of the settings' "I2CV" limit block.
// This file holds its configuration: the measurement definitions derived from the settings, the
// capture set-up (raw I2C protocol trigger or SCL edge trigger, decoder entry) and the digital
// change list the I2C decoder reads.
#pragma once

#include "libs/scopeapi/ev/DecodingEV.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <array>
#include <cstdint>
#include <memory>

class TrigParam_Edge;
class TrigParam_Protocol_RAW;
struct EdgeList;

// How one parameter is measured in one packet state. Saved raw in the result blob, so the
// layout is a file format (little-endian, 112 bytes).
struct EV_MEASURE_DEF
{
    int32_t group = 0;            // 0 frequency, 1 time, 2 voltage
    int32_t index = 0;            // inside the group
    int32_t stateCount = 1;       // 1, or 3 for t_BUF
    int32_t states[3] = {};       // required packet states, oldest first
    uint8_t zero24[20] = {};
    int32_t minTransitions = 0;   // 0, 1 or 14
    int32_t firstTransition = 0;  // 0, 2 or 3
    int32_t nominalTransitions = 0; // stored only
    uint8_t zero56[8] = {};
    int32_t edgeAChannel = 0;
    int32_t edgeADir = 0;         // 0 falling, 1 rising
    int32_t edgeAThreshold = 0;   // mV
    int32_t edgeBChannel = 0;
    int32_t edgeBDir = 0;
    int32_t edgeBThreshold = 0;   // mV
    uint8_t minEnabled = 0;
    uint8_t maxEnabled = 0;
    uint8_t zero90[6] = {};
    int64_t minLimit = -1;        // -1 when disabled
    int64_t maxLimit = -1;
};
static_assert(sizeof(EV_MEASURE_DEF) == 112);
static_assert(offsetof(EV_MEASURE_DEF, minTransitions) == 44 && offsetof(EV_MEASURE_DEF, edgeAChannel) == 64);
static_assert(offsetof(EV_MEASURE_DEF, minEnabled) == 88 && offsetof(EV_MEASURE_DEF, minLimit) == 96);

// The packet states the decoder's EVP words carry (the states of the definitions).
enum EvpI2cState : int32_t {
    EVP_I2C_IDLE = 0,
    EVP_I2C_START,
    EVP_I2C_RESTART,
    EVP_I2C_ADDRESS,
    EVP_I2C_RDWR,
    EVP_I2C_ACK,
    EVP_I2C_DATA,
    EVP_I2C_UNKNOWN,
    EVP_I2C_STOP,
    EVP_I2C_TOTAL,
};

// One measurement of one parameter in one packet. Written raw into the per-acquisition result
// files, so the layout is a file format (little-endian, 104 bytes).
struct EV_PACKET_RESULT
{
    double timeRef = 0.0;         // ps of edge A; frequency and peak records: a sample position
    double value = 0.0;           // Hz, ps or µV (levels: the mean)
    int64_t acquisition = 0;      // 1 for the first evaluated acquisition
    int32_t packet = 0;           // inside the acquisition, from 0
    int32_t channelA = 0;
    int32_t channelB = 0;
    uint8_t zero36[4] = {};
    double positionA = 0.0;       // samples, fractional
    double positionB = 0.0;
    double thresholdA = 0.0;      // µV (peak records: the value)
    double thresholdB = 0.0;
    double phaseMin = 0.0;        // levels and margins
    double phaseMean = 0.0;
    double phaseMax = 0.0;
    uint8_t pass = 0;
    uint8_t zero97[7] = {};
};
static_assert(sizeof(EV_PACKET_RESULT) == 104);
static_assert(offsetof(EV_PACKET_RESULT, positionA) == 40 && offsetof(EV_PACKET_RESULT, pass) == 96);

class I2C_EV : public DecodingEV
{
public:
    static constexpr int kGroups = 4;
    static constexpr int kPerGroup = 128;
    static constexpr int kTriggerBlockSize = 307;
    static constexpr int32_t kProtocolTrigId = 4104;

    I2C_EV();
    ~I2C_EV() override;

    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("I2C"); }
    int GetStandardType() override { return kI2C; }
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Null (and one "[EV]" log line) when a line source lies above 15: the change list's records
    // hold 16 channel bits.
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param) override;

    // Decodes the change list and turns the decoder's packet words into the per-word lists.
    // Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // The per-word lists of `count` packet words starting at the given samples.
    void BuildWordLists(const uint32_t *words, const int64_t *positions, uint32_t count);

    // A free run keeps the decoder for display only; otherwise the acquisition is counted and
    // evaluated: one walk over the samples measures every enabled parameter in every packet,
    // appends the records and writes the acquisition's result file.
    bool CommitAcquisition(WAVE_DATA *wave, CtrlPanelParam *param, bool freeRun) override;
    void SnapshotResults() override;
    void RestoreSnapshot() override;
    void SetAcquisitionIdx(int index) override { m_iAcquisitionIdx = index; }
    // True when some interval [starts[i], ends[i]] widened by 1.5 samples meets the span a..b.
    static bool OverlapsInterval(const QList<double> &starts, const QList<double> &ends, double a, double b);
    // The result file of an acquisition in the work folder, and its contents now: the 4 x 128
    // list sizes, then every record with its length, big-endian framing.
    QString AcquisitionFilePath(int acquisition) const;
    QByteArray SerializeResultLists() const;

    // The highest acquisition number of the records (at least the acquisitions counted), and
    // the number of acquisitions with a failed packet record.
    int GetTestCount() override;
    int GetTestFailCount() override;
    // One row per enabled parameter (10 columns) with its statistics recomputed; one row per
    // packet of the current acquisition for a shown row (12 columns). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int shownRow) override;
    // The records of a row's parameter in acquisition `acquisition`, read back from its result
    // file, of one packet (-1: all).
    bool GetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out) override;
    // Where a row's maximum (which 0) or minimum (1) was found, as the detail table noted it.
    bool GetParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence) override;
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    // The result blob of the whole run (tag 00 49 32 43, version 20260519) and its reading back:
    // a blob of another standard or version, or a damaged one, is refused and changes nothing.
    QByteArray SaveToMEVFile() override;
    bool LoadFromMEVFile(const QByteArray &blob) override;
    // Empties the result lists and the work folder and starts the acquisition count again.
    void ClearResult() override;
    void ResetDerivedAggregates() override;
    void TrimToAcqCount(int visibleCount) override;
    // A row's histogram over `binCount` bins of its parameter's range, every acquisition's
    // records counted once, with the maximum, minimum and the two limits and their availability.
    bool ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values,
                                QList<bool> *flags) override;

    static constexpr int32_t kResultTag = 0x00493243;
    static constexpr int64_t kResultVersion = 20260519;
    // The longest run the stop condition allows (acquisitions).
    static constexpr int64_t kMostAcquisitionsOfARun = 10000000;
    struct PacketStat
    {
        int64_t minimum = 0, mean = 0, maximum = 0;
    };
    static_assert(sizeof(PacketStat) == 24);
    // The slot of parameter (group, index) in the per-parameter tables; kSlotCount outside the
    // grid, so that a key from a blob never reaches another parameter's slot.
    static constexpr size_t kSlotCount = size_t(kGroups) * kPerGroup;
    static size_t SlotOf(int64_t group, int64_t index)
    {
        return group >= 0 && group < kGroups && index >= 0 && index < kPerGroup ? size_t(group * kPerGroup + index)
                                                                                : kSlotCount;
    }
    int64_t statMinimum(int group, int index) const { return OnSlot(m_statMin, group, index, int64_t(0)); }
    int64_t statMaximum(int group, int index) const { return OnSlot(m_statMax, group, index, int64_t(0)); }
    int64_t statCount(int group, int index) const { return OnSlot(m_statCount, group, index, int64_t(0)); }
    uint64_t resultVersion() const { return m_resultVersion; }
    int groupCount() const { return m_groupCount; }
    const QList<QPair<int32_t, int32_t>> &shownRows() const { return m_shownRows; }

    // The raw trigger program from the first 25 bytes of an I2C trigger block.
    static QByteArray BuildTriggerBlock(const uint8_t *trigger);

    using Key = QPair<int32_t, int32_t>;
    const QList<EV_MEASURE_DEF> &measureDefs() const { return m_measureDefs; }
    const QList<EV_MEASURE_DEF> &paramDefs(int group, int index) const
    {
        static const QList<EV_MEASURE_DEF> none;
        return SlotOf(group, index) < kSlotCount ? m_paramDefs[SlotOf(group, index)] : none;
    }
    const QList<int32_t> &thresholdLevels() const { return m_thresholdLevels; }
    const QList<Key> &enabledKeys() const { return m_enabledKeys; }
    const QList<Key> &paramRows() const { return m_paramRows; }
    bool paramEnabled(int group, int index) const { return OnSlot(m_paramEnabled, group, index, uint8_t(0)) != 0; }
    int32_t workingVoltageMv() const { return m_workingVoltageMv; }
    int32_t speedMode() const { return m_speedMode; }
    int64_t samplePeriodPs() const { return m_samplePeriodPs; }
    const QList<int64_t> &evpPositions() const { return m_evpPositions; }
    const QList<int32_t> &evpStates() const { return m_evpStates; }
    const QList<int32_t> &evpTargetDriven() const { return m_evpTargetDriven; }
    const QList<int32_t> &evpAddressMatch() const { return m_evpAddressMatch; }
    const QList<int32_t> &evpSelected() const { return m_evpSelected; }
    // Outside the grid: an empty list of no parameter.
    QList<EV_PACKET_RESULT> &resultList(int group, int index)
    {
        m_offGrid.clear();
        return SlotOf(group, index) < kSlotCount ? m_resultLists[SlotOf(group, index)] : m_offGrid;
    }
    int32_t acquisitionIdx() const { return m_iAcquisitionIdx; }
    bool freeRunCommit() const { return m_freeRunCommit; }
    dso::LaDecodeHandler *keptDecoder() const { return m_pKeptDecoder; }
    const std::shared_ptr<TrigParam_Edge> &edgeTrigger() const { return m_edgeTrigger; }
    const std::shared_ptr<TrigParam_Protocol_RAW> &protocolTrigger() const { return m_protocolTrigger; }

private:
    template <typename T, typename V>
    static V OnSlot(const std::array<T, kSlotCount> &table, int group, int index, V none)
    {
        const size_t k = SlotOf(group, index);
        return k < kSlotCount ? V(table[k]) : none;
    }
    bool LookUpLimits(int group, int index, EV_MEASURE_DEF &def);
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param);
    bool WriteAcquisitionFile();
    void RecomputeStatistics(size_t slot);
    // The records of one result file into `lists` (the first G groups); false when unreadable.
    bool ReadResultFile(int acquisition, std::array<QList<EV_PACKET_RESULT>, 512> &lists) const;
    QString LimitText(size_t slot, bool maximum) const;

    QList<EV_MEASURE_DEF> m_measureDefs;
    std::array<QList<EV_MEASURE_DEF>, kGroups * kPerGroup> m_paramDefs;
    QList<int32_t> m_thresholdLevels;
    QList<Key> m_enabledKeys;
    QList<Key> m_paramRows;
    std::array<uint8_t, kGroups * kPerGroup> m_paramEnabled{};
    int32_t m_workingVoltageMv = 0;
    int32_t m_l30 = 0;
    int32_t m_l70 = 0;
    int32_t m_speedMode = 0;
    uint8_t m_rwFilter = 0;
    uint8_t m_masterCodeValue = 0;
    uint8_t m_masterCodeMask = 0;
    uint8_t m_testScope = 0;
    uint8_t m_targetAddress = 0;
    int64_t m_samplePeriodPs = 1000;
    QList<int64_t> m_evpPositions;
    QList<int32_t> m_evpStates;
    QList<int32_t> m_evpTargetDriven;
    QList<int32_t> m_evpAddressMatch; // only in test scope 3
    QList<int32_t> m_evpSelected;
    std::array<QList<EV_PACKET_RESULT>, kGroups * kPerGroup> m_resultLists;
    QList<EV_PACKET_RESULT> m_offGrid;  // resultList's answer outside the grid
    std::array<int, kGroups * kPerGroup> m_snapshotSizes{};
    bool m_snapshotTaken = false;
    bool m_freeRunCommit = true;
    int32_t m_iAcquisitionIdx = 0;
    std::array<QList<EV_PACKET_RESULT>, kGroups * kPerGroup> m_detailRecords;
    std::array<QList<EV_PACKET_RESULT>, kGroups * kPerGroup> m_histogramRecords;
    std::array<QList<PacketStat>, kGroups * kPerGroup> m_packetStats;
    std::array<std::array<int32_t, 6>, kGroups * kPerGroup> m_extremeLocations; // acq j0, j1, packet j0, j1, occ j0, j1
    std::array<int64_t, kGroups * kPerGroup> m_statMin, m_statMax, m_statSum, m_statMean, m_statCount, m_statDev;
    std::array<QList<int64_t>, kGroups * kPerGroup> m_statValues;
    QList<Key> m_shownRows;
    int32_t m_detailViewCount = 0;
    uint64_t m_resultVersion = 20260519;
    int32_t m_groupCount = kGroups;
    dso::LaDecodeHandler *m_pKeptDecoder = nullptr; // the result views' decoder
    std::shared_ptr<TrigParam_Edge> m_edgeTrigger;
    std::shared_ptr<TrigParam_Protocol_RAW> m_protocolTrigger;
};

// Joins the I2C test to the factory under "I2C"; the library does it when it loads.
bool RegisterI2CEV();
