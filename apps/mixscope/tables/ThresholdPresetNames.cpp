/*
 * Holds two parallel lists: threshold i belongs to name i, and the closing empty name has no
 * threshold.
 */
#include "apps/mixscope/tables/ThresholdPresetNames.h"

#include <QtGlobal>

const char *const ThresholdPresetNames[kThresholdPresetCount + 1] = {
    QT_TRANSLATE_NOOP("cThresWidget", "Vcc 5 V   (Threshold 2.5 V)"),
    QT_TRANSLATE_NOOP("cThresWidget", "Vcc 3.3 V (Threshold 1.6 V)"),
    QT_TRANSLATE_NOOP("cThresWidget", "Vcc 1.8 V (Threshold 0.9 V)"),
    "",
};

const int ThresholdPresetMillivolts[kThresholdPresetCount] = {2500, 1600, 900};
