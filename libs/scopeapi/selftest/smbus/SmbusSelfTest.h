// The SMBus analog self test: the simulated exchange of SmbusTraceSim checked against how the
// SMBus EV test derives its working values for each configuration version, then run through the
// whole EV pipeline (settings, analysis input, decode, evaluation, overview and detail tables)
// in three scenarios. No instrument and no API core are involved; everything the test creates
// is destroyed before it returns.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class CtrlPanelParam;
class QStandardItemModel;
struct WAVE_DATA;

// ---- Blocks and records the self test hands to the EV test.

constexpr int kSmbusTimeParams = 12;   // time parameters the exchange measures (0 to 11)
constexpr int kSmbusLimitBlockBytes = 4096;
constexpr int kSmbusProtocolBlockBytes = 1024;

// The SMBus limit block for the version: the normal limits pass the simulated exchange, the
// strict ones lie just beyond it so that every time parameter, the frequency and both levels fail.
void FillSmbusLimitBlock(uint8_t *block, uint8_t version, bool strict);
// Appends the "SMBus" and "I2C" decoder entries of the exchange (SCL channel 0, SDA channel 1).
void AddSmbusDecoderEntries(CtrlPanelParam &param, uint8_t version);

// The settings record of the version check: defaults, blocks cleared, SMBus on lines 0 and 1,
// the protocol block asking for speed mode 2 in version 0 (which that version refuses).
std::unique_ptr<EV_SETTINGS> MakeSmbusVersionSettings(uint8_t version);
// The settings record of a scenario: 500 MS/s, the limit block of FillSmbusLimitBlock.
std::unique_ptr<EV_SETTINGS> MakeSmbusScenarioSettings(uint8_t version, bool strict);
// The panel of a scenario: two channels in one group at 500 MS/s with the two decoder entries.
void MakeSmbusScenarioPanel(CtrlPanelParam &param, uint8_t version);
// The acquisition of the traces as one 16-bit buffer, SCL samples first, 1 mV per code.
std::unique_ptr<WAVE_DATA> MakeSmbusWaveData(const QVector<int16_t> &scl, const QVector<int16_t> &sda);

// ---- Counters and result lines.

// What the result lines say about one result list. An empty list has -1 for its extremes.
struct SmbusCounter
{
    int count = 0;
    double min = -1.0;         // smallest value (levels: smallest mean)
    double max = -1.0;         // largest value (levels: largest mean)
    double sampleMin = -1.0;   // levels: smallest per-result sample minimum
    double sampleMax = -1.0;   // levels: largest per-result sample maximum
    int fail = 0;

    // One result: its value, its per-record minimum and maximum, its pass flag.
    void Add(double value, double recordMin, double recordMax, bool pass);
};

// Everything a scenario measured and checked, from which its flags and lines follow.
struct SmbusScenarioData
{
    QString name;
    uint8_t version = 3;
    bool strict = false;
    int samples = 0;
    bool evOk = false;
    int decodeFields = 0;
    SmbusCounter time[kSmbusTimeParams];
    SmbusCounter freq;
    SmbusCounter vlow;
    SmbusCounter vhigh;
    bool removedItemsEmpty = false;
    bool reportsOk = false;
    int overviewRows = 0;
    int detailItems = 0;
    int startRows = 0;
};

struct SmbusScenarioFlags
{
    bool countsOk = false;
    bool numericOk = false;
    bool resultOk = false;
    bool all() const { return countsOk && numericOk && resultOk; }
};

// The expected number of results of time parameter k on the exchange, and its accepted range (ps).
struct SmbusTimeExpectation
{
    int count;
    double min;
    double max;
};
SmbusTimeExpectation SmbusExpectedTime(int k, uint8_t version);

// The count, range and pass checks over what was gathered (ev_ok is the data's evOk).
SmbusScenarioFlags EvaluateSmbusScenario(const SmbusScenarioData &data);
// The scenario's result lines, in order.
QStringList SmbusScenarioLines(const SmbusScenarioData &data, const SmbusScenarioFlags &flags);
// A measured value as C's %g prints it (six significant digits, C locale).
QString FormatSmbusValue(double value);

// The report check of a scenario: the overview model against the test's list of overview rows,
// each row's detail model (`detail` returns a new model the check deletes, or null) against the
// start rows, and the verdict texts ("Pass", or "Fail" when strict). `resultCount` gives the
// number of results of (group, parameter); `detailItems` receives the rows whose detail model
// came back.
bool CheckSmbusReports(QStandardItemModel *overview, const QList<QPair<int, int>> &rows, int startRows,
                       const std::function<QStandardItemModel *(int)> &detail,
                       const std::function<int(int, int)> &resultCount, bool strict, int *detailItems);

// ---- The checks themselves (they need the SMBus EV test).

// How the SMBus EV test turns configuration version `version` into its working values; `line`
// (may be null) receives the check's line.
bool CheckSmbusConfigVersion(uint8_t version, QString *line);
// One scenario on the traces in the work folder `folder` (ending with "/"); `text` (may be null)
// receives the result lines joined by "\n". False, the text untouched, when no SMBus test exists.
bool RunSmbusScenario(const QString &folder, const QVector<int16_t> &scl, const QVector<int16_t> &sda,
                      uint8_t version, bool strict, const QString &name, QString *text);
// The whole self test: four version lines and three scenarios' lines into `out` (size bytes at
// most, zero-terminated). False without touching `out` for a null folder or buffer or a size
// below 2.
bool RunSmbusSelfTest(const char *folder, char *out, int size);
