// The electrical-validation test: one object per bus standard, created by standard name through
// the registration table every test class joins (VirtualEV::Create), driven by the core's
// acquisition thread through the operations below in the order of one pass: ApplyToCtrlPanel,
// then after the acquisition PrepareAnalysis, Analyse and CommitAcquisition.
#pragma once

#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqSettings.h" // FormatUnitScaled of the result tables

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <atomic>
#include <functional>

class CtrlPanelParam;
class QStandardItemModel;
struct WAVE_DATA;

// One measured occurrence for the waveform view.
struct EV_PARAM_RECORD
{
    int32_t channelA = 0;
    int32_t channelB = 0;
    double position1 = 0.0;
    double position2 = 0.0;
    double level1 = 0.0;
    double level2 = 0.0;
    int32_t zero = 0;
    uint8_t valid = 1;
    uint8_t pass = 0;
};
static_assert(sizeof(EV_PARAM_RECORD) == 48);

// What PrepareAnalysis builds for one analysis: the test's own input with the two objects it
// owns; the caller deletes it after the analysis (the owned objects go first, in the destructor).
class EvAnalysisInput
{
public:
    virtual ~EvAnalysisInput();
};

class VirtualEV
{
public:
    // Standard types in test order.
    enum StandardType { kI2C = 0, kMipiI3C, kMipiRffe, kSpi, kUart, kI2S, kPdm, kMipiSpmi, kSmBus, kJedecI3C };
    static constexpr int kStandardCount = 10;
    // The standard names, by type.
    static const char *StandardName(int type);

    using Factory = VirtualEV *(*)();
    // A test class joins the table under its type; false when the type is outside the table.
    static bool Register(int type, Factory factory);
    // The test of the standard whose name equals `name` apart from case, with its work folder
    // `workFolder` + Temp/EV/ (created); null for an unknown name or an unregistered class.
    static VirtualEV *Create(const QString &name, const QString &workFolder);

    VirtualEV();
    // Virtual, so that deleting the current test through the base frees what its class owns.
    virtual ~VirtualEV();
    VirtualEV(const VirtualEV &) = delete;
    VirtualEV &operator=(const VirtualEV &) = delete;

    virtual bool SetSettings(EV_SETTINGS *settings) = 0;                    // 1
    virtual QString GetStandardName() = 0;                                  // 2
    virtual int GetStandardType() = 0;                                      // 3
    virtual bool ApplyToCtrlPanel(CtrlPanelParam *param) = 0;               // 4
    virtual EvAnalysisInput *PrepareAnalysis(WAVE_DATA *wave, CtrlPanelParam *param) = 0; // 5
    virtual bool Analyse(EvAnalysisInput *input, CtrlPanelParam *param, QString workFolder, int *progress,
                         const std::atomic<bool> *stop) = 0;                 // 6
    virtual bool CommitAcquisition(WAVE_DATA *wave, CtrlPanelParam *param, bool freeRun) = 0; // 7
    virtual void SnapshotResults() {}                                       // 8
    virtual void RestoreSnapshot() {}                                       // 9
    virtual int GetTestCount() = 0;                                         // 10
    virtual int GetTestFailCount() = 0;                                     // 11
    virtual QStandardItemModel *GetOverviewModel() = 0;                     // 12
    virtual QStandardItemModel *GetDetailModel(int overviewRow) = 0;        // 13
    virtual bool GetParamRecords(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *out) = 0; // 14
    virtual bool GetParamIndices(int which, int row, int *acquisition, int *packet, int *occurrence) = 0; // 15
    virtual bool SpareA() = 0;                                              // 16
    virtual bool SpareB() = 0;                                              // 17
    virtual QStringList GetReportList() = 0;                                // 18
    virtual bool SaveHtmlReport(const QString &path) = 0;                   // 19
    virtual QByteArray SaveToMEVFile() = 0;                                 // 20
    virtual bool LoadFromMEVFile(const QByteArray &blob) = 0;               // 21
    virtual void ClearResult() = 0;                                         // 22
    virtual void SetAcquisitionIdx(int index) = 0;                          // 23
    virtual void ResetDerivedAggregates() = 0;                              // 24
    virtual void TrimToAcqCount(int visibleCount) = 0;                      // 25
    virtual bool ReadAcquisitionRecords(int row, QList<int> *bins, int binCount, QList<double> *values,
                                        QList<bool> *flags) = 0;            // 26
    virtual uint32_t GetReservedType() { return m_reservedType; }           // 27

    // Empties the work folder (refusing any folder that does not end in Temp/EV) and makes sure
    // it exists.
    bool ClearTmpFiles();

    const QString &workFolder() const { return m_workFolder; }
    EV_SETTINGS *settings() const { return m_settings; }
    int32_t acquisitionMirror() const { return m_acqMirror; }

protected:
    uint32_t m_reservedType = 0;
    QString m_workFolder;             // ends with a separator
    EV_SETTINGS *m_settings = nullptr;// owned, defaults until SetSettings
    int32_t m_acqMirror = -1;
};

// Text of a value or limit of the EV tables by unit type (0 Hz, 1 ps, 2 µV, 4 tenths of %).
QString FormatEVValue(int unitType, double value);
// The percentage of a value in units of 10^-d percent, with d decimals and " %".
QString FormatScaledPercent(double value, int d);
// True for unit type 1 and 1 to 2,499 ps (3,999 when wide).
bool IsShortTimeValue(uint64_t value, int unitType, bool wide);

// The small result files: read or written whole with `tries` attempts 50 ms apart (through the
// program clock); a write counts when the file read back has the data's size.
bool MakeFileWritable(const QString &path);
bool ReadFileRetry(const QString &path, QByteArray &out, int tries);
bool WriteFileRetry(const QString &path, const QByteArray &data, int tries);
