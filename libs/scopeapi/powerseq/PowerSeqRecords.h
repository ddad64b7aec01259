// The records of the power-sequence test: one timing spec with its result, one analysed
// acquisition of the overview, and one spec's pass and fail counts. The result blob stores the
// fields in the order they are declared here.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The measurement codes a spec carries: 256 plus its row in the table of codes.
constexpr qint32 kPsFirstCode = 256;
constexpr qint32 kPsLastCode = 288;

struct PowerSeqSpec
{
    QString name;
    QString description;
    QString labelA;
    QString labelB;          // cleared for the one-channel codes 260-276
    qint32 type = 0;         // measurement code 256-288
    double minLimit = 0;     // ps, uV, mV/us or a count by the code
    double maxLimit = 0;
    bool hasMin = false;
    bool hasMax = false;
    QString minText;         // "---" when none
    QString maxText;
    qint32 ruleKindA = -1;   // threshold rule: 0, 1 fractions, 2 and up absolute (mV); -1 none
    qint32 ruleKindB = -1;
    double ruleValueA = 0;
    double ruleValueB = 0;
    QString ruleTextA;       // after analysis the threshold level the engine used
    QString ruleTextB;
    qint32 edgeIndexA = 0;   // 0 the first qualifying edge
    qint32 edgeIndexB = 0;
    qint32 rangeStart = 0;   // the "[RangeStart]" character, 0 when absent; only kept
    qint32 rangeEnd = 0;
    bool measured = false;
    bool failed = false;
    QString valueText;
    double value = 0;
    qint64 position1 = 0;    // waveform-view marks: sample indices of analog channel A, ps of logic ones
    qint64 position2 = 0;
    double level1 = 0;       // uV at the marks
    double level2 = 0;
    qint32 channelA = -1;    // 8192 + channel index, -1 when no label matched
    qint32 channelB = -1;
};

struct PowerSeqOverviewRecord
{
    qint64 time = 0;     // ms since the epoch when its analysis finished
    qint32 result = 0;   // 1 Pass, 2 Fail, other: no result
    QString failedSpecs; // names joined by ","
};

struct PowerSeqSpecCount
{
    QString name;
    qint32 pass = 0;
    qint32 fail = 0;
};

using PowerSeqSpecList = QList<PowerSeqSpec>;
