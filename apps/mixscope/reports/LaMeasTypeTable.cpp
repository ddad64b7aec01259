/*
 * Holds the fixed list of measurement types and looks up a title by id. The table stores plain
 * source strings, and translation happens at each lookup, so a title follows the translators
 * installed at that moment.
 */
#include "apps/mixscope/reports/LaMeasTypeTable.h"

#include "core/measure/LaMeasTypes.h"

#include <QCoreApplication>

// The array's size comes from the header, so a new type needs kMeasTypeChoiceCount raised with it:
// one entry too many does not compile, and one too few leaves a last entry with a null title.
// QT_TRANSLATE_NOOP only marks the text for the translation tools and yields the literal
// unchanged. Titles are not unique ("Frequency", "Edge Count", "Phase Delay" and the four channel
// delays each appear twice, under different ids), so a type must be identified by its id and not
// by its title.
const LaMeasTypeEntry kMeasTypeChoices[kMeasTypeChoiceCount] = {
    {kMeasNone, QT_TRANSLATE_NOOP("LaMeasReport", "(None)")},
    {kMeasPeriodTime, QT_TRANSLATE_NOOP("LaMeasReport", "Period Time")},
    {kMeasFrequency, QT_TRANSLATE_NOOP("LaMeasReport", "Frequency")},
    {kMeasEdgeCount, QT_TRANSLATE_NOOP("LaMeasReport", "Edge Count")},
    {kMeasCycleCount, QT_TRANSLATE_NOOP("LaMeasReport", "Cycle Count")},
    {kMeasPosPulseCount, QT_TRANSLATE_NOOP("LaMeasReport", "Positive Pulse Count")},
    {kMeasNegPulseCount, QT_TRANSLATE_NOOP("LaMeasReport", "Negative Pulse Count")},
    {kMeasPosDuty, QT_TRANSLATE_NOOP("LaMeasReport", "Positive Duty Cycle")},
    {kMeasNegDuty, QT_TRANSLATE_NOOP("LaMeasReport", "Negative Duty Cycle")},
    {kMeasPosPulseWidth, QT_TRANSLATE_NOOP("LaMeasReport", "Positive Pulse Width")},
    {kMeasNegPulseWidth, QT_TRANSLATE_NOOP("LaMeasReport", "Negative Pulse Width")},
    {kMeasRiseToRise, QT_TRANSLATE_NOOP("LaMeasReport", "Ch to Ch Rise Delay")},
    {kMeasFallToFall, QT_TRANSLATE_NOOP("LaMeasReport", "Ch to Ch Fall Delay")},
    {kMeasRiseToFall, QT_TRANSLATE_NOOP("LaMeasReport", "Ch Rise to Ch Fall Delay")},
    {kMeasFallToRise, QT_TRANSLATE_NOOP("LaMeasReport", "Ch Fall to Ch Rise Delay")},
    {kMeasPhaseDelay, QT_TRANSLATE_NOOP("LaMeasReport", "Phase Delay")},
    {kMeasAFrequency, QT_TRANSLATE_NOOP("LaMeasReport", "Frequency")},
    {kMeasAPeriod, QT_TRANSLATE_NOOP("LaMeasReport", "Period")},
    {kMeasAVMax, QT_TRANSLATE_NOOP("LaMeasReport", "V Max.")},
    {kMeasAVMin, QT_TRANSLATE_NOOP("LaMeasReport", "V Min.")},
    {kMeasAVHigh, QT_TRANSLATE_NOOP("LaMeasReport", "V High")},
    {kMeasAVLow, QT_TRANSLATE_NOOP("LaMeasReport", "V Low")},
    {kMeasAVPeakToPeak, QT_TRANSLATE_NOOP("LaMeasReport", "V Peak to Peak")},
    {kMeasAVAmplitude, QT_TRANSLATE_NOOP("LaMeasReport", "V Amplitude")},
    {kMeasAVRms, QT_TRANSLATE_NOOP("LaMeasReport", "V RMS.")},
    {kMeasAVMean, QT_TRANSLATE_NOOP("LaMeasReport", "V Mean")},
    {kMeasAVMid, QT_TRANSLATE_NOOP("LaMeasReport", "V Mid")},
    {kMeasAHighDuty, QT_TRANSLATE_NOOP("LaMeasReport", "High Duty")},
    {kMeasALowDuty, QT_TRANSLATE_NOOP("LaMeasReport", "Low Duty")},
    {kMeasAHighPeriod, QT_TRANSLATE_NOOP("LaMeasReport", "High Period")},
    {kMeasALowPeriod, QT_TRANSLATE_NOOP("LaMeasReport", "Low Period")},
    {kMeasARiseTime, QT_TRANSLATE_NOOP("LaMeasReport", "Rise Time")},
    {kMeasAFallTime, QT_TRANSLATE_NOOP("LaMeasReport", "Fall Time")},
    {kMeasAPosOvershoot, QT_TRANSLATE_NOOP("LaMeasReport", "V Pos. Overshoot")},
    {kMeasANegOvershoot, QT_TRANSLATE_NOOP("LaMeasReport", "V Neg. Overshoot")},
    {kMeasARisingPreshoot, QT_TRANSLATE_NOOP("LaMeasReport", "V Rising Preshoot")},
    {kMeasAFallingPreshoot, QT_TRANSLATE_NOOP("LaMeasReport", "V Falling Preshoot")},
    {kMeasARiseToRise, QT_TRANSLATE_NOOP("LaMeasReport", "Ch to Ch Rise Delay")},
    {kMeasAFallToFall, QT_TRANSLATE_NOOP("LaMeasReport", "Ch to Ch Fall Delay")},
    {kMeasARiseToFall, QT_TRANSLATE_NOOP("LaMeasReport", "Ch Rise to Ch Fall Delay")},
    {kMeasAFallToRise, QT_TRANSLATE_NOOP("LaMeasReport", "Ch Fall to Ch Rise Delay")},
    {kMeasAPhaseDelay, QT_TRANSLATE_NOOP("LaMeasReport", "Phase Delay")},
    {kMeasARisingEdgeCount, QT_TRANSLATE_NOOP("LaMeasReport", "Rising Edge Count")},
    {kMeasAFallingEdgeCount, QT_TRANSLATE_NOOP("LaMeasReport", "Falling Edge Count")},
    {kMeasAEdgeCount, QT_TRANSLATE_NOOP("LaMeasReport", "Edge Count")},
};

// Searches the table from the top and translates the first entry with this id. The context string
// has to match the one in the table's macros, or the translation is not found and the English
// source text comes back.
QString MeasTypeTitle(int32_t id)
{
    for (const LaMeasTypeEntry &e : kMeasTypeChoices)
        if (e.id == id)
            return QCoreApplication::translate("LaMeasReport", e.title);
    // An id outside the list gets this untranslated mark, whereas kMeasNone is an entry of its own
    // and gives "(None)".
    return QStringLiteral("---");
}
