// The MIPI SPMI electrical-validation test: SCLK and SDATA on two analog channels, the SCLK
// frequency, seven bus timings and the two output levels measured at threshold-qualified edges
// of every transaction the address filter lets through, against the limits of the settings'
// SPMI limit block. It decodes each acquisition with the SPMI decoder plug-in and keeps, per
// decoded record, its position, code, class and whether its transaction passes the filter.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class SPMI_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;
    // Checks per group: the SCLK frequency, seven timings, two levels.
    static constexpr int kGroupParams[kGroups] = {1, 7, 2};

    SPMI_EV();
    ~SPMI_EV() override;

    // The limit records of the enabled checks of the lines the test-signal mask names, the
    // levels they measure at and the working voltage. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("MIPI SPMI"); }
    int GetStandardType() override { return kMipiSpmi; }
    // Channels, vertical scale, sample rate, record length, the raw SPMI trigger and the
    // decoder entry. Always true.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the SPMI decoder and keeps its records; false when no decode
    // ran (the record lists then stay as they were). Progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions (10 columns), and one row per
    // transaction of the last decode that passes the address filter (10 columns). The caller
    // owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of one parameter from the limit block; registers the parameter as enabled
    // (its row and key once) when the block enables it.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // Makes the decoder of one analysis: the plug-in file "plugin/x64/dec_spmi.so" below the
    // work folder when it exists, else the plug-in the catalogue names for the entry's decoder.
    void SetUpDecoder(EvAnalysisInput *input, CtrlPanelParam *param, const QString &workFolder);
    // Marks the records of the transactions that pass the settings' address filter (all when
    // the filter is off).
    void ApplyAddressFilter();
    // The decoder's records as the analysis keeps them: for tests, the lists of one decode.
    void SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes);

    // The plug-in file the decoder set-up takes first, below the work folder.
    static QString DirectPluginPath(const QString &workFolder);

    const QList<int64_t> &recordPos() const { return m_lstRecordPos; }
    const QList<uint32_t> &recordCodes() const { return m_lstRecordCodes; }
    const QList<int32_t> &recordClass() const { return m_lstRecordClass; }
    const QList<bool> &recordInFilter() const { return m_lstRecordInFilter; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriod_ps; }
    // The three logic levels (mV) from the working voltage: 30, 50 and 70 %.
    int32_t v30() const { return m_iV30; }
    int32_t v50() const { return m_iV50; }
    int32_t v70() const { return m_iV70; }

protected:
    // Measures the limit records over the stretch of decoded traffic, appends the records,
    // writes the work file and moves the decoder to the result views. False without decoded
    // records, without a Start record or without a channel wave.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    // The change list takes the lines below the settings' line count.
    int AnalysisLineBound(CtrlPanelParam *param) const override;
    bool BlobCarriesBusMode() const override { return true; }
    bool ParamIndicesFound(int acquisition, int packet, int ordinal) const override
    {
        return acquisition >= 0 && packet >= 0 && ordinal >= 0;
    }
    const char *ClassName() const override { return "SPMI_EV"; }

private:
    void DeriveLevels(int32_t refMv);

    int64_t m_i64SamplePeriod_ps = 1000;
    QList<int64_t> m_lstRecordPos;
    QList<uint32_t> m_lstRecordCodes;
    QList<int32_t> m_lstRecordClass;
    QList<bool> m_lstRecordInFilter;
    int32_t m_iV30 = 0, m_iV50 = 0, m_iV70 = 0;
};

// Joins the MIPI SPMI test to the factory under "MIPI SPMI"; the library does it when it loads.
bool RegisterSPMIEV();
