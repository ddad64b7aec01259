/*
 * Gives a slot's record its starting values by assigning each field, which is needed before use
 * because the struct's plain members have no initial values.
 */
#include "apps/mixscope/files/import/ImportChannelSetting.h"

void ImportChannelSetting::reset(int32_t slot)
{
    slotIndex = slot;
    channelName.clear();
    sourceFile.clear();
    inputType = 0;
    voltUnit = 0;
    dataColumn = 1;
    thresholdUv = 1600000;
    startRow = 1;
    separatorChar = ',';
    sampleIntervalPs = 1000;
    rateRefRow = 1;
    rateRefColumn = 1;
    triggerPosition = 1;
    triggerRefColumn = 1;
    triggerRefRow = 1;
    manualRate = true;
    manualTrigger = true;
    convertEnabled = true;
}
