// The SPI electrical-validation test: SCLK, chip select, SDI (SDA on 3-wire buses) and SDO on
// analog channels; the SCLK frequency, the setup, hold and output-delay times of the data lines,
// the clock's high, low, rise and fall times and duty cycle, the chip-select timings and the
// lines' low and high levels, measured at interpolated level crossings of edge-detected
// transitions and numbered by the chip select's transfers, against the limits of the settings'
// SPI limit block. It decodes each acquisition with the SPI decoder plug-in, whose transfer words
// the detail table shows.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class SPI_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;

    SPI_EV();
    ~SPI_EV() override;

    // The levels of the supply and the two percentage pairs, the channel map of the bus mode and
    // the limit records of the enabled checks with the levels they measure at. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("SPI"); }
    int GetStandardType() override { return kSpi; }
    // Channels, vertical scale, the sample rate the lines per channel group allow, record length,
    // the raw SPI trigger (chip select and SCLK in the first channel group) or the chip-select
    // edge trigger, and the SPI decoder entry. Always true.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the SPI decoder and keeps its record groups (code and two data
    // words). Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions, and one row per transfer of the last
    // decode for an overview row (10 columns each). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of (group, param) from the limit block; registers the parameter (its row once,
    // one more key) when the block enables it. Groups other than 0, 1 and 2: false.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // The decoder's records grouped as Analyse groups them (a code 1 takes the two words after
    // it), the last position replaced by the record length: for tests.
    void SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes);

    // --- Accessors for tests --------------------------------------------------------------------
    int32_t edgeLowMv() const { return m_iEdgeLow_mV; }
    int32_t edgeHighMv() const { return m_iEdgeHigh_mV; }
    int32_t timingLowMv() const { return m_iTimingLow_mV; }
    int32_t timingHighMv() const { return m_iTimingHigh_mV; }
    int32_t clkCh() const { return m_iClkCh; }
    int32_t csCh() const { return m_iCsCh; }
    int32_t sdiCh() const { return m_iSdiCh; }
    int32_t sdoCh() const { return m_iSdoCh; }
    int32_t recordLength() const { return m_iRecordLength; }
    const QList<int64_t> &recordPos() const { return m_lstRecordPos; }
    const QList<int> &recordCodes() const { return m_lstRecordCodes; }
    const QList<int> &recordWord1() const { return m_lstRecordWord1; }
    const QList<int> &recordWord2() const { return m_lstRecordWord2; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }

protected:
    // Walks the lines' samples once: edge detection, level crossings, the chip select's transfers;
    // measures every enabled limit record at the edge where it completes, writes the work file and
    // moves the decoder to the result views. False (nothing measured or written) without a wave.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    bool BlobCarriesBusMode() const override { return true; }
    const char *ClassName() const override { return "SPI_EV"; }

private:
    int32_t m_iEdgeLow_mV = 0, m_iEdgeHigh_mV = 0;     // edge detection, rise and fall levels
    int32_t m_iTimingLow_mV = 0, m_iTimingHigh_mV = 0; // timing levels
    int32_t m_iClkCh = -1, m_iCsCh = -1, m_iSdiCh = -1, m_iSdoCh = -1;
    int32_t m_iRecordLength = 0;
    QList<int64_t> m_lstRecordPos; // per record group; the last one the record length
    QList<int> m_lstRecordCodes, m_lstRecordWord1, m_lstRecordWord2;
    int64_t m_i64SamplePeriodPs = 1000; // of the last Analyse: the detail table's time stamps
};

// Joins the SPI test to the factory under "SPI"; the library does it when it loads.
bool RegisterSPIEV();
