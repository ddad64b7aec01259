// The PDM electrical-validation test: a PDM audio link's bit clock CLK and data line DATA on two
// analog channels; the clock's frequency, low, high, rise and fall times, the data's driven and
// valid delays after either clock edge and both lines' levels, measured at hysteresis-qualified
// edges while the PDM decoder plug-in's first records are decoded audio samples, against the
// limits of the settings' PDM limit block.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class PDM_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;
    // The decoded records the evaluation follows: the first of a decode.
    static constexpr int kMostRecords = 100;

    PDM_EV();
    ~PDM_EV() override;

    // The levels of the supply, the latch mode and the limit records of the enabled checks with
    // the levels they measure at. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("PDM"); }
    int GetStandardType() override { return kPdm; }
    // Channels, vertical scale, the sample rate the two lines' channel groups allow, record
    // length, the CLK edge trigger and the PDM decoder entry. False (the settings refused) when
    // neither line has a channel.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the PDM decoder and keeps the positions and channel kinds of
    // its first records. Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions (10 columns), and one row of the
    // current acquisition for an overview row (9 columns). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of (group, param) from the limit block; registers the parameter (its row once,
    // one more key) when the block enables it. Groups other than 0, 1 and 2: false.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // The decoder's records as Analyse keeps them (the first 100, kinds from the codes' top four
    // bits): for tests.
    void SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes);

    // --- Accessors for tests --------------------------------------------------------------------
    const QList<int64_t> &recordPos() const { return m_lstRecordPos; }
    const QList<int> &recordKinds() const { return m_lstRecordKinds; }
    int32_t l30() const { return m_iL30; }
    int32_t l50() const { return m_iL50; }
    int32_t l70() const { return m_iL70; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }

protected:
    // Walks the two lines' samples once: hysteresis edges, level crossings, the decoded records'
    // kinds; measures every enabled limit record at the edge where it completes, writes the work
    // file and moves the decoder to the result views. False without a usable channel.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    bool BlobCarriesBusMode() const override { return false; }
    const char *ClassName() const override { return "PDM_EV"; }

private:
    int32_t m_iL30 = 0, m_iL50 = 0, m_iL70 = 0;
    QList<int64_t> m_lstRecordPos;  // per kept decoded record, sample position
    QList<int> m_lstRecordKinds;    // per kept decoded record: 1, 2 the audio channel, 0 other
    int64_t m_i64SamplePeriodPs = 1000; // of the last Analyse: the detail table's time stamps
};

// Joins the PDM test to the factory under "PDM"; the library does it when it loads.
bool RegisterPDMEV();
