// The I2S electrical-validation test: an I2S-type audio link's bit clock SCK, word select WS and
// serial data SD on three analog channels, in the formats I2S, left justified, PCM and TDM; the
// clock's frequency, high and low periods, rise and fall times, the delays, setup and hold times
// of WS and SD against the clock's rises and all three lines' levels, measured at
// hysteresis-qualified edges within the audio words the I2S decoder plug-in decodes, against the
// limits of the settings' I2S limit block.
#pragma once

#include "libs/scopeapi/ev/serial/SerialBusEV.h"

#include <QList>
#include <QString>

#include <cstdint>

class I2S_EV : public SerialBusEV
{
public:
    static constexpr int kGroups = 3;

    I2S_EV();
    ~I2S_EV() override;

    // The supply's levels, the word size, the line channels and the limit records of the enabled
    // checks with the levels they measure at. Always true.
    bool SetSettings(EV_SETTINGS *settings) override;
    QString GetStandardName() override { return QStringLiteral("I2S"); }
    int GetStandardType() override { return kI2S; }
    // Channels, vertical scale, the sample rate the three lines' channel groups allow, record
    // length, the raw I2S trigger (an SCK edge trigger when a line lies beyond the first channel
    // group) and the I2S decoder entry. False (the settings refused) when no line has a channel.
    bool ApplyToCtrlPanel(CtrlPanelParam *param) override;
    // Decodes the change list with the I2S decoder into the word list: its markers and audio
    // words with their channels and values, then a closing entry at the record length. Always
    // true; progress and stop are not used.
    bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                 const std::atomic<bool> *stop) override;
    // One row per enabled parameter over all acquisitions (10 columns), and one row per decoded
    // word of the current acquisition for an overview row (10 columns). The caller owns them.
    QStandardItemModel *GetOverviewModel() override;
    QStandardItemModel *GetDetailModel(int overviewRow) override;

    // The limits of (group, param) from the limit block; registers the parameter (its row once,
    // one more key) when the block enables it. Groups other than 0, 1 and 2: false.
    bool LookupLimit(int group, int param, const uint8_t *limitBlock, uint8_t *minEnabled, uint8_t *maxEnabled,
                     int64_t *minimum, int64_t *maximum);
    // The word list of a decoder's records (positions and codes) as Analyse builds it, closed at
    // the record length: for tests.
    void SetRecords(const QList<int64_t> &positions, const QList<uint32_t> &codes);

    // --- Accessors for tests --------------------------------------------------------------------
    const QList<int64_t> &wordPos() const { return m_lstWordPos; }
    const QList<int32_t> &wordKind() const { return m_lstWordKind; }
    const QList<int32_t> &wordChannel() const { return m_lstWordChannel; }
    const QList<uint32_t> &wordData() const { return m_lstWordData; }
    int32_t wordSizeM1() const { return m_iWordSizeM1; }
    bool wideWords() const { return m_bWideWords; }
    int64_t recordLength() const { return m_iRecordLength; }
    int32_t l30() const { return m_iL30; }
    int32_t l50() const { return m_iL50; }
    int32_t l70() const { return m_iL70; }
    int64_t samplePeriodPs() const { return m_i64SamplePeriodPs; }

protected:
    // Walks the three lines' samples once: hysteresis edges, level crossings, the word list's
    // entries; measures every enabled limit record at the edge that ends it, within a decoded
    // word, writes the work file and moves the decoder to the result views. False without a
    // usable channel.
    bool EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param) override;
    bool BlobCarriesBusMode() const override { return true; }
    const char *ClassName() const override { return "I2S_EV"; }

private:
    int32_t m_iWordSizeM1 = 0;
    int32_t m_iSckChannel = 0, m_iWsChannel = 0, m_iSdChannel = 0;
    int32_t m_iL30 = 0, m_iL50 = 0, m_iL70 = 0;
    bool m_bWideWords = false;
    int64_t m_iRecordLength = 0;
    QList<int64_t> m_lstWordPos;      // per entry, the decoder's sample position
    QList<int32_t> m_lstWordKind;     // 1 an audio word, 0 a marker
    QList<int32_t> m_lstWordChannel;  // 1 left, 0 right
    QList<uint32_t> m_lstWordData;
    int64_t m_i64SamplePeriodPs = 1000; // of the last Analyse: the detail table's time stamps
};

// Joins the I2S test to the factory under "I2S"; the library does it when it loads.
bool RegisterI2SEV();
