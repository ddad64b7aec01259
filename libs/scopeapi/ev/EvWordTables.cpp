/*
 * Holds the fixed words of the result tables and hands them out by standard type. The lookups
 * switch on the type and wrap the matching static array in an EvWordTable, which is a pointer and
 * a count, so nothing is copied or freed. The two lookups cover different types: JEDEC I3C, SPMI
 * and SMBus have result words but no detail columns here. A type without a case gets the empty
 * table.
 */
#include "libs/scopeapi/ev/EvWordTables.h"

#include "libs/scopeapi/ev/VirtualEV.h"

namespace {

// The order of the words is the column order, so code that fills cells by column number has to
// change together with these arrays. The counts differ: 13 for I3C, 9 for PDM, which has no data
// column, and 10 for the others.
const char *const kI3CColumns[] = {"Waveform No.", "TimeStamp", "Status", "Address", "Command", "D0-D7", "Limit Min",
                                   "Limit Max", "Min", "Mean", "Max", "Count", "Result"};
const char *const kUartColumns[] = {"Waveform No.", "TimeStamp", "Data", "Limit Min", "Limit Max",
                                    "Min", "Mean", "Max", "Count", "Result"};
const char *const kSpiColumns[] = {"Waveform No.", "TimeStamp", "D0-D7", "Limit Min", "Limit Max",
                                   "Min", "Mean", "Max", "Count", "Result"};
const char *const kRffeColumns[] = {"Waveform No.", "TimeStamp", "CMD", "Limit Min", "Limit Max",
                                    "Min", "Mean", "Max", "Count", "Result"};
const char *const kI2sColumns[] = {"Waveform No.", "TimeStamp", "Data", "Limit Min", "Limit Max",
                                   "Min", "Mean", "Max", "Count", "Result"};
const char *const kPdmColumns[] = {"Waveform No.", "TimeStamp", "Limit Min", "Limit Max", "Min",
                                   "Mean", "Max", "Count", "Result"};

// Index 0 has to stay "Fail" and index 1 "Pass", because a record's pass flag is the index.
const char *const kI3CResult[] = {"Fail", "Pass"};
const char *const kDdr5I3CResult[] = {"Fail", "Pass"};
const char *const kUartResult[] = {"Fail", "Pass"};
const char *const kSpiResult[] = {"Fail", "Pass"};
const char *const kRffeResult[] = {"Fail", "Pass"};
const char *const kI2sResult[] = {"Fail", "Pass"};
const char *const kPdmResult[] = {"Fail", "Pass"};
const char *const kSpmiResult[] = {"Fail", "Pass"};
const char *const kSmBusResult[] = {"Fail", "Pass"};

// The position is the state number, so a word inserted in the middle would rename the states
// behind it.
const char *const kI3CStates[] = {"UNKNOWN", "IDLE", "EVP_I3C_I2C_START", "I3C START", "RESTART", "STOP",
                                  "BOARDCAST ADDRESS", "BOARDCAST ADDRESS_1", "COMMAND", "ADDRESS", "DATA",
                                  "HDR CMD", "HDR DATA", "HDR CRC", "HDR RESTART", "HDR EXIT", "ENTDAA DATA", "T",
                                  "RDWR", "HDR CMD TSPL", "HDR DAT TSPL", "ACK"};
// Catches a word added or dropped by accident, such as two strings joined by a missing comma.
static_assert(sizeof kI3CStates / sizeof kI3CStates[0] == 22);

// N is deduced from the array, so the count follows when words are added. It takes real arrays
// only; a plain pointer does not compile.
template <int N>
EvWordTable Table(const char *const (&words)[N])
{
    return EvWordTable{words, N};
}

} // namespace

EvWordTable EvDetailColumns(int standardType)
{
    switch (standardType) {
    case VirtualEV::kMipiI3C: return Table(kI3CColumns);
    case VirtualEV::kUart: return Table(kUartColumns);
    case VirtualEV::kSpi: return Table(kSpiColumns);
    case VirtualEV::kMipiRffe: return Table(kRffeColumns);
    case VirtualEV::kI2S: return Table(kI2sColumns);
    case VirtualEV::kPdm: return Table(kPdmColumns);
    // The empty table has null words and count 0, so its at() returns null for every index.
    default: return {};
    }
}

EvWordTable EvResultWords(int standardType)
{
    switch (standardType) {
    case VirtualEV::kMipiI3C: return Table(kI3CResult);
    case VirtualEV::kJedecI3C: return Table(kDdr5I3CResult);
    case VirtualEV::kUart: return Table(kUartResult);
    case VirtualEV::kSpi: return Table(kSpiResult);
    case VirtualEV::kMipiRffe: return Table(kRffeResult);
    case VirtualEV::kI2S: return Table(kI2sResult);
    case VirtualEV::kPdm: return Table(kPdmResult);
    case VirtualEV::kMipiSpmi: return Table(kSpmiResult);
    case VirtualEV::kSmBus: return Table(kSmBusResult);
    default: return {};
    }
}

EvWordTable EvI3CStateNames() { return Table(kI3CStates); }
