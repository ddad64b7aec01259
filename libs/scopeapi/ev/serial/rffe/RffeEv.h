// The MIPI RFFE electrical-validation test: an RFFE bus's clock SCLK and data line SDATA on two
// analog channels; the clock's frequency, high and low times and ramps as the bus owner master
// drives it or a slave receives it, at the normal rate and at the high-speed data rate, the
// skew, propagation delays, setup and hold times of SDATA in the write and the read phases and
// both levels, measured at hysteresis-qualified edges where the context of the RFFE decoder
// plug-in's current record admits each check, against the limits of the settings' RFFE limit
// block.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class RFFE_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;
    // The decoded records the context walk follows: the first of a decode.
    static constexpr int kMostRecords = 100;

    RFFE_EV();
    ~RFFE_EV() override;

    // The frequency range, test point and read operation, the supply's levels and the limit
    // records of the enabled checks with the levels they measure at. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("MIPI RFFE"); }
    int GetStandardType() override { return kMipiRffe; }
    // Channels, vertical scale, the sample rate the two lines' channel groups allow, record
    // length, the raw RFFE trigger (an SCLK edge trigger when a line lies beyond the first channel
    // group) and the RFFE decoder entry. False (the settings refused) when neither line has a
    // channel.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the RFFE decoder and gives its first records their contexts.
    // Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions (10 columns), and one row per decoded
    // frame of the current acquisition for an overview row (10 columns). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of (group, param) from the limit block; registers the parameter (its row once,
    // one more key) when the block enables it. Groups other than 0, 1 and 2: false.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // The first 100 of a decoder's records with the context each one sets, as Analyse keeps them:
    // for tests.
    void SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes);

    // --- Accessors for tests --------------------------------------------------------------------
    const QList<int64_t> &recordPos() const { return m_lstRecordPos; }
    const QList<uint32_t> &recordCodes() const { return m_lstRecordCodes; }
    const QList<uint32_t> &recordContext() const { return m_lstRecordContext; }
    bool busOwner() const { return m_bBusOwnerTestPoint; }
    bool syncRead() const { return m_bSyncRead; }
    int32_t v30() const { return m_iV30; }
    int32_t v50() const { return m_iV50; }
    int32_t v70() const { return m_iV70; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }

protected:
    // Walks the two lines' samples once: hysteresis edges, level crossings, the records' contexts
    // and frames; measures every limit record the current context admits at the edge that ends
    // it, writes the work file and moves the decoder to the result views. False without a usable
    // channel.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    bool BlobCarriesBusMode() const override { return true; }
    const char *ClassName() const override { return "RFFE_EV"; }

private:
    bool m_bBusOwnerTestPoint = false;
    bool m_bSyncRead = false;
    int32_t m_iV30 = 0, m_iV50 = 0, m_iV70 = 0;
    QList<int64_t> m_lstRecordPos;
    QList<uint32_t> m_lstRecordCodes;
    QList<uint32_t> m_lstRecordContext;
    int64_t m_i64SamplePeriodPs = 1000; // of the last Analyse: the detail table's time stamps
};

// Joins the RFFE test to the factory under "MIPI RFFE"; the library does it when it loads.
bool RegisterRFFEEV();
