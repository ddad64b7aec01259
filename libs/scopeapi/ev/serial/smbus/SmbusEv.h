// The SMBus electrical-validation test: SCL and SDA on two analog channels, the bus timings,
// frequency and levels measured at interpolated level crossings against the limits of the
// settings' SMBus limit block. Two decoders run on every analysed acquisition: the SMBus decoder
// for the host's display and the I2C decoder, whose records give the bus state the evaluation
// follows.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"
#include "libs/scopeapi/ev/serial/smbus/SmbusEvConfig.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>

struct WFM_LIST;
namespace dso {
class LaDecodeHandler;
}

class SMBUS_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;

    SMBUS_EV();
    ~SMBUS_EV() override;

    // Repairs the bus block's speed mode and class in the settings copy, fills the mode's
    // default limits when the limit block asks for them, and builds the limit records and
    // levels. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("SMBus"); }
    int GetStandardType() override { return kSmBus; }
    // Channels, vertical scale, time base, the raw SMBus trigger (both lines in the first channel
    // group) or the SCL edge trigger, and the "SMBus" and "I2C" decoder entries. Always true.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Runs both decoders over the change list and turns the I2C decoder's records into the bus
    // states the evaluation follows. Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter (10 columns); one row per START or repeated START of the
    // shown I2C decode for an overview row (12 columns). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;
    // The report names of both shown decoders, SMBus first.
    QStringList GetReportList() override;
    // Both shown decoders, SMBus first, handed over to the caller.
    QList<dso::LaDecodeHandler *> GetReportDecoders() override;

    // The limits of (group, param) from `block`: the enables and values (written even for a
    // disabled parameter), and true when it is enabled, which also lists its key and row.
    // Parameters no evaluation measures: false at once, nothing written.
    bool LookupLimit(int group, int param, const uint8_t *block, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // Creates the two decoders of one analysis from the panel's first two decode entries.
    void SetUpDecoders(WFM_LIST *waves, CtrlPanelParam *param, const QString &folder);
    // The bus states of `count` I2C decoder records.
    void BuildBusStates(const uint32_t *codes, const int64_t *positions, uint32_t count);

    // --- Accessors for tests and self tests -----------------------------------------------------
    const QList<int64_t> &busRecordPos() const { return m_lstBusRecordPos; }
    const QList<int32_t> &busStates() const { return m_lstBusStates; }
    int32_t specClass() const { return m_iSpecClass; }
    int32_t vilMaxMv() const { return m_iVilMax_mV; }
    int32_t vihMinMv() const { return m_iVihMin_mV; }
    int32_t edgeLowMv() const { return m_iEdgeLow_mV; }
    int32_t edgeHighMv() const { return m_iEdgeHigh_mV; }
    int32_t timingLowMv() const { return m_iTimingLow_mV; }
    int32_t timingHighMv() const { return m_iTimingHigh_mV; }
    dso::LaDecodeHandler *i2cDecoder() const { return m_pI2CDecoder; }
    dso::LaDecodeHandler *shownI2cDecoder() const { return m_pShownI2CDecoder; }
    bool i2cDecoderHandedOut() const { return m_bI2CDecoderHandedOut; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }
    // A slot's limit records read as the measurement definitions they are (same layout).
    QList<EV_MEASURE_DEF> measureDefs(int group, int param) const;
    QList<EV_MEASURE_DEF> measureDefList() const;
    // A slot's results read as the packet results they are (same layout).
    QList<EV_PACKET_RESULT> packetResults(int group, int param) const;
    static EV_MEASURE_DEF AsMeasureDef(const EV_LIMIT_RECORD &record);
    static EV_LIMIT_RECORD AsLimitRecord(const EV_MEASURE_DEF &def);

protected:
    // Walks the SCL and SDA samples once, following the bus states, and measures every limit
    // record at the edges where it applies; then the work file and the decoder rotation. False
    // (nothing measured or written) when the first listed line has no wave.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    // The change list's thresholds: VIL,max and VIH,min, middle their mean; high state the supply.
    void AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                            double *lowState) const override;
    // Both decoder pairs.
    void RotateDecoders() override;
    bool BlobCarriesBusMode() const override { return true; }
    const char *ClassName() const override { return "SMBUS_EV"; }

private:
    int32_t m_iSpecClass = 0;
    int32_t m_iVilMax_mV = 0;
    int32_t m_iVihMin_mV = 0;
    int32_t m_iEdgeLow_mV = 0;
    int32_t m_iEdgeHigh_mV = 0;
    int32_t m_iTimingLow_mV = 0;  // Lo of the limit records' points
    int32_t m_iTimingHigh_mV = 0; // Hi
    dso::LaDecodeHandler *m_pI2CDecoder = nullptr;      // the current analysis's second decoder
    // The same, null once deleted: the host may delete it after taking it over, and the detail
    // table reads its records.
    QPointer<dso::LaDecodeHandler> m_pI2CDecoderAlive;
    QPointer<dso::LaDecodeHandler> m_pShownDecoderAlive, m_pShownI2CDecoderAlive; // for the report names
    dso::LaDecodeHandler *m_pShownI2CDecoder = nullptr; // the last committed acquisition's
    bool m_bI2CDecoderHandedOut = false;
    QList<int64_t> m_lstBusRecordPos; // per I2C decoder record, sample positions
    QList<int32_t> m_lstBusStates;    // per I2C decoder record, SMBusBusState
    int64_t m_i64SamplePeriodPs = 1000; // of the last evaluation: the detail table's time stamps
};

// Joins the SMBus test to the factory under "SMBus"; the library does it when it loads.
bool RegisterSMBusEV();
