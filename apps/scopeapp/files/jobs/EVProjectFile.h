// The project file of a finished EV run or power-sequence test of one waveform window: its
// settings, the test settings, the acquisitions in the window's wave-buffer files, the EV
// report tables, the exclusion marks and the test results of the automation library. One format
// serves both kinds; the identification text at the start tells which (IsEVProjectFile,
// IsPowerSeqProjectFile in WaveFileFormat.h).
//
// Layout: a raw 152-byte header (identification text, two magics, size, the worker's tested and
// failed counts, version 5, the offsets of sections A to E), then the identification section
// (a waveform-file header) and the tagged sections A (settings), B (EV settings or the
// power-sequence list), C (wave-buffer files), D (report tables; a bare tag for power sequence)
// and E (exclusion marks and the result blob). Framing is little-endian; payloads are Qt's
// compressed form (4-byte big-endian length, then a zlib stream).
//
// A save goes to a sibling of the target and is put in place only when complete, so a failed
// or cancelled save leaves the old file as it was.
#pragma once

#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/WaveFileHost.h"
#include "apps/scopeapp/reports/EVExclusionMark.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class QObject;

namespace evproject {

constexpr int kHeaderSize = 152;
constexpr int kTextSize = 64;
constexpr uint64_t kMagic1 = 0x22612309;      // offset 64
constexpr uint64_t kMagic2 = 0x0134B03B;      // offset 72
constexpr uint64_t kVersion = 5;
constexpr uint32_t kTagSettings = 0x0321ED67;       // A
constexpr uint32_t kTagEvSettings = 0x0321ED68;     // B, EV
constexpr uint32_t kTagPowerSeqList = 0x0321ED6C;   // B, power sequence
constexpr uint32_t kTagWaveBuffers = 0x0321ED69;    // C
constexpr uint32_t kTagReportTables = 0x0321ED6A;   // D, EV
constexpr uint32_t kTagNoReportTables = 0x0321ED6D; // D, power sequence: the tag alone
constexpr uint32_t kTagResults = 0x0321ED6B;        // E
constexpr int32_t kMarkBlockVersion = 2;

// The mark block at the start of section E: "MFLG", block version, enabled flag, the marks.
QByteArray MarkBlock(bool enabled, const QList<EVExclusionMark> &marks);

} // namespace evproject

// What the project jobs need of the main window beyond the waveform-file jobs: the settings of
// the active window, the worker's counts and test settings, the automation library's result
// blob, the exclusion marks and the slots the load queues. The main window implements it;
// tests fake it.
class EVProjectHost : public WaveFileHost
{
public:
    // The main window's settings of the active window; the default takes the window's own.
    virtual CtrlPanelParam projectSettings() const;
    virtual uint64_t failCount() const = 0;
    virtual void setFailCount(uint64_t count) = 0;
    // Trims the EV test to its first `count` acquisitions.
    virtual void trimEvTest(uint64_t count) = 0;
    // The automation library's result export for the kind (0 EV, 1 power sequence) and its load.
    virtual QByteArray resultBlob(int kind) = 0;
    virtual void loadResultBlob(const QByteArray &blob) = 0;
    virtual bool exclusionMarksEnabled() const = 0;
    virtual void setExclusionMarksEnabled(bool enabled) = 0;
    virtual QList<EVExclusionMark> exclusionMarks() const = 0;
    virtual void appendExclusionMark(const EVExclusionMark &mark) = 0;
    virtual void setReportsModified(bool modified) = 0;
    // The EV standard name of a bus type, empty when the table has none.
    virtual QString evStandardName(uint32_t busType) const = 0;
    // The acquisition worker's test settings.
    virtual void setWorkerEvSettings(const QString &standard, const EV_SETTINGS &settings) = 0;
    virtual void setWorkerPowerSeqSettings(const QList<PowerSeqItem> &list) = 0;
    // The object whose slots a load queues by name ("UpdateTitle" ...); null queues nothing.
    virtual QObject *slotReceiver() = 0;
};

struct _SAVEEVPRJ_SETTING
{
    QString strFilePath;  // the project file to write
};

// Writes the active window's project. Result codes (wavefile::FileCode): 262 no window, 261 the
// file cannot be written, 259 an EV run without results; nothing is placed on failure.
bool SaveToEVPrj(EVProjectHost &host, const _SAVEEVPRJ_SETTING &setting, _FILE_SAVE_PROGRESS &progress,
                 FileJobCancel &cancel, int *resultCode = nullptr);
// Loads a project into the host's newest window. 261 missing file, 262 no window, 259 a bad
// header or section. A cancelled load answers true with the later sections unread.
bool ProjectFileReader(EVProjectHost &host, const QString &path, _FILE_SAVE_PROGRESS &progress,
                       FileJobCancel &cancel, int *resultCode = nullptr);
