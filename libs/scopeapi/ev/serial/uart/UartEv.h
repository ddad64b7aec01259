// The UART (RS-232) electrical-validation test: one analog line whose frames the UART decoder
// plug-in finds (start bit, data, parity, stop bits); per frame the bit-rate deviation from the
// nominal rate, the actual bit rate and bit time, and per bit the rise, fall, high and low times
// and the low, high and peak levels, measured at Schmitt-trigger flips of the line against the
// limits of the settings' UART limit block.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class UART_EV : public SerialBusEV
{
public:
    // Groups 0 bit rate, 1 times, 2 voltages, 3 unused, 4 the rate deviation.
    static constexpr int kGroups = 5;
    // What a decoded record is.
    enum UartBusState : int32_t { kIdle = 0, kStart = 1, kData = 2, kParity = 3, kStop = 4, kOther = 5 };

    UART_EV();
    ~UART_EV() override;

    // Converts an untagged limit block, reads the frame format and levels, and builds the limit
    // records of the enabled checks and the levels they measure at. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("UART(RS232)"); }
    int GetStandardType() override { return kUart; }
    // Line 0's channel, the vertical scale of the two levels, the time base of the capture count,
    // the edge trigger at the middle level and the UART decoder entry. Always true.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the UART decoder and keeps each record's position and state.
    // Always true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions, and one row per start bit of the last
    // decode for an overview row (10 columns each). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of (group, param) from the limit block; registers the parameter (its row once,
    // one more key) when the block enables it. Groups other than 0, 1, 2 and 4: false.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // Converts the older untagged layout of the 4,096-byte limit block in place; false when the
    // block is missing or already tagged "UART".
    static bool UpgradeLimitBlock(uint8_t *block);
    // FormatEVValue's text, bit rates (group 0) in bps units.
    static QString FormatValue(int group, double value);
    // The state of a decoder record code (its top byte).
    static UartBusState StateOfCode(uint32_t code);
    // The decoder's records as Analyse keeps them: for tests.
    void SetRecords(const QList<int64_t> &positions, const QList<int32_t> &states);

    // --- Accessors for tests --------------------------------------------------------------------
    const QList<int64_t> &recordPos() const { return m_lstRecordPos; }
    const QList<int32_t> &recordState() const { return m_lstRecordState; }
    int64_t baudRate() const { return m_i64BaudRate; }
    uint8_t frameBits() const { return m_u8FrameBits; }
    bool invertBits() const { return m_bInvertBits; }
    bool bitOrder() const { return m_bBitOrder; }
    int32_t highMv() const { return m_iHigh_mV; }
    int32_t lowMv() const { return m_iLow_mV; }
    int32_t level10() const { return m_iLevel10_mV; }
    int32_t level30() const { return m_iLevel30_mV; }
    int32_t level50() const { return m_iLevel50_mV; }
    int32_t level70() const { return m_iLevel70_mV; }
    int32_t level90() const { return m_iLevel90_mV; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }

protected:
    // Walks the line's samples once: Schmitt flips, level crossings, the decoded frames; measures
    // every enabled limit record where it applies, writes the work file and the timing trace and
    // moves the decoder to the result views. False (nothing measured or written) without a wave
    // for the measured channel.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    // The change list's thresholds: the 10, 50 and 90 % levels; the states the outer two.
    void AnalysisThresholds(double *low, double *middle, double *high, double *highState,
                            double *lowState) const override;
    bool BlobCarriesBusMode() const override { return false; }
    const char *ClassName() const override { return "UART_EV"; }

private:
    // Appends the time the evaluation took to the timing trace, when its file is there.
    void AppendTimingTrace(qint64 elapsedNs) const;

    QList<int64_t> m_lstRecordPos;   // per decoded record, sample position
    QList<int32_t> m_lstRecordState; // per decoded record, UartBusState
    int64_t m_i64BaudRate = 0;       // nominal, bit/s
    uint8_t m_u8FrameBits = 0;       // data bits (+1 with odd or even parity), end of start to stop
    uint8_t m_u8DataBitsCode = 0, m_u8Parity = 0, m_u8StopBitsCode = 0, m_u8Polarity = 0, m_u8ReportSize = 0;
    bool m_bInvertBits = false, m_bBitOrder = false;
    int32_t m_iHigh_mV = 0, m_iLow_mV = 0;
    int32_t m_iLevel10_mV = 0, m_iLevel30_mV = 0, m_iLevel50_mV = 0, m_iLevel70_mV = 0, m_iLevel90_mV = 0;
    // Frame tracking of an evaluation, ps.
    int64_t m_i64FrameStart = 0, m_i64DoneFrameStart = 0, m_i64DoneFrameEnd = 0, m_i64StopStart = 0,
            m_i64DoneStopStart = 0;
    bool m_bInFrame = false, m_bFrameDone = false;
    int64_t m_i64SamplePeriodPs = 1000; // of the last Analyse: the detail table's time stamps
};

// Joins the UART test to the factory under "UART(RS232)"; the library does it when it loads.
bool RegisterUARTEV();
