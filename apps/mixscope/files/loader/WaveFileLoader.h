#pragma once
// The loader of other analyser families' files and of older waveform files. Its first job is
// the settings import of another family's logic-analyser project: LoadProjectSettings reads the
// project header and the first window's section (date-coded versions) into this record, from
// which the window takes the capture settings and the view takes its settings, labels, decoders
// and cursors (WaveformArea::onLoadForeignLAW). No capture data is taken over.
//
// Its second job is the older LAW waveform file (versions 2.00 to 3.02), which is not opened
// directly: setFiles names it and the project to write, Run converts it (ConvertLawFile) and
// answers a status, so that the caller opens the project only after a conversion that wrote it.
// The project is written beside the target and renamed into place at the end, so a refused or
// failed source leaves an older project of that name whole.
//
// Everything a file claims is checked before it is used: counts are bounded by what the record
// holds (260 labels, 8 devices) or read one item at a time, so a claim larger than the file
// allocates nothing for it.

#include "apps/mixscope/records/capture/TrigSettingTable.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "common/triggers/ClauseTrigRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QDataStream;
class jXDataStream;

class WaveFileLoader
{
public:
    static constexpr int kMaxLabels = 260;
    static constexpr int kMaxDevices = 8;
    static constexpr int kMaxCursorMeasRows = 10;
    static constexpr int kMaxThresholds = 16;
    static constexpr int32_t kProjectMagic = 0x16118B03;
    static constexpr int64_t kOldestSection = 20150918;
    static constexpr uint8_t kNoLoaderType = 255;

    WaveFileLoader();
    ~WaveFileLoader();
    WaveFileLoader(const WaveFileLoader &) = delete;
    WaveFileLoader &operator=(const WaveFileLoader &) = delete;

    // Loader type of a project's file kind: 16 gives 3, 17 gives 1, 18 gives 0, 19 gives 4,
    // 20 gives 10, any other 255.
    static int LoaderTypeOfKind(int32_t kind);
    // The logic-analyser window takes the record over (kinds 16 and 17).
    bool IsTakenOver() const { return m_iLoaderType >= 1 && m_iLoaderType <= 3; }

    // True when the header is accepted, the first window is a logic-analyser window and its
    // section could be read; LastError() says why not.
    bool LoadProjectSettings(const QString &fileName);
    bool ReadLaSection(jXDataStream &s, int loaderType);
    bool ReadViewPart(jXDataStream &s);
    bool ReadCaptureSettingsA(jXDataStream &s);
    bool ReadCaptureSettingsB(jXDataStream &s);
    bool ReadCaptureSettingsC(jXDataStream &s);
    bool ReadCursorMeasRows(jXDataStream &s);
    QString LastError() const { return m_strError; }

    // ---- Older LAW waveform files ---------------------------------------------------------
    enum LawStatus : int32_t {
        kLawNotRun = -1,       // the request is not a conversion (mode 0, flag 1)
        kLawConverted = 0,
        kLawCannotOpen = 1,    // the source cannot be read or the target cannot be written
        kLawNotRead = 2,       // the source does not fit into memory
        kLawEmpty = 3,         // the source holds no byte
        kLawRefused = 4,       // unknown signature, a refused header or a damaged record
        kLawNoSamples = 5,     // the sample data inflate to nothing or hold no sample
        kLawNoSampleData = 6,  // the file stores no samples, or in an encoding not known
        kLawPartial = 7,       // written with the samples recovered before damage in their data
    };
    void setFiles(int mode, const QString &source, int flag, const QString &target);
    // Converts when mode is 0 and flag is 1; the status (also in Status()).
    int32_t Run();
    int32_t ConvertLawFile();
    int32_t Status() const { return m_iStatus; }
    // What a status means, for the user.
    static QString LawStatusText(int32_t status);
    // The target holds a project to open.
    static bool LawStatusWritten(int32_t status) { return status == kLawConverted || status == kLawPartial; }

    // ---- Header ---------------------------------------------------------------------------
    int m_iLoaderType = kNoLoaderType;
    int32_t m_iFormatVersion = 0;
    int64_t m_i64SectionVersion = 0;
    int64_t m_i64WindowId = 0;
    int32_t m_iWindowSetting = 0;       // window setting word (section versions above 20180715)
    int32_t m_iModelId = 0;
    int32_t m_aiDeviceWord[3] = {};
    int32_t m_iDeviceCount = 0;
    QString m_strDeviceName[kMaxDevices];

    // ---- View (labels with their channel lists, decoder entries, cursors) -------------------
    jx::section::ViewSection m_view;

    // ---- Capture settings -------------------------------------------------------------------
    int32_t m_iCaptureVersion = 0;
    int32_t m_iCaptureSetting = 0;
    int32_t m_iEnabledChannels = 0;
    int32_t m_aiCaptureWordsA[2] = {-1, -1};
    int32_t m_iThresholdCount = 0;
    int32_t m_aiThreshold[kMaxThresholds] = {};
    int32_t m_iThresholdWord = 0;                 // kinds 18 and 20
    int64_t m_i64MemoryDepth = 0;
    int32_t m_iClockMode = 0;
    std::unique_ptr<jx::triggers::ClauseTrigRecord> m_pTrigRecord; // zero until read
    int64_t m_i64SampleRate2 = 0;                  // the second sample rate
    QByteArray m_baCaptureBlock;                   // the length-prefixed block (v 112 and up)
    bool m_fCaptureFlag = false;
    uint8_t m_aRaw36[36] = {};
    bool m_afCaptureFlags[3] = {};
    uint8_t m_aGlitchFilter[24] = {};
    TrigSettingTable m_trigTable;
    int64_t m_ai64CaptureWords[3] = {};            // the qint64 of v 110 and the two of v 120
    uint8_t m_aRaw136[136] = {};
    bool m_fRaw136Flag = false;
    uint8_t m_aSettingsBlock[160] = {};
    double m_dbCaptureValue = 200000000.0;
    int32_t m_iCaptureValueWord = 0;
    bool m_fCaptureBool = false;
    int32_t m_iCaptureBoolWord = 0;
    QString m_strClosingText;
    int32_t m_iClosingWord = 1;

    // ---- Other lists: read, not taken over ----------------------------------------------------
    int32_t m_iCursorMeasSetting = 0;
    std::vector<std::array<int32_t, 2>> m_cursorMeasRows;
    std::vector<std::array<uint8_t, 136>> m_measRecords;
    std::vector<std::vector<uint8_t>> m_records96; // the first 96 bytes (or fewer) of each
    std::vector<int32_t> m_values32;
    struct TimingMeasEntry
    {
        QString text[4];
        int32_t type = 0;
        double values[2] = {};
        bool flags[2] = {};
        QString names[2];
        bool flags2[2] = {};
        QString note;
        double value = 0;
        int32_t words[2] = {-1, -1};
        double limits[2] = {};
        int32_t words2[2] = {};
    };
    struct TimingValueRow
    {
        int32_t words[2] = {};
        QList<QVariant> values;
    };
    int32_t m_iTimingConfigVersion = 0;
    bool m_fTimingConfigFlag = false;
    QList<TimingMeasEntry> m_timingMeas;
    QList<TimingValueRow> m_timingRows;
    QString m_strTimingTexts[2];

private:
    bool Fail(const char *why);
    int32_t LawFail(int32_t status, const char *why);
    bool ReadTimingConfig(QDataStream &s);
    // Analog descriptors and their sample arrays, read and dropped.
    bool DropAnalogLists(jXDataStream &s, bool count64, bool hasType, bool hasExtra, bool arraysByType);
    bool Skip(jXDataStream &s, int64_t bytes);
    // The optional closing text of a capture part, then the part's end-of-data check.
    bool EndCaptureSettings(jXDataStream &s, bool dropText);
    void RenumberTrigIndex(bool raiseAbove3, bool raiseFrom0, bool raiseAbove0);
    void DefaultTrigRates();

    QString m_strError;
    int m_iMode = 0;
    int m_iFlag = 0;
    QString m_strSource;
    QString m_strTarget;
    int32_t m_iStatus = 0;
};
