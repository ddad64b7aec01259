#pragma once
// The oscilloscope program's start-up tables: SI prefixes, unit words, the 56-colour palette and
// the electrical-validation bus table. One definition each; every scope library and the program
// read them from here.

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>

// "p", "n", "µ" (U+03BC), "m", "", "k", "M", "G", "T": index 4 is no prefix, each step 1000.
const QStringList &SIPrefixTable();
// The second reading of index 2 that texts typed by users may carry.
QString SIMicroAlternative();

// "bps", "u", "S", "S/s", then the nine SI prefixes.
const QStringList &UnitWords();

constexpr int kColourPaletteSize = 56;
// Position 0 .. 55, opaque; positions outside give an invalid colour.
QColor ColourPalette(int position);

struct EVBusRow
{
    int32_t kind;            // EV_SETTINGS::iBusType
    const char *name;        // the list text
    int32_t clockCount;      // default clocks per capture
    uint64_t sampleRate;     // samples per second
    int32_t minDivisions;
    int32_t maxDivisions;
    int32_t triggerPosition; // percent of the record time
};
constexpr int kEVBusRows = 9;
// The nine rows in list order.
const EVBusRow *EVBusTable();
// The list text of a bus kind; empty for a kind not in the table (the EV report's "Protocol" and
// the standard name handed to the automation library).
QString EVBusName(int kind);
// The EV wizard's bus list is in table order, which is not the kind order: the kind at a list
// position (-1 outside the list), and the position that shows a kind, the first ("I2C") for a
// kind not in the table.
int EVBusTypeAtPosition(int position);
int EVBusPosition(int kind);
