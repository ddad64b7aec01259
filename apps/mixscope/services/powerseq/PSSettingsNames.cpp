/*
 * Tables that pair the document's texts with the numbers stored in entries, and the rule for which
 * check types keep their limits unscaled. Including the header matters: its extern declarations
 * give these const arrays external linkage, which they would otherwise lack.
 */
#include "apps/mixscope/services/powerseq/PSSettingsNames.h"

// The number is the factor itself, not a row index: "x10" is stored as 10.
const JsonEnumName PSProbeAttnNames[2] = {{"x1", 1}, {"x10", 10}};

const JsonEnumName PSBandwidthLimitNames[3] = {{"FULL", 0}, {"100MHz", 1}, {"20MHz", 2}};

const JsonEnumName PSCouplingNames[2] = {{"DC", 0}, {"AC", 1}};

const JsonEnumName PSTriggerTypeNames[8] = {
    {"CHANNEL_LOW", 0},      {"CHANNEL_HIGH", 1},     {"CHANNEL_ANY", 2},
    {"CHANNEL_RISING", 3},   {"CHANNEL_FALLING", 4},  {"CHANNEL_CHANGING", 5},
    {"ANALOG_CH_RISING", 6}, {"ANALOG_CH_FALLING", 7},
};

// PSSpecTypeIsUnscaled relies on these numbers, so renumbering a row means checking its range as
// well.
const JsonEnumName PSSpecTypeNames[33] = {
    {"CHA_RISE_TO_CHB_RISE", 0},
    {"CHA_RISE_TO_CHB_FALL", 1},
    {"CHA_FALL_TO_CHB_RISE", 2},
    {"CHA_FALL_TO_CHB_FALL", 3},
    {"CHA_HIGH_TIME", 4},
    {"CHA_LOW_TIME", 5},
    {"CHA_HIGH_PULSE_COUNT", 6},
    {"CHA_LOW_PULSE_COUNT", 7},
    {"CHA_RISE_EDGE_COUNT", 8},
    {"CHA_FALL_EDGE_COUNT", 9},
    {"CHA_EDGE_COUNT", 10},
    {"CHA_SLEW_RATE", 11},
    {"CHA_V_MAX", 12},
    {"CHA_V_MIN", 13},
    {"CHA_V_PP", 14},
    {"CHA_V_HIGH", 15},
    {"CHA_V_LOW", 16},
    {"CHA_V_AMPLITUDE", 17},
    {"CHA_V_MEAN", 18},
    {"CHA_RISE_TIME", 19},
    {"CHA_FALL_TIME", 20},
    {"CHA_RISE_TO_NEXT_CHB_RISE", 21},
    {"CHA_RISE_TO_NEXT_CHB_FALL", 22},
    {"CHA_FALL_TO_NEXT_CHB_RISE", 23},
    {"CHA_FALL_TO_NEXT_CHB_FALL", 24},
    {"CHA_RISE_TO_PREV_CHB_RISE", 25},
    {"CHA_RISE_TO_PREV_CHB_FALL", 26},
    {"CHA_FALL_TO_PREV_CHB_RISE", 27},
    {"CHA_FALL_TO_PREV_CHB_FALL", 28},
    {"CHA_RISE_TO_FAREST_CHB_RISE", 29},
    {"CHA_RISE_TO_FAREST_CHB_FALL", 30},
    {"CHA_FALL_TO_FAREST_CHB_RISE", 31},
    {"CHA_FALL_TO_FAREST_CHB_FALL", 32},
};

// The range runs from CHA_HIGH_PULSE_COUNT (6) to CHA_SLEW_RATE (11), both included; CHA_V_MAX
// (12) is scaled again.
bool PSSpecTypeIsUnscaled(int specType)
{
    return specType >= 6 && specType <= 11;
}
