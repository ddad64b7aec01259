// The MIPI SPMI analog self test: two synthetic oscilloscope traces (SCLK and SDATA at
// 500 MS/s, two command sequences on a 25 MHz clock) pushed through the whole EV path of the
// SPMI test (settings, logic levels, decode, limit evaluation, result models, HTML reports)
// without an instrument, and a status text that names the outcome of every step.
//
// It stands apart from the API core: it creates and destroys its own EV test object and runs to
// the end on the caller's thread.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CtrlPanelParam;
class QAbstractItemModel;
struct EV_SETTINGS;
struct WAVE_DATA;

// One simulated line: millivolts (0 or 1200), one sample per 2 ns.
using SpmiTrace = std::vector<int16_t>;

constexpr int kSpmiSelfTestSampleRate = 500000000;
constexpr int kSpmiLevelHighMv = 1200;
// Samples of one bus bit (one clock cycle: 9 low, 10 high, 1 low).
constexpr int kSpmiCycleSamples = 20;
// Idle samples before the traffic: the floor, and the bound above which the environment's value
// is not followed (it would make traces of gigabytes).
constexpr int kSpmiMinPreIdle = 100;
constexpr int kSpmiMaxPreIdle = 10000000;

// The whole simulated bus activity appended to both traces; a pre-idle below 100 counts as 100.
void BuildSpmiTraces(SpmiTrace &sclk, SpmiTrace &sdata, int preIdle);
// `count` samples on both lines, 1200 where the flag is set and 0 where not.
void AppendSpmiSamples(SpmiTrace &sclk, SpmiTrace &sdata, bool sclkHigh, bool sdataHigh, int count);
// The `width` lowest bits of the value, most significant first, each 0 or 1.
std::vector<int> SpmiValueBits(int value, int width);
// Eight data bits of the value, most significant first, then their odd-parity bit.
void AppendSpmiByteFrame(SpmiTrace &sclk, SpmiTrace &sdata, int value);
// One extended-register-write-long command sequence (1,070 samples): start condition, command
// frame of the slave address and 0x31, the register address high byte and 0x40, two data bytes
// and the three closing cycles.
void AppendSpmiCommand(SpmiTrace &sclk, SpmiTrace &sdata, int slaveAddress, int addressHigh, int data1, int data2);
// The parity bit of a frame: the complement of the 8-bit sum of its bits, bit 0 only (1 for an
// even number of one bits).
int SpmiParityBit(const std::vector<int> &bits);

// Zeroes the limit values and bit fields of a 4,096-byte SPMI limit block and clears bits 0 and
// 1 of its flag byte 187; returns the block.
uint8_t *ResetSpmiLimitBlock(uint8_t *block);

// The settings record, the control-panel record with its one SPMI decoder entry and the
// acquisition record of two traces, as the self test hands them to the EV test.
void BuildSpmiSelfTestSettings(EV_SETTINGS *settings);
void BuildSpmiSelfTestPanel(CtrlPanelParam *param);
// Fills `wave` with the two traces in one buffer (SCLK then SDATA); false when the traces differ
// in length, are empty or the buffer cannot be had.
bool BuildSpmiSelfTestWave(const SpmiTrace &sclk, const SpmiTrace &sdata, WAVE_DATA *wave);

// The pre-idle count the environment variable SPMI_ANALOG_PREIDLE_SAMPLES asks for: its base-10
// value when it parses (at least 100, at most kSpmiMaxPreIdle), else 100.
int SpmiPreIdleFromEnvironment();

// "<name> rows=<r> cols=<c>", then one line per row with its cells' display texts joined by "|";
// a null model gives rows and cols 0 and no row lines.
QString DumpModelText(const QAbstractItemModel *model, const QString &name);

// What the self test found, step by step.
struct SpmiSelfTestStatus
{
    int64_t samples = 0;
    bool configOk = false, digitalOk = false, decodeOk = false, evOk = false, htmlOk = false,
         filterDetailOk = false;
    int64_t decodeFields = 0, firstBoundary = -1, lastBoundary = -1;
    QString reportStatus, reportPath, overviewDump, detailDump;
};
// The multi-line status text of a run.
QString FormatSpmiSelfTestStatus(const SpmiSelfTestStatus &status);

// The back end of DsoAPI_RunSPMIAnalogSelfTest: `folder` is the work folder in the local 8-bit
// encoding, `out` receives the zero-terminated status text of at most `size` bytes. True only
// when the acquisition was committed, the reports were written and verified and the detail
// model shows the one expected command. Bad arguments, or no SPMI test to create: false, `out`
// untouched.
bool RunSpmiSelfTest(const char *folder, char *out, int size);
