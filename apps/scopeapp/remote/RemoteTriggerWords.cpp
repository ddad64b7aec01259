/*
 * Translates between the words of the trigger commands and the numbers kept in the settings.
 * Paired arrays of values and names are wrapped as word lists, which serve both directions. A
 * method command runs in two steps: ReadTriggerMethodArgs checks and collects the words without
 * touching any setting, then ApplyTriggerMethodArgs writes them to a trigger object of the
 * matching type. DescribeTriggerMethod goes the other way and builds the reply text. Only types 0,
 * 1, 2, 3 and 6 have further words; the others consist of the type name alone.
 */
#include "apps/scopeapp/remote/RemoteTriggerWords.h"

#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/remote/RemoteValueTexts.h"

#include "common/scope/TrigParamStandard.h"

#include <iterator>

namespace scopeapp {

// Callers take a negative result as an unknown word, so no list may use a negative value.
int TriggerWordList::valueOf(const QString &word) const
{
    return ValueOfName(word, values, names, count);
}

// names[0] is read on each call, so a list needs at least one entry.
QString TriggerWordList::nameOf(int value) const
{
    return NameOfValue(value, values, names, count, QString::fromLatin1(names[0]));
}

namespace {

// Values 1 to 3 appear twice because each has a long and a short word, such as HFREJ and HFR for
// 1.
const int kCouplingValues[] = {0, 1, 2, 3, 1, 2, 3};
const char *const kCouplingNames[] = {"DC", "HFREJ", "LFREJ", "NOISEREJ", "HFR", "LFR", "NOISE"};
const int kModeValues[] = {0, 1, 2};
const char *const kModeNames[] = {"AUTO", "NORMAL", "SINGLE"};
const int kSlopeValues[] = {0, 1, 2};
const char *const kSlopeNames[] = {"RISING", "FALLING", "EITHER"};
// The values do not follow the word order: EVEN FIELD is 3 and FIELD is 1. Move entries in both
// arrays together.
const int kSyncValues[] = {0, 3, 2, 1};
const char *const kSyncNames[] = {"SCANLINE", "EVEN FIELD", "ODD FIELD", "FIELD"};
const int kPolarityValues[] = {0, 1, 2};
const char *const kPolarityNames[] = {"HIGH", "LOW", "EITHER"};
const int kComparisonValues[] = {0, 1, 2, 3};
const char *const kComparisonNames[] = {"L", "G", "E", "NE"};

// Values and names pair by position. After 0 to 11 the numbering jumps to 4097, which belongs to
// the thirteenth name, BISS-C.
const int kTypeValues[] = {0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,
                           4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108,
                           4109, 4110, 4111, 4112, 4113, 4114, 4115, 4116, 4117, 4118, 4119, 4120,
                           4121, 4122, 4123, 4124, 4125, 4126, 4127, 4128, 4129};
const char *const kTypeNames[] = {
    "EDGE", "VIDEO", "WIDTH", "RUNT", "PATTERN", "STATE", "TIMEOUT", "TRANSITION", "SETUP/HOLD", "B-TRIGGER",
    "B-EVENT", "WINDOW", "BISS-C", "CAN 2.0B/CAN FD", "DALI", "DP AUX", "EMMC 4.5", "ESPI", "HID OVER I2C", "I2C",
    "I2S", "I3C", "LIN2.2", "LPC", "MDIO", "MII / RGMII / RMII", "MINI/MICRO LED", "MODBUS", "PMBUS", "PROFIBUS",
    "MIPI RFFE 2.1", "SD 3.0 (SDIO 2.0)", "SENT", "SERIAL FLASH (SPI NAND)", "SMBUS", "SOUNDWIRE", "SPI",
    "MIPI SPMI 2.0", "SVI2", "DUZ3", "SVID", "UART (RS232)", "USB PD 3.1", "USB 1.1", "EDGE"};
// This catches a missing or extra entry, but not two names in the wrong order.
static_assert(std::size(kTypeValues) == 45 && std::size(kTypeNames) == 45);

// The count comes from the value array alone, so the name array must be at least as long.
#define WORDS(v, n) TriggerWordList{v, n, int(std::size(v))}
static_assert(std::size(kCouplingValues) == std::size(kCouplingNames) && std::size(kSyncValues) == std::size(kSyncNames)
              && std::size(kComparisonValues) == std::size(kComparisonNames));

} // namespace

namespace TriggerWords {
const TriggerWordList kCoupling = WORDS(kCouplingValues, kCouplingNames);
const TriggerWordList kMode = WORDS(kModeValues, kModeNames);
const TriggerWordList kSlope = WORDS(kSlopeValues, kSlopeNames);
const TriggerWordList kSync = WORDS(kSyncValues, kSyncNames);
const TriggerWordList kPolarity = WORDS(kPolarityValues, kPolarityNames);
const TriggerWordList kComparison = WORDS(kComparisonValues, kComparisonNames);
const TriggerWordList kTypes = WORDS(kTypeValues, kTypeNames);
} // namespace TriggerWords
#undef WORDS

namespace {

// Reads parameter `index` with the list into *out; false for a word the list lacks.
bool readWord(const QStringList &para, int index, const TriggerWordList &list, int *out)
{
    // A missing parameter is no error: *out keeps what it held, and the setting is later left
    // alone if that is negative.
    if (index >= para.size())
        return true;
    *out = list.valueOf(para.at(index));
    return *out >= 0;
}

void readTime(const QStringList &para, int index, TriggerMethodArgs &args)
{
    if (index >= para.size())
        return;
    // Marks the time as given, so that a time of 0 can be told from none at all.
    args.hasTime = true;
    // The command's number is a thousand times the stored one: 1500 is kept as 1.5. describePulse
    // multiplies by 1000 to undo this.
    args.timeNs = remote::AtofLatin1(para.at(index)) / 1000.0;
}

// Writes only the parts that were given and leaves the rest of the trigger as it was. Each type
// used here needs iCondition, iMode and tTime, even if its command has no comparison word.
template <class Pulse>
void applyPulse(Pulse *t, const TriggerMethodArgs &args)
{
    if (!t)
        return;
    if (args.word1 >= 0)
        t->iCondition = args.word1;
    if (args.word2 >= 0)
        t->iMode = args.word2;
    if (args.hasTime)
        t->tTime[0].dbTime = args.timeNs;
}

// The text starts with a space so it can be appended straight to the type name. A null object adds
// nothing.
template <class Pulse>
QString describePulse(const Pulse *t, bool comparison, bool timeAlways)
{
    if (!t)
        return QString();
    QString text = QLatin1Char(' ') + TriggerWords::kPolarity.nameOf(t->iCondition);
    if (comparison)
        text += QLatin1Char(' ') + TriggerWords::kComparison.nameOf(t->iMode);
    // With timeAlways off, a time of exactly 0 is left out of the reply.
    if (timeAlways || t->tTime[0].dbTime != 0.0)
        text += QLatin1Char(' ') + FormatTimeText(t->tTime[0].dbTime * 1000.0);
    return text;
}

} // namespace

// Position 0 holds the type word, so further words start at 1. WIDTH HIGH G 1500 gives word1 0,
// word2 1 and timeNs 1.5.
TriggerMethodArgs ReadTriggerMethodArgs(int type, const QStringList &para)
{
    TriggerMethodArgs args;
    args.type = type;
    switch (type) {
    case 0: args.ok = readWord(para, 1, TriggerWords::kSlope, &args.word1); break;
    case 1:
        args.ok = readWord(para, 1, TriggerWords::kSync, &args.word1);
        // Only SCANLINE, value 0, takes a line number; after the other sync words a third
        // parameter is ignored.
        if (args.ok && args.word1 == 0 && para.size() > 2) {
            args.hasLine = true;
            args.line = remote::AtoiLatin1(para.at(2));
        }
        break;
    case 2:
    case 3:
        args.ok = readWord(para, 1, TriggerWords::kPolarity, &args.word1)
                  && readWord(para, 2, TriggerWords::kComparison, &args.word2);
        // The time is read even after a bad word, which does no harm because triggerMethod drops
        // the whole result when ok is false.
        readTime(para, 3, args);
        break;
    case 6:
        args.ok = readWord(para, 1, TriggerWords::kPolarity, &args.word1);
        // Timeout has no comparison word, so its time stands at position 2 instead of 3.
        readTime(para, 2, args);
        break;
    default: break;
    }
    return args;
}

// Each case casts to the class of its type and does nothing if the cast gives null, so a
// mismatched object stays unchanged.
void ApplyTriggerMethodArgs(TrigParam *trig, const TriggerMethodArgs &args)
{
    switch (args.type) {
    case 0:
        if (auto *t = TrigParamCast<TrigParam_Edge>(trig); t && args.word1 >= 0)
            t->iSlope = args.word1;
        break;
    case 1:
        if (auto *t = TrigParamCast<TrigParam_Video>(trig)) {
            if (args.word1 >= 0)
                t->iTrigOn = args.word1;
            if (args.hasLine)
                t->iLine = args.line;
        }
        break;
    case 2: applyPulse(TrigParamCast<TrigParam_Width>(trig), args); break;
    case 3: applyPulse(TrigParamCast<TrigParam_Runt>(trig), args); break;
    case 6: applyPulse(TrigParamCast<TrigParam_Timeout>(trig), args); break;
    default: break;
    }
}

// Builds the words in the order the command takes them: an edge trigger with iSlope 1 reads EDGE
// FALLING. If the object does not fit the type, only the type name is returned.
QString DescribeTriggerMethod(int trigType, const TrigParam *trig)
{
    QString text = TriggerWords::kTypes.nameOf(trigType);
    switch (trigType) {
    case 0:
        if (const auto *t = TrigParamCast<TrigParam_Edge>(trig))
            text += QLatin1Char(' ') + TriggerWords::kSlope.nameOf(t->iSlope);
        break;
    case 1:
        if (const auto *t = TrigParamCast<TrigParam_Video>(trig)) {
            text += QLatin1Char(' ') + TriggerWords::kSync.nameOf(t->iTrigOn);
            // The line number is shown only for SCANLINE, matching the rule used when reading.
            if (t->iTrigOn == 0)
                text += QLatin1Char(' ') + QString::number(t->iLine);
        }
        break;
    case 2: text += describePulse(TrigParamCast<TrigParam_Width>(trig), true, true); break;
    // Runt is the one pulse type whose time is dropped when it is 0.
    case 3: text += describePulse(TrigParamCast<TrigParam_Runt>(trig), true, false); break;
    case 6: text += describePulse(TrigParamCast<TrigParam_Timeout>(trig), false, true); break;
    default: break;
    }
    return text;
}

} // namespace scopeapp
