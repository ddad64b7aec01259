#pragma once
// The settings of one source of the import wizard: one of the twelve analog slots, or the one
// record the LA text page builds for its conversion.

#include <QString>

#include <cstdint>

struct ImportChannelSetting
{
    int32_t slotIndex;          // slot number; the channel bit of an analog slot
    QString channelName;        // channel name shown in the list and handed to the conversion
    QString sourceFile;         // full path of the source file; the slot is in use when not empty
    int32_t inputType;          // 0 single-ended, 1 differential Data+, 2 differential Data-
    int32_t voltUnit;           // unit of the file's values: 0 V, 1 mV, 2 uV
    int32_t dataColumn;         // value column from 1; LA text: the time column, -1 when the rate is typed
    int32_t thresholdUv;        // logic threshold, microvolts
    int32_t startRow;           // first data row, from 1
    char separatorChar;         // field separator
    int64_t sampleIntervalPs;   // sampling interval, picoseconds
    int32_t rateRefRow;         // row of the cell holding the interval, from 1
    int32_t rateRefColumn;      // column of that cell
    int32_t triggerPosition;    // trigger row, from 1
    int32_t triggerRefColumn;   // column of the cell holding the trigger position
    int32_t triggerRefRow;      // row of that cell
    bool manualRate;            // the rate was typed (else read from its cell)
    bool manualTrigger;         // the trigger position was typed (else read from its cell)
    bool convertEnabled;        // the slot also gets an analog label

    // Resets every field to the values of a fresh slot with the given index.
    void reset(int32_t slot);
};
