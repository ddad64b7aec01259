#pragma once
// The measurement types the measurement report offers, in the order of its choice list, with
// their titles (translated in the context "LaMeasReport").

#include <QString>

#include <cstdint>

struct LaMeasTypeEntry
{
    int32_t id;
    const char *title; // untranslated
};

constexpr int kMeasTypeChoiceCount = 45;
extern const LaMeasTypeEntry kMeasTypeChoices[kMeasTypeChoiceCount];

// The translated title of a type id, "---" for an id the list does not hold.
QString MeasTypeTitle(int32_t id);
