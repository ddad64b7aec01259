#pragma once
// The keyword lists of the trigger commands and the further parameters of TRIGGER:A:METHOD:
// reading them (all checked before anything changes), writing them into the trigger object and
// describing the current trigger for METHOD?.

#include <QString>
#include <QStringList>

class TrigParam;

namespace scopeapp {

// Words and values in list order, compared without regard to case. A value reads back as the
// first word that has it, and a value no word has as the list's first word.
struct TriggerWordList
{
    const int *values;
    const char *const *names;
    int count;

    int valueOf(const QString &word) const;  // -1 when no word matches
    QString nameOf(int value) const;
};

namespace TriggerWords {
extern const TriggerWordList kCoupling;    // DC, HFREJ, LFREJ, NOISEREJ, HFR, LFR, NOISE
extern const TriggerWordList kMode;        // AUTO, NORMAL, SINGLE
extern const TriggerWordList kSlope;       // RISING, FALLING, EITHER
extern const TriggerWordList kSync;        // SCANLINE, EVEN FIELD, ODD FIELD, FIELD
extern const TriggerWordList kPolarity;    // HIGH, LOW, EITHER
extern const TriggerWordList kComparison;  // L, G, E, NE
extern const TriggerWordList kTypes;       // the 45 trigger type words
} // namespace TriggerWords

// The further parameters of METHOD as read for the type; ok false when one of them is a word the
// type's list lacks.
struct TriggerMethodArgs
{
    bool ok = true;
    int type = 0;
    int word1 = -1;       // slope, sync or polarity; -1 when not given
    int word2 = -1;       // comparison; -1 when not given
    bool hasLine = false;
    int line = 0;
    bool hasTime = false;
    double timeNs = 0.0;  // the parameter is in picoseconds
};

TriggerMethodArgs ReadTriggerMethodArgs(int type, const QStringList &para);
void ApplyTriggerMethodArgs(TrigParam *trig, const TriggerMethodArgs &args);
QString DescribeTriggerMethod(int trigType, const TrigParam *trig);

} // namespace scopeapp
