// The MIPI I3C electrical-validation test and, as the same class with its few differences, the
// JEDEC I3C (DDR5) test. SCL and SDA on two analog channels; 3 frequency, 52 time and 2 voltage
// parameters measured by one table of definitions (I3cEvTable.h) against the limits of the
// settings' I3C limit block. Each acquisition is reduced to a 16-bit change list, decoded twice
// by the I3C decoder plug-in ("I3C": packet fields and mode changes; "I3C_State": bus words
// with their drive and mode), and walked sample by sample, every selected definition offered
// the walk's state at every sample. The grid of results, the work files, the counts and the
// result blob are the serial-bus frame's (3 groups: frequency, time, voltage).
//
// DDR5I3C_EV differs in: its name and type; default limits written into its settings copy
// unless the settings say the limits were customised; the rule of the derived
// t_HD_PP_Controller minimum; no SDA rise detection and no drive pass (each word keeps the
// state decoder's drive); the overview counts records made before the first START and widens
// its stored extremes.
#pragma once

#include "libs/scopeapi/ev/i3c/I3cEvRecords.h"
#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class CtrlPanelParam;
struct WFM_LIST;
struct _BUS_DECODE_CFG;

class I3C_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;
    static constexpr int32_t kProtocolTrigId = 4106; // the I3C protocol trigger
    static constexpr int kTriggerBlockSize = 307;
    // The overview keeps the values of a parameter for its deviation only below this count.
    static constexpr int kKeepValuesBelow = 17000000;

    I3C_EV();
    ~I3C_EV() override;

    // The settings copy, the lines and levels, and the definitions of the enabled parameters
    // with their limits (the per-parameter lists only grow until ClearResult). Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override;
    int GetStandardType() override;
    // Channels, volt/div, time base, the edge or I3C protocol trigger and the two decoder
    // entries ("I3C", "I3C_State"). Always true.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // The 16-bit change list of the bus; null when the SCL source is not a channel of `param`.
    // MIPI I3C also measures the SDA rises here.
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param) override;
    // Decodes the change list twice and builds the packet and word lists. Always true; the
    // progress and the stop flag are not read (a stop takes effect when the commit is skipped).
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per tested parameter with its aggregates recomputed (10 columns), and one row per
    // START or RESTART of the latest packet decode for an overview row (13 columns). The caller
    // owns them; a row the latest overview does not have gives a model of 0 rows.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;
    // Empties the results, the selection lists and the work folder; definitions and levels stay.
    void ClearResult() override;
    // The aggregates, packet statistics and overview rows back to their start values.
    void ResetDerivedAggregates() override;
    // Removes the acquisitions above `visibleCount` from the records and the extreme positions.
    void TrimToAcqCount(int visibleCount) override;
    // A row's histogram over all stored acquisitions, each record taken once (from the file of
    // its own acquisition), with the maximum, minimum and the two limits.
    bool ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values,
                                QList<bool> *flags) override;
    // Both committed decoders, the packet decoder first; the test no longer deletes them.
    QList<dso::LaDecodeHandler *> GetReportDecoders() override;
    QList<dso::LaDecodeHandler *> ShownDecoders() const override;

    // --- Steps of the operations, for the tests -------------------------------------------------
    // The limits of one parameter from a limit block into a definition's fields; true (and the
    // parameter registered as tested) when the block enables it.
    bool ApplyParamLimits(int cls, int param, const uint8_t *limitBlock, uint8_t &minOn, uint8_t &maxOn,
                          int64_t &minimum, int64_t &maximum);
    // The JEDEC I3C (DDR5) default limits written into a limit block (nothing for null).
    static void ApplyDdr5DefaultLimits(uint8_t *limitBlock);
    // The 307-byte I3C trigger program of a trigger block (address or common command code).
    static QByteArray BuildTriggerProgram(const uint8_t *triggerBlock);
    // The decoder entry of the packet decoder (state false) or the state decoder (true).
    static _BUS_DECODE_CFG DecoderEntry(bool state, const uint8_t *generalBlock, int32_t scl, int32_t sda,
                                        int32_t triggerLevelUv);
    // Makes the two decoders of one analysis from the first two decoder entries of `param`.
    void SetupDecoders(WFM_LIST *input, CtrlPanelParam *param, const QString &workFolder);
    // The packet and word lists from the two decoders' records (the last record of each is not
    // used). MIPI I3C also stamps the packet drive into the words and into `stateCodes`.
    void BuildPacketAndWordLists(const int64_t *packetPos, const uint32_t *packetCodes, int64_t packetRecords,
                                 const int64_t *wordPos, uint32_t *stateCodes, int64_t wordRecords);
    // The SDA rises the drive pass reads, as a PrepareAnalysis leaves them (for replays and tests).
    void SetSdaRises(const QList<EV_SDA_RISE> &rises) { m_lstSdaRises = rises; }

    // --- Accessors -------------------------------------------------------------------------------
    bool isDdr5() const { return m_bDdr5; }
    int32_t vddMv() const { return m_iRefLevel_mV; }
    int32_t speedMode() const { return m_iBusMode; }
    bool mixedBus() const { return m_bMixedBus; }
    bool decodeOpt2() const { return m_bDecodeOpt2; }
    bool decodeOpt5() const { return m_bDecodeOpt5; }
    QList<EV_MEAS_DEF> measDefs() const;
    QList<EV_MEAS_DEF> paramDefs(int cls, int param) const;
    const QList<int64_t> &packetStart() const { return m_lstPacketStart; }
    const QList<int32_t> &packetCode() const { return m_lstPacketCode; }
    const QList<uint8_t> &packetValue() const { return m_lstPacketValue; }
    const QList<bool> &packetLegacy() const { return m_lstPacketLegacy; }
    const QList<int32_t> &packetMode() const { return m_lstPacketMode; }
    const QList<int32_t> &packetDrive() const { return m_lstPacketDrive; }
    const QList<int64_t> &wordStart() const { return m_lstWordStart; }
    const QList<uint32_t> &words() const { return m_lstWord; }
    const QList<EV_SDA_RISE> &sdaRises() const { return m_lstSdaRises; }
    dso::LaDecodeHandler *packetDecoder() const { return m_pActiveDecoder; }
    dso::LaDecodeHandler *stateDecoder() const { return m_pStateDecoder; }
    dso::LaDecodeHandler *committedPacketDecoder() const { return m_pShownDecoder; }
    dso::LaDecodeHandler *committedStateDecoder() const { return m_pCommittedStateDecoder; }

protected:
    explicit I3C_EV(bool ddr5);
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    void AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                            double *lowState) const override;
    void RotateDecoders() override;
    // A blob is taken whole or not at all: one that ends early names work files it lacks.
    bool TakesCutBlob() const override { return false; }
    const char *ClassName() const override;

private:
    void ReleasePendingDecoders();
    void MeasureSdaRises(WAVE_DATA *wave, CtrlPanelParam *param);
    void DrivePass();

    bool m_bDdr5 = false;
    dso::LaDecodeHandler *m_pStateDecoder = nullptr;          // the latest analysis's
    dso::LaDecodeHandler *m_pCommittedStateDecoder = nullptr; // the last committed acquisition's
    bool m_bStateDecoderNotOwned = false;                     // handed out with GetReportDecoders
    QList<int64_t> m_lstPacketStart;   // sample of each packet
    QList<int32_t> m_lstPacketCode;    // packet state in bits 0-7
    QList<uint8_t> m_lstPacketValue;   // the record's value byte
    QList<bool> m_lstPacketLegacy;     // part of a transfer with an I2C device (MIPI I3C)
    QList<int32_t> m_lstPacketMode;    // the decoder's mode in force (MIPI I3C)
    QList<int32_t> m_lstPacketDrive;   // 0 none, 1 open drain, 2 push-pull (MIPI I3C)
    QList<int64_t> m_lstWordStart;     // sample of each bus word
    QList<uint32_t> m_lstWord;         // word flags (bits 20-31) and low field
    QList<EV_SDA_RISE> m_lstSdaRises;  // the latest acquisition's (MIPI I3C)
    bool m_bMixedBus = false;          // I2C devices share the bus
    bool m_bDecodeOpt2 = false;        // the words start in the I2C-transfer mode
    bool m_bDecodeOpt5 = false;        // the words start in the HDR-DDR mode
};

class DDR5I3C_EV final : public I3C_EV
{
public:
    DDR5I3C_EV() : I3C_EV(true) {}
};

// Join the two tests to the factory ("MIPI I3C", "JEDEC I3C (DDR5)"); the library does it when
// it loads.
bool RegisterI3CEV();
bool RegisterDDR5I3CEV();
